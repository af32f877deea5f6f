// What the rest of the program shows through the panel: the VFO readouts, the mode labels, the step and
// the indicator setters.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "platform/app.h"
#include "radio/command/mode_commands.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// The tests set panel fields and global settings directly, then call one panel method and read the
// controls back as text, position or lit state. As the app keeps only a raw pointer to the main
// window, the owner returned by Build must outlive every use of the panel.
class PanelEntry : public testsupport::AppTest {
  protected:
    std::unique_ptr<BuiltPanel> Build(const char* family = "tentec") {
        auto built = BuildPanel(*FindFamily(family));
        app.m_pMainWnd = &built->main;
        return built;
    }
    void TearDown() override { app.m_pMainWnd = nullptr; }
    // The reference to an array of eight accepts nothing but a complete readout. The texts come
    // back in array order, so a whole row can be compared at once.
    static std::vector<std::string> Cells(CNumericEdit (&boxes)[8]) {
        std::vector<std::string> out;
        for (auto& b : boxes) out.push_back(b.GetWindowTextString());
        return out;
    }
    static std::string Text(CWnd* wnd) { return wnd ? wnd->GetWindowTextString() : "<none>"; }
    CWinApp app;
};

using Row = std::vector<std::string>;

TEST_F(PanelEntry, ReadoutsSplitTheFrequencyOverTheDigitBoxes) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    const struct {
        // The MHz part takes as many boxes as it needs, at least two, and the decimals fill the
        // rest. The last box therefore means 1 Hz at 14.2, 10 Hz at 144.2, 100 Hz at 1296.1 and 1
        // kHz at 99999.999999.
        double mhz;
        // With 1 the point after the kHz digit goes and the one after the MHz stays: 0.53 then has
        // "0" in its fifth box where it had "0.".
        int removeDecimal;
        // A decimal point shares the box of the digit before it, and an unused leading box holds
        // two blanks, not an empty text.
        Row cells;
    } cases[] = {
        {14.2, 0, {"1", "4.", "2", "0", "0.", "0", "0", "0"}},
        {7.1, 0, {"  ", "7.", "1", "0", "0.", "0", "0", "0"}},
        {144.2, 0, {"1", "4", "4.", "2", "0", "0.", "0", "0"}},
        {1296.1, 0, {"1", "2", "9", "6.", "1", "0", "0.", "0"}},
        {0.53, 0, {"  ", "0.", "5", "3", "0.", "0", "0", "0"}},
        {0.53, 1, {"  ", "0.", "5", "3", "0", "0", "0", "0"}},
        {0.000001, 0, {"  ", "0.", "0", "0", "0.", "0", "0", "1"}},     // the smallest step of the display
        {99999.999999, 0, {"9", "9", "9", "9", "9.", "9", "9", "9."}},  // the largest the boxes hold
    };
    for (const auto& c : cases) {
        // The setting has to be in place before the frequency is set, as the boxes are filled
        // during that call.
        g_removeextradecimal = c.removeDecimal;
        p->SetFrequency(c.mhz);
        p->SetFrequency2(c.mhz);
        EXPECT_EQ(Cells(p->m_DigitsA), c.cells) << c.mhz << " decimal " << c.removeDecimal;
        EXPECT_EQ(Cells(p->m_DigitsB), c.cells) << c.mhz << " decimal " << c.removeDecimal;
    }
}

TEST_F(PanelEntry, NothingOrTypedDigitsKeepTheReadoutButTheRelayCheckStillRuns) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    p->SetFrequency(14.2);
    p->SetFrequency2(7.1);
    // The snapshots differ from each other and from 3.5, so any later write to either readout
    // would show.
    const Row a = Cells(p->m_DigitsA), b = Cells(p->m_DigitsB);
    // The two calls above have left commands in the log; clearing it makes the final list count
    // only the calls below.
    built->main.commands.clear();

    p->SetFrequency(0.0);
    p->SetFrequency2(0.0);
    // The typing flags are raised only after the calls with 0, so each of the two reasons for
    // keeping the readout is tested by itself.
    g_keyentrya = 1;
    g_keyentryb = 1;
    p->SetFrequency(3.5);
    p->SetFrequency2(3.5);
    EXPECT_EQ(Cells(p->m_DigitsA), a);
    EXPECT_EQ(Cells(p->m_DigitsB), b);
    // One entry comes from SetFrequency(0.0) and one from SetFrequency(3.5). The SetFrequency2
    // calls add none.
    EXPECT_EQ(built->main.commands, (std::vector<int>{32001, 32001})) << "VFO A only, on every call";
}

TEST_F(PanelEntry, UpdatePanelShowsWhatIsGivenAndKeepsWhatIsZero) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    // The arguments are VFO A in MHz, its mode, the step in Hz, the filter's table row, then VFO B
    // and its mode. One call must reach the stored values, the labels, the filter display and both
    // readouts.
    p->UpdatePanel(14.025, '3', 100, 2, 7.04, '1');
    EXPECT_EQ(p->m_ready, 1);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.025);
    EXPECT_DOUBLE_EQ(p->m_vfob, 7.04);
    EXPECT_EQ(p->m_mode, '3');
    EXPECT_EQ(p->m_modeb, '1');
    EXPECT_EQ(Text(p->Label(IDC_MODEA_LABEL)), "CW");
    EXPECT_EQ(Text(p->Label(IDC_MODEB_LABEL)), "USB");
    EXPECT_EQ(p->m_FilterControl.GetWidth(), 2400) << "row 2 is \"2.40 kHz\"";
    EXPECT_EQ(Cells(p->m_DigitsA), (Row{"1", "4.", "0", "2", "5.", "0", "0", "0"}));
    EXPECT_EQ(Cells(p->m_DigitsB), (Row{"  ", "7.", "0", "4", "0.", "0", "0", "0"}));
    EXPECT_DOUBLE_EQ(g_step, 100);
    EXPECT_EQ(Text(p->Label(IDC_STEP_LABEL)), "100 Hz");

    // All zero: nothing else moves; a VFO B of 0 keeps the readout even with split off.
    p->m_split = 0;
    // A 0 means "not given" for each argument, so the values of the first call must all survive.
    // That is also why neither a frequency nor a mode can be cleared through this call.
    p->UpdatePanel(0, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.025);
    EXPECT_DOUBLE_EQ(p->m_vfob, 7.04);
    EXPECT_EQ(p->m_mode, '3');
    EXPECT_EQ(Cells(p->m_DigitsB), (Row{"  ", "7.", "0", "4", "0.", "0", "0", "0"}));
    EXPECT_DOUBLE_EQ(g_step, 100);
    EXPECT_EQ(p->m_FilterControl.GetWidth(), 2400) << "a filter of 0 keeps the width shown";
}

TEST_F(PanelEntry, UpdatePanelResyncsThePbtScale) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    ASSERT_TRUE(p->m_PbtDrag.GetSafeHwnd());
    // The shift is written straight into the fields, so the scale has not followed yet. The update
    // below carries no new values, which leaves the resync as its only visible effect.
    p->m_pbt = 300;
    p->m_pbton = 1;
    p->UpdatePanel(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(p->m_PbtDrag.GetValue(), 300);
    EXPECT_EQ(p->m_FilterControl.GetShift(), 300);
    // With the notch mode on, the same scale shows the notch frequency: it must move to 1200
    // although the stored shift is still 300.
    g_notchmode = 1;
    g_notchfreq = 1200;
    p->UpdatePanel(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(p->m_PbtDrag.GetValue(), 1200);
}

TEST_F(PanelEntry, StepIsAtLeastOneHertzAndLightsItsPreset) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    // The presets get known and distinct steps, so the expected index can be read off: index 3 is
    // 1000 Hz and index 5 is 10000 Hz.
    g_step1 = 1, g_step2 = 10, g_step3 = 100, g_step4 = 1000, g_step5 = 5000, g_step6 = 10000;
    const struct {
        double step;
        // The lower limit is 1 Hz. NaN must end there too, and it needs care because it compares
        // false with everything, so a test such as step < 1 alone would let it through.
        double stored;
        const char* label;
        // The match ignores a fraction: 1000.5 is stored as given yet lights index 3, whose step
        // is 1000. A step of 2500 equals no preset and leaves all six dark.
        int lit;  // preset index lit, -1 none
    } cases[] = {
        {0.5, 1, "  1 Hz", 0},         {std::numeric_limits<double>::quiet_NaN(), 1, "  1 Hz", 0},
        {2500, 2500, "2.5 kHz", -1},   {1000.5, 1000.5, "1.0 kHz", 3},
        {10000, 10000, "10.0 kHz", 5},
    };
    for (const auto& c : cases) {
        p->SetStep(c.step);
        EXPECT_DOUBLE_EQ(g_step, c.stored) << c.step;
        EXPECT_EQ(Text(p->Label(IDC_STEP_LABEL)), c.label) << c.step;
        // All six are checked each time, so the light of the previous row has to go out as well:
        // index 3 must be dark again once 10000 lights index 5.
        for (int i = 0; i < 6; ++i) {
            CBiStateButton* b = p->Button(IDC_STEP_PRESET_FIRST + i);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->GetBiState(), i == c.lit ? 1 : 0) << c.step << " preset " << i;
        }
    }
}

// With the variable scale the zoom follows the step below 20000 MHz: 100 under 100 Hz, 10 under 1000 Hz,
// 1 from 1000 Hz up; without it, or from 20000 MHz up, the zoom is 1.
TEST_F(PanelEntry, ScaleZoomFollowsTheStep) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    ASSERT_TRUE(p->m_Scale.GetSafeHwnd());
    // The rows sit on both sides of each limit: steps of 99 and 100, then 999 and 1000, and
    // frequencies of 19999 and 20000 MHz.
    const struct {
        int varscale;
        double vfoa, step;
        unsigned zoom;
    } cases[] = {
        {1, 14.0, 99, 100},    {1, 14.0, 100, 10},  {1, 14.0, 999, 10}, {1, 14.0, 1000, 1},
        {1, 14.0, 5000, 1},    {1, 14.0, 10, 100},  {0, 14.0, 10, 1},   {0, 14.0, 500, 1},
        {1, 19999.0, 10, 100}, {1, 20000.0, 10, 1},
    };
    for (const auto& c : cases) {
        g_varscale = c.varscale;
        // The frequency is written to the field without a call, so SetStep alone is responsible
        // for the zoom that is read back.
        p->m_vfoa = c.vfoa;
        p->m_Scale.SetZoom(c.zoom == 1 ? 10 : 1);  // something else first, so the call has to set it
        p->SetStep(c.step);
        EXPECT_EQ(p->m_Scale.GetZoom(), c.zoom) << c.varscale << " " << c.vfoa << " " << c.step;
    }
}

TEST_F(PanelEntry, StepRoundedPutsVfoAOnTheGrid) {
    auto built = Build();
    CSwlPanel* p = built->panel.get();
    // Rounding happens only while this setting is on; the end of the test turns it off and expects
    // the frequency to stay as it was.
    g_roundoff = 1;
    // The frequency is in MHz and the step in Hz. 14.2006 is 14200.6 kHz and goes to 14201, while
    // 14200.4 goes down to 14200. With a true 250 kHz grid 14.2374 would become 14.25, so the 14.2
    // shows that the grid was limited.
    const struct {
        double vfoa;
        int step;
        double expected;
    } cases[] = {
        {14.2006, 1000, 14.201},
        {14.2004, 1000, 14.200},
        {14.2374, 250000, 14.2},   // above 100.1 kHz the grid is 100 kHz
        {7.0123456, 0, 7.012346},  // no step: whole hertz, no division by zero
    };
    for (const auto& c : cases) {
        p->m_vfoa = c.vfoa;
        p->SetStepRounded(c.step);
        // The result comes from floating-point arithmetic and may miss the decimal value by a tiny
        // amount. The tolerance of 1e-9 MHz is a thousandth of a hertz, far below the 1 Hz grid.
        EXPECT_NEAR(p->m_vfoa, c.expected, 1e-9) << c.vfoa << " step " << c.step;
    }
    g_roundoff = 0;
    p->m_vfoa = 14.2006;
    p->SetStepRounded(1000);
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.2006);
}

TEST_F(PanelEntry, IndicatorSetters) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();

    // RIT/XIT offset label.
    const struct {
        int rit, riton, xiton;
        // From 1000 Hz in either direction the label is in kHz with three decimals. Smaller
        // offsets are whole hertz with a sign, padded to three characters, so -5 becomes " -5".
        // With RIT and XIT both off there are two blanks, whatever the offset.
        const char* text;
    } rits[] = {{-1000, 1, 0, "-1.000"}, {999, 1, 0, "+999"}, {-5, 0, 1, " -5"}, {2500, 0, 0, "  "}};
    for (const auto& c : rits) {
        p->m_rit = c.rit, p->m_riton = c.riton, p->m_xiton = c.xiton;
        p->ShowRitXit();
        EXPECT_EQ(Text(p->Label(IDC_RITXIT_LABEL)), c.text) << c.rit;
    }
    // The last row has an offset of 2500 but both states off. The scale still holds the -5 of the
    // row before, so ShowRitXit leaves it alone when neither is on.
    EXPECT_DOUBLE_EQ(p->m_RitXitDrag.GetValue(), -5);

    // The K3 volume is quadratic; a negative volume is shown as 0.
    p->SetVolumeSlider(16);
    // The slider position is not the volume itself: 16 sits at position 31, while GetVolume still
    // returns the 16 that was set.
    EXPECT_EQ(p->Slider(IDC_VOLUME_SLIDER)->GetPos(), 31);
    EXPECT_EQ(p->GetVolume(), 16);
    p->SetVolumeSlider(-4);
    EXPECT_EQ(p->Slider(IDC_VOLUME_SLIDER)->GetPos(), 0);

    // Filter presets.
    EXPECT_EQ(p->GetFilterPresetFilter(13), 13);
    // Numbers outside the presets, like 13 above and 0 here, come back unchanged; 1 is a preset
    // number and gives the filter that preset holds.
    EXPECT_EQ(p->GetFilterPresetFilter(0), 0);
    const int held = p->GetFilterPresetFilter(1);
    // A second preset now holds the same filter, so the highlight must light every match and not
    // stop at the first.
    p->m_FilterPresets[2].SetFilterCaption(held);
    p->HighlightFilterPreset(held);
    int lit = 0;
    for (auto& b : p->m_FilterPresets) lit += b.GetBiState();
    // At least two, not exactly two, because a further preset may hold this filter as well.
    EXPECT_GE(lit, 2);
    // Preset numbers start at 1 and the array at 0, so preset 1 is element 0.
    EXPECT_EQ(p->m_FilterPresets[0].GetBiState(), 1);
    p->ClearFilterPresets();
    for (auto& b : p->m_FilterPresets) EXPECT_EQ(b.GetBiState(), 0);

    // Filter width from the table's names.
    const struct {
        const char* name;
        // The width is in Hz: "2.4 kHz" gives 2400. An empty name gives 0, and so does the last
        // one, whose number is larger than a 32-bit int can hold.
        int width;
    } widths[] = {{"2.4 kHz", 2400}, {"500 Hz", 500}, {"", 0}, {"12345678901X", 0}};
    for (const auto& c : widths) {
        // The zero fill removes what a longer name left behind and also ends the new one, since
        // the copy below brings no terminator.
        std::memset(g_filtertable[7].name, 0, sizeof g_filtertable[7].name);
        std::memcpy(g_filtertable[7].name, c.name, std::strlen(c.name) > 12 ? 12 : std::strlen(c.name));
        EXPECT_EQ(p->FilterWidthValue(7), c.width) << c.name;
    }
    // Row -1 and row kFilterTableRows lie just outside the two ends of the table and must give 0
    // instead of reading past it.
    EXPECT_EQ(p->FilterWidthValue(-1), 0);
    EXPECT_EQ(p->FilterWidthValue(kFilterTableRows), 0);
}

TEST_F(PanelEntry, RitXitMuteAndPower) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    // XIT is set in the field only, so the RIT toggle has something to turn off. At most one of
    // the two is on after a toggle.
    p->m_xiton = 1;
    p->ToggleRit();  // RIT on turns XIT off
    EXPECT_EQ(p->m_riton, 1);
    EXPECT_EQ(p->m_xiton, 0);
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 1);
    p->ToggleXit();  // XIT on turns RIT off
    EXPECT_EQ(p->m_riton, 0);
    EXPECT_EQ(p->m_xiton, 1);
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 0);
    EXPECT_EQ(p->Button(IDC_XIT)->GetBiState(), 1);
    // Turning XIT off again must not bring RIT back; the exclusion works only when one of them is
    // switched on.
    p->ToggleXit();
    EXPECT_EQ(p->m_xiton, 0);
    EXPECT_EQ(p->Button(IDC_XIT)->GetBiState(), 0);

    p->ShowMuteState(1);
    EXPECT_EQ(p->m_mute, 1);
    EXPECT_EQ(p->Button(IDC_MUTE)->GetBiState(), 1);
    p->ShowMuteState(0);
    EXPECT_EQ(p->Button(IDC_MUTE)->GetBiState(), 0);

    g_power = 100;
    // The factor starts at something other than 1 so that the reset is visible. With a factor of 1
    // the slider position is the power itself, 100.
    g_powerfactor = 2.5;
    p->ShowTxPower();
    EXPECT_DOUBLE_EQ(g_powerfactor, 1);
    EXPECT_EQ(p->Slider(IDC_POWER_SLIDER)->GetPos(), 100);
    EXPECT_EQ(Text(p->Control(IDC_TX_SCALE)), "TX");
}

// The offset label shows the offset while RIT or XIT is on and two blanks once both are off, whether the
// state comes from the radio or from the operator's clicks on RIT.
TEST_F(PanelEntry, RitXitLabelFollowsTheOnStates) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    CWnd* label = p->Control(IDC_RITXIT_LABEL);
    ASSERT_NE(label, nullptr);
    // The arguments are the RIT state, the XIT state and the offset in Hz. The call must set both
    // buttons and the label together.
    p->ShowRitXitState(0, 1, 250);
    EXPECT_EQ(p->Button(IDC_XIT)->GetBiState(), 1);
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 0);
    EXPECT_EQ(Text(label), "+250");
    p->ShowRitXitState(1, 0, -1500);
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 1);
    EXPECT_EQ(p->Button(IDC_XIT)->GetBiState(), 0);
    EXPECT_EQ(Text(label), "-1.500");
    // The click changes only the on state. The offset of -1500 has to be kept while the label is
    // blank, as the next click shows it again without being given a new one.
    Click(p, IDC_RIT);  // RIT off
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 0);
    EXPECT_EQ(Text(label), "  ");
    Click(p, IDC_RIT);  // and on again
    EXPECT_EQ(p->Button(IDC_RIT)->GetBiState(), 1);
    EXPECT_EQ(Text(label), "-1.500");
    // An offset passed along with both states off must not appear on the label.
    p->ShowRitXitState(0, 0, 250);
    EXPECT_EQ(Text(label), "  ");
}

TEST_F(PanelEntry, NoiseBlankerLevelByFamily) {
    const struct {
        const char* family;
        // The setting packs two levels into one number. In 0x00070005 the lowest byte is 5 and
        // byte 2 is 7: the second view shows 7 on k3dual, while k4 takes the lowest byte even in
        // view 2.
        int noise, view;
        int pos;
    } cases[] = {
        {"k3", 0x00030005, 1, 5},
        {"k3dual", 0x00070005, 2, 7},  // NB2 view takes byte 2
        {"k4", 0x00070004, 2, 4},
    };
    for (const auto& c : cases) {
        auto built = Build(c.family);
        CSwlPanel* p = built->panel.get();
        g_noisesetting = c.noise;
        g_nbview = c.view;
        p->ShowNbLevel();
        CSlider* s = p->Slider(IDC_NB_SLIDER);
        ASSERT_NE(s, nullptr) << c.family;
        EXPECT_EQ(s->GetPos(), c.pos) << c.family;
    }
}

TEST_F(PanelEntry, TheReadoutIsPaintedWithTheFrequency) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    // The cell is captured before any frequency is given, so the comparison shows that the update
    // really painted and did not merely store a text.
    const platform::Image before = platform::GrabWindow(&p->m_DigitsA[1]);
    p->UpdatePanel(14.2, '1', 1000, 2, 7.1, '3');
    const platform::Image after = platform::GrabWindow(&p->m_DigitsA[1]);
    ASSERT_FALSE(after.empty());
    // Images of different size would differ anyway; equal sizes make the inequality below a matter
    // of what was drawn.
    ASSERT_EQ(before.pixels.size(), after.pixels.size());
    EXPECT_NE(before.pixels, after.pixels) << "the \"4.\" cell must be drawn";
    EXPECT_EQ(Text(&p->m_DigitsA[1]), "4.");

    // The environment variable chooses the folder for the picture of the whole panel, with the
    // system's temporary folder as the fallback. The file stays there after the test.
    const char* dir = std::getenv("RIGDESK_PNG_DIR");
    const std::filesystem::path out = dir ? dir : std::filesystem::temp_directory_path();
    EXPECT_TRUE(platform::RenderWindowToPng(p, (out / "panel-14.2.png").string()));
}

TEST_F(PanelEntry, TheReadoutDotsAreDrawnWhole) {
    // "4." fills its cell to the edge; the dot after the digit must show as a dot, not a cut-off sliver.
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    p->UpdatePanel(14.2, '1', 1000, 2, 7.1, '3');
    ASSERT_EQ(Text(&p->m_DigitsA[1]), "4.");
    const platform::Image cell = platform::GrabWindow(&p->m_DigitsA[1]);
    ASSERT_FALSE(cell.empty());
    // Yellow means strong red and green with little blue. The limits leave room for softened edges
    // but exclude white, where blue is high too, and a dark background.
    auto lit = [&](int x, int y) {
        const COLORREF c = cell.at(x, y);
        return GetRValue(c) > 160 && GetGValue(c) > 160 && GetBValue(c) < 120;  // the yellow digits
    };
    int dot = 0, lastColumn = 0;
    for (int y = 0; y < cell.height; ++y) {
        lastColumn += lit(cell.width - 1, y);
        // Only the right third of the lower half counts, where the dot belongs and the digit
        // mostly does not. In a cell 12 wide and 20 high that is columns 8 to 11 and rows 11 to
        // 19.
        for (int x = cell.width * 2 / 3; x < cell.width; ++x) dot += y > cell.height / 2 && lit(x, y);
    }
    EXPECT_EQ(lastColumn, 0) << "nothing is drawn into the cell's last column, so nothing is cut there";
    // Six lit pixels are, for example, two columns of three; a sliver of one column would need to
    // be six pixels tall to reach that.
    EXPECT_GE(dot, 6) << "a dot of a few pixels each way";
}

}  // namespace

namespace {

// The name a mode character shows on the mode labels, one row per character and per radio the name
// depends on.
TEST_F(PanelEntry, ModeLabelsNameEveryModeCharacterForEachRadio) {
    struct Case {
        const char* family;
        // Only mode '6' depends on these. When either radio setting is 1, the sideband value gives
        // SAMB for 0, SAML for 1, SAMU for 2 and AM for anything else; when one is 2 it is ignored
        // and the name is SAM.
        int rx340, tentec, samsub;
        // The modes are characters and run on past '9': ':' and ';' are the next two in ASCII and
        // stand for further modes, not for separators.
        char mode;
        const char* shown;
        // Left null, it makes VFO A expect the same text as VFO B. Only the '9' row differs, with
        // "RTTY" on A and "FT8 " on B.
        const char* shownA = nullptr;  // VFO A's label when the mode lamps word it otherwise
    };
    const Case cases[] = {
        {"tentec", 0, 0, 0, '1', "USB"},          {"tentec", 0, 0, 0, '2', "LSB"},
        {"tentec", 0, 0, 0, '3', "CW"},           {"tentec", 0, 0, 0, '4', "FM"},
        {"tentec", 0, 0, 0, '5', "FT8 "},         {"tentec", 0, 0, 0, '7', "FT8 "},
        {"tentec", 0, 0, 0, '9', "FT8 ", "RTTY"}, {"tentec", 0, 0, 0, '8', "RTTY"},
        {"tentec", 0, 0, 0, ':', "CWR"},          {"tentec", 0, 0, 0, '0', "AM"},
        {"tentec", 0, 0, 0, ';', "AM"},           {"tentec", 0, 0, 0, '6', "SAM"},
        {"ft991", 0, 0, 0, '6', "PKT"},           {"ftdx101", 0, 0, 0, '6', "PKT"},
        {"ts990", 0, 0, 0, '6', "PSK"},           {"ts590", 0, 0, 0, '6', "SAM"},
        {"tentec", 1, 0, 0, '6', "SAMB"},         {"tentec", 1, 0, 1, '6', "SAML"},
        {"tentec", 1, 0, 2, '6', "SAMU"},         {"tentec", 1, 0, 3, '6', "AM"},
        {"tentec", 0, 1, 0, '6', "SAMB"},         {"tentec", 0, 1, 1, '6', "SAML"},
        {"tentec", 0, 1, 2, '6', "SAMU"},         {"tentec", 0, 1, -1, '6', "AM"},
        {"tentec", 2, 0, 1, '6', "SAM"},  // the RX-400
        {"tentec", 0, 2, 1, '6', "SAM"},  // a Jupiter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.mode + " -> " + c.shown);
        auto built = Build(c.family);
        CSwlPanel* p = built->panel.get();
        // The two names are settings, so the test fixes them. The first is used for '5', '7' and
        // '9', the second for '8' and for VFO A's '9'; the trailing blank of "FT8 " is part of the
        // expected text.
        g_rttylabel = "FT8 ";
        g_rttylabel2 = "RTTY";
        // Every row writes all three settings, zeros included, so no radio choice carries over
        // from the row before.
        g_rx340 = c.rx340;
        g_tentec = c.tentec;
        g_samsideband = c.samsub;
        // Only the two modes are given; the zeros leave frequency, step and filter alone.
        p->UpdatePanel(0, c.mode, 0, 0, 0, c.mode);
        EXPECT_EQ(Text(p->Label(IDC_MODEA_LABEL)), c.shownA ? c.shownA : c.shown);
        EXPECT_EQ(Text(p->Label(IDC_MODEB_LABEL)), c.shown);
    }
}

}  // namespace

namespace {

// The indicator setters' tables: both sides of the RIT label's kHz threshold, the kHz rule of the filter
// width (below 20 a name is in kHz), the RX-400's width field, the NB view captions, the N.R. captions and
// the K2's blanker label.
TEST_F(PanelEntry, IndicatorTablesOnBothSidesOfTheirThresholds) {
    auto built = Build("k3");
    CSwlPanel* p = built->panel.get();
    const struct {
        // The limit is sharp on both sides: 999 is still in hertz and 1000 is "+1.000". Zero
        // counts as positive and is padded to " +0".
        int rit;
        const char* text;
    } rits[] = {{-1000, "-1.000"}, {-999, "-999"}, {999, "+999"}, {1000, "+1.000"}, {0, " +0"}};
    for (const auto& c : rits) {
        p->m_rit = c.rit, p->m_riton = 1, p->m_xiton = 0;
        p->ShowRitXit();
        EXPECT_EQ(Text(p->Label(IDC_RITXIT_LABEL)), c.text) << c.rit;
    }

    const struct {
        const char* name;
        // The number decides the unit, not the text after it: 19.9 is below 20 and is multiplied
        // by 1000, while 20 is taken as hertz already.
        int width;
    } widths[] = {{"19.9 kHz", 19900}, {"20 Hz", 20}, {"1.8 kHz", 1800}, {"250 Hz", 250}};
    for (const auto& c : widths) {
        std::memset(g_filtertable[7].name, 0, sizeof g_filtertable[7].name);
        std::memcpy(g_filtertable[7].name, c.name, std::strlen(c.name));
        EXPECT_EQ(p->FilterWidthValue(7), c.width) << c.name;
    }
    std::strcpy(g_filtertable[7].name, "2.4 kHz");
    // The name says 2400 and the field says 3200, so the result tells which of the two was read.
    g_filtertable[7].width = 3200;
    g_rx340 = 2;
    EXPECT_EQ(p->FilterWidthValue(7), 3200) << "the RX-400 reads the width field";
    // The setting goes back to 0 so that the checks that follow run on the panel without the
    // RX-400's special case.
    g_rx340 = 0;

    // The order matters: the level falls from 2 back to 0, where the number must leave the
    // caption, and then jumps straight to 2 without passing 1.
    const struct {
        int level;
        const char* caption;
        int lit;
    } nrs[] = {{0, "N.R.", 0}, {1, "N.R. 1", 1}, {2, "N.R. 2", 1}, {0, "N.R.", 0}, {2, "N.R. 2", 1}};
    for (const auto& c : nrs) {
        p->ShowNrState(c.level);
        CBiStateButton* nr = p->Button(2364);
        ASSERT_NE(nr, nullptr);
        EXPECT_EQ(nr->GetWindowTextString(), c.caption) << c.level;
        EXPECT_EQ(nr->GetBiState(), c.lit) << c.level;
        EXPECT_EQ(p->m_noise, c.level);
    }

    // The "NB" view button is on the ANAN's face.
    auto anan = Build("anan");
    const struct {
        int view;
        const char* caption;
        int lit;
    } views[] = {{0, "NB", 0}, {1, "NB", 1}, {2, "NB2", 1}, {3, "SNB", 1}};
    for (const auto& c : views) {
        // UpdateNbButton takes no argument and reads this global, so it has to be set first. View
        // 0 and view 1 share the caption "NB" and differ only in the light.
        g_nbview = c.view;
        anan->panel->UpdateNbButton();
        CBiStateButton* nb = anan->panel->Button(1553);
        ASSERT_NE(nb, nullptr);
        EXPECT_EQ(nb->GetWindowTextString(), c.caption) << c.view;
        EXPECT_EQ(nb->GetBiState(), c.lit) << c.view;
    }
}

TEST_F(PanelEntry, K2BlankerLabelNamesEachSetting) {
    auto built = Build("k2");
    CSwlPanel* p = built->panel.get();
    const struct {
        // Settings 1 to 4 combine a level with L or H: odd ones are L and even ones H, so 3 is
        // "2L" and 4 is "2H". Other values appear as a number limited to two characters, which
        // turns 123 into "12".
        int setting;
        const char* text;
    } cases[] = {{0, " 0"}, {1, "1L"}, {2, "1H"}, {3, "2L"}, {4, "2H"}, {5, "5"}, {123, "12"}};
    for (const auto& c : cases) {
        g_noisesetting = c.setting;
        p->ShowNbLevel();
        // The label is looked up after the call and checked for null first, as its text is what
        // the row compares.
        CStatic* label = p->m_SliderLabels[CSwlPanel::kNbValue];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Text(label), c.text) << c.setting;
    }
}

}  // namespace
