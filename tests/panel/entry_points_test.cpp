// The entry points through which code outside the panel writes the panel's controls and values: each
// changes the control the operator sees, and the value accessors store and read the panel's values.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/app.h"
#include "support/panel_fixture.h"

namespace {

using namespace paneltest;

// Tests build a panel with Build and keep the returned owner alive in a local variable. The app
// holds only a raw pointer into it, so the pointer must never be used after that local is gone.
class PanelEntryPoints : public testsupport::AppTest {
  protected:
    // The result of FindFamily is dereferenced at once, so the argument must be the name of a
    // family it knows.
    std::unique_ptr<BuiltPanel> Build(const char* family) {
        auto built = BuildPanel(*FindFamily(family));
        // The address stays good after the return: moving the unique_ptr hands over ownership but
        // leaves the object where it is on the heap.
        app.m_pMainWnd = &built->main;
        return built;
    }
    // The locals of the test body are destroyed before TearDown runs, so by now the pointer refers
    // to a window that no longer exists. It is cleared before the app member itself is destroyed.
    void TearDown() override { app.m_pMainWnd = nullptr; }
    CWinApp app;
};

TEST_F(PanelEntryPoints, CaptionsAndLabelsShowTheGivenText) {
    // Each row carries functions instead of pointers to controls because no panel exists yet when
    // the table is written. The loop builds a new panel for every row, so a caption left by one
    // row cannot make another row pass.
    const struct {
        const char* family;
        const char* what;
        std::function<void(CSwlPanel*)> call;
        std::function<CWnd*(CSwlPanel*)> control;
        // Compared character for character, so padding counts: the BFO value -120 must appear as "
        // -120", with one blank in front.
        std::string shown;
    } cases[] = {
        {"tentec", "station", [](CSwlPanel* p) { p->ShowStationLabel("Radio Havana"); },
         [](CSwlPanel* p) { return p->m_StationLabel; }, "Radio Havana"},
        {"omni7", "tx antenna", [](CSwlPanel* p) { p->ShowTxAntennaCaption("Ant 2"); },
         [](CSwlPanel* p) { return p->m_TxAntButton; }, "Ant 2"},
        {"tentec", "store", [](CSwlPanel* p) { p->ShowStoreCaption("Store"); },
         [](CSwlPanel* p) { return p->m_StoreButton; }, "Store"},
        {"k3knob", "ant1/ant2", [](CSwlPanel* p) { p->ShowAnt1Ant2Caption("Ant2"); },
         [](CSwlPanel* p) { return p->m_Ant1Ant2Button; }, "Ant2"},
        {"pccw", "bfo value", [](CSwlPanel* p) { p->ShowBfoValueLabel(-120); },
         [](CSwlPanel* p) { return p->m_BfoValueLabel; }, " -120"},
        {"omni7", "notch", [](CSwlPanel* p) { p->ShowNotchLabel("3"); },
         [](CSwlPanel* p) { return p->m_NotchLabel; }, "3"},
        {"ft991", "audio peak", [](CSwlPanel* p) { p->ShowAudioPeakValue(12); },
         [](CSwlPanel* p) { return p->m_yaesuApValue; }, "12"},
        {"ft991", "contour", [](CSwlPanel* p) { p->ShowContourValue(-7); },
         [](CSwlPanel* p) { return p->m_contourValue; }, "-7"},
        {"flex6000", "agc level a", [](CSwlPanel* p) { p->ShowAgcLevel(0, 12, 5); },
         [](CSwlPanel* p) { return p->m_SliderLabels[CSwlPanel::kRfGainValue]; }, "12"},
        {"flex6000", "agc level b", [](CSwlPanel* p) { p->ShowAgcLevel(1, 7, 5); },
         [](CSwlPanel* p) { return p->m_SliderLabels[CSwlPanel::kRfGainBValue]; }, "7"},
        {"k3", "B Ant",
         [](CSwlPanel* p) {
             // ShowBandRangeCaption takes no argument and works from the stored value, so the
             // value has to be set before the caption is shown.
             p->SetBandRangeValue(1);
             p->ShowBandRangeCaption();
         },
         [](CSwlPanel* p) { return p->m_AAntButton; }, "B Ant"},
        {"k3", "A Ant",
         [](CSwlPanel* p) {
             // The button is taken through "B Ant" first. If the row only set 0, a button that
             // already read "A Ant" would pass without the call doing anything.
             p->SetBandRangeValue(1);
             p->ShowBandRangeCaption();
             p->SetBandRangeValue(0);
             p->ShowBandRangeCaption();
         },
         [](CSwlPanel* p) { return p->m_AAntButton; }, "A Ant"},
    };
    for (const auto& c : cases) {
        auto built = Build(c.family);
        CSwlPanel* p = built->panel.get();
        CWnd* control = c.control(p);
        // A missing control ends the whole test here, since both the call and the text check need
        // it. A wrong text only marks its row and lets the following rows run.
        ASSERT_NE(control, nullptr) << c.family << " " << c.what;
        c.call(p);
        EXPECT_EQ(control->GetWindowTextString(), c.shown) << c.family << " " << c.what;
    }
}

// The twelve broadcast-band captions: ten band buttons, then the medium-wave button, then the label above.
TEST_F(PanelEntryPoints, BroadcastCaptionsGoToTheirOwnControls) {
    auto built = Build("tentec");
    CSwlPanel* p = built->panel.get();
    // Every text differs, so a caption that lands one control too far is caught: captions[3],
    // "b3", must be on control 40135 and nowhere else.
    const std::string captions[12] = {"b0", "b1", "b2", "b3", "b4",     "b5",
                                      "b6", "b7", "b8", "b9", "Medium", "Short"};
    p->ShowBroadcastBandCaptions(captions);
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(p->Control(40132 + k), nullptr) << k;
        EXPECT_EQ(p->Control(40132 + k)->GetWindowTextString(), captions[k]) << k;
    }
    // The medium-wave button has the id right after the ten band buttons, 40132 + 10, and takes
    // captions[10]. The label takes the last entry, captions[11].
    ASSERT_NE(p->Control(40142), nullptr);
    EXPECT_EQ(p->Control(40142)->GetWindowTextString(), "Medium");
    ASSERT_NE(p->m_SwlLabel, nullptr);
    EXPECT_EQ(p->m_SwlLabel->GetWindowTextString(), "Short");
}

// The end of a spot cycle darkens the spot button the operator lit.
TEST_F(PanelEntryPoints, SpotReleasedDarkensTheLitSpotButton) {
    auto built = Build("tentec");
    CSwlPanel* p = built->panel.get();
    ASSERT_NE(p->Button(1407), nullptr);
    Click(p, 1407);
    // The button must be lit at this point; otherwise the final check for 0 would also pass for a
    // button that the click never lit.
    ASSERT_EQ(p->Button(1407)->GetBiState(), 1);
    p->ShowSpotReleased();
    EXPECT_EQ(p->Button(1407)->GetBiState(), 0);
}

// The readout area that panes keep clear of: the shown digit boxes of both VFOs and the meter, on screen.
TEST_F(PanelEntryPoints, ReadoutRectCoversTheShownReadoutsAndTheMeter) {
    // Screen coordinates give the digit boxes and the meter a common origin, so their rectangles
    // can be united and compared.
    auto screenRect = [](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    };
    // An empty running union is replaced by the next rectangle. Taking minimums against an
    // all-zero rectangle would instead pull the left and top edges to 0 and stretch the area to
    // the screen corner.
    auto unite = [](CRect a, const CRect& b) {
        return a.IsRectEmpty() ? b
                               : CRect(std::min(a.left, b.left), std::min(a.top, b.top),
                                       std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    };
    {
        auto built = Build("tentec");
        CSwlPanel* p = built->panel.get();
        CRect want;
        for (auto& d : p->m_DigitsA) want = unite(want, screenRect(d));
        for (auto& d : p->m_DigitsB) want = unite(want, screenRect(d));
        want = unite(want, screenRect(p->m_Meter));
        EXPECT_EQ(p->ReadoutRect(), want);
        // This check doesn't depend on the union built above. PtInRect counts the left and top
        // edges as inside, and one pixel further in is clearly within the last box of VFO B.
        const CRect b = screenRect(p->m_DigitsB[7]);
        EXPECT_TRUE(p->ReadoutRect().PtInRect(CPoint(b.left + 1, b.top + 1)))
            << "VFO B is part of the readout";
    }
    {
        // Memory tuning only: the digit boxes are hidden and only the meter is left.
        const Family memOnly{"memtuneonly", [] { g_memtuneonly = 1; }};
        // This family is defined here and not looked up by name, so the Build helper can't be used
        // and the main window is set by hand.
        auto built = BuildPanel(memOnly);
        app.m_pMainWnd = &built->main;
        CSwlPanel* p = built->panel.get();
        ASSERT_FALSE(p->m_DigitsA[3].GetStyle() & WS_VISIBLE);
        // Hidden boxes still have a position, so the result equals the meter's rectangle only if
        // ReadoutRect leaves them out.
        EXPECT_EQ(p->ReadoutRect(), screenRect(p->m_Meter));
    }
}

TEST_F(PanelEntryPoints, SlidersMoveToTheGivenPosition) {
    const struct {
        const char* family;
        const char* what;
        // Pointers to members let a row name its method and its slider before a panel exists; both
        // are applied to the panel built for that row.
        void (CSwlPanel::*show)(int);
        CSlider* CSwlPanel::*slider;
        int pos;
    } cases[] = {
        {"tentec", "squelch", &CSwlPanel::ShowSquelchSlider, &CSwlPanel::m_SquelchSlider, 9},
        {"tentec", "noise blanker", &CSwlPanel::ShowNbSlider, &CSwlPanel::m_NbSlider, 5},
        {"k3dual", "volume B", &CSwlPanel::ShowVolumeBSlider, &CSwlPanel::m_VolumeBSlider, 40},
        {"ts590", "auto notch", &CSwlPanel::ShowAutoNotchSlider, &CSwlPanel::m_AutoNotchSlider, 17},
    };
    for (const auto& c : cases) {
        auto built = Build(c.family);
        CSwlPanel* p = built->panel.get();
        CSlider* slider = p->*c.slider;
        ASSERT_NE(slider, nullptr) << c.family << " " << c.what;
        (p->*c.show)(c.pos);
        EXPECT_EQ(slider->GetPos(), c.pos) << c.family << " " << c.what;
    }
}

TEST_F(PanelEntryPoints, ButtonsLightAndDarkenAndThePreampCaptionFollows) {
    auto built = Build("omni7");
    CSwlPanel* p = built->panel.get();
    ASSERT_NE(p->m_MuteButton, nullptr);
    p->ShowMuteButtonState(1);
    EXPECT_EQ(p->m_MuteButton->GetBiState(), 1);
    p->ShowMuteButtonState(0);
    EXPECT_EQ(p->m_MuteButton->GetBiState(), 0);

    ASSERT_NE(p->m_PreampAttnButton, nullptr);
    p->ShowPreampAttnButton("Attn", 1);
    EXPECT_EQ(p->m_PreampAttnButton->GetWindowTextString(), "Attn");
    EXPECT_EQ(p->m_PreampAttnButton->GetBiState(), 1);
    p->ShowPreampAttnButton(nullptr, 0);  // the state alone: the caption stays
    EXPECT_EQ(p->m_PreampAttnButton->GetWindowTextString(), "Attn");
    EXPECT_EQ(p->m_PreampAttnButton->GetBiState(), 0);

    // Both panels are alive from here on. Build has pointed the app at the second main window,
    // while the checks on p further down still use the first panel.
    auto anan = Build("anan");
    CSwlPanel* f = anan->panel.get();
    ASSERT_NE(f->m_Rx2Button, nullptr);
    f->ShowRx2ButtonState(1);
    EXPECT_EQ(f->m_Rx2Button->GetBiState(), 1);

    // The VOX button follows the panel's VOX value; a scan started elsewhere lights the scan button.
    ASSERT_NE(p->m_VoxButton, nullptr);
    // ShowVoxState has no parameter, so storing the value alone is not expected to light the
    // button; the show call has to follow each change.
    p->SetVoxValue(1);
    p->ShowVoxState();
    EXPECT_EQ(p->m_VoxButton->GetBiState(), 1);
    p->SetVoxValue(0);
    p->ShowVoxState();
    EXPECT_EQ(p->m_VoxButton->GetBiState(), 0);
    ASSERT_NE(p->m_ScanButton, nullptr);
    p->ShowScanPressed();
    EXPECT_EQ(p->m_ScanButton->GetBiState(), 1);
}

// The PCCW face's direct-entry notice blinks: shown, then hidden.
TEST_F(PanelEntryPoints, DirectEntryNoticeIsShownAndHidden) {
    auto built = Build("pccw");
    CSwlPanel* p = built->panel.get();
    CWnd* notice = nullptr;
    // The notice is found by its text, including the exact CR LF between the two lines. Controls
    // without a window are skipped before their text is read.
    for (const auto& c : p->Controls())
        if (c.wnd->GetSafeHwnd() && c.wnd->GetWindowTextString() == "Direct Frequency\r\nEntry in Progress")
            notice = c.wnd;
    ASSERT_NE(notice, nullptr);
    p->ShowDirectEntryLabel(1);
    // WS_VISIBLE is the notice's own style bit, so the result doesn't depend on whether its parent
    // windows are visible.
    EXPECT_TRUE(notice->GetStyle() & WS_VISIBLE);
    p->ShowDirectEntryLabel(0);
    EXPECT_FALSE(notice->GetStyle() & WS_VISIBLE);
}

TEST_F(PanelEntryPoints, MeterShowsReadingsAndPeakAndKnobTurns) {
    auto built = Build("tentec");
    CSwlPanel* p = built->panel.get();
    // The last two arguments decide where the value goes: with 4 and 0 it becomes the S reading,
    // here 2304, and with 1 and 3 further down it becomes the power.
    p->ShowMeterValue(9 * 256, 4, 0);  // S9
    EXPECT_EQ(p->MeterSReading(), 9 * 256);
    EXPECT_EQ(p->m_Meter.GetSReading(), 9 * 256);
    p->ShowMeterPeak(0, 4);  // an S-meter peak is at least 1
    EXPECT_EQ(p->m_Meter.GetSPeak(), 1);
    p->ShowMeterValue(50, 1, 3);
    EXPECT_EQ(p->m_Meter.GetPower(), 50);

    // Both are read before the turn, so the expected angle is relative to wherever the knob
    // starts.
    const int angle = p->m_Knob.GetAngle();
    const int step = p->m_Knob.GetDegreesPerStep();
    p->RotateKnob(4);
    // With a step of 0 the angle checks would pass although the knob never moved.
    ASSERT_GT(step, 0);
    // Past 360 the angle wraps: 355 with a step of 10 gives 5, while a sum of exactly 360 stays
    // 360.
    EXPECT_EQ(p->m_Knob.GetAngle(), angle + step > 360 ? angle + step - 360 : angle + step);
    p->RotateKnob(3);
    EXPECT_EQ(p->m_Knob.GetAngle(), angle);
}

TEST_F(PanelEntryPoints, ValueSettersStoreWhatTheGettersRead) {
    auto built = Build("tentec");
    CSwlPanel* p = built->panel.get();
    // The two VFOs and the two modes get different values, so a setter that writes to the other
    // one's field is noticed.
    p->SetVfoAValue(14.074);
    p->SetVfoBValue(7.074);
    p->SetSplitValue(1);
    p->SetModeAValue('3');
    p->SetModeBValue('1');
    p->SetPbtValue(-250);
    p->SetRfGainBValue(80);
    EXPECT_DOUBLE_EQ(p->VfoA(), 14.074);
    // Checking the field as well as the getter pins down where the value is kept; a setter and
    // getter sharing some other field would still agree with each other.
    EXPECT_DOUBLE_EQ(p->m_vfoa, 14.074);
    EXPECT_DOUBLE_EQ(p->VfoB(), 7.074);
    EXPECT_EQ(p->Split(), 1);
    EXPECT_EQ(p->m_split, 1);
    EXPECT_EQ(p->GetModeA(), '3');
    EXPECT_EQ(p->GetModeB(), '1');
    EXPECT_EQ(p->Pbt(), -250);
    EXPECT_EQ(p->m_pbt, -250);
    EXPECT_EQ(p->RfGainB(), 80);
    EXPECT_EQ(p->m_rfgainb, 80);
}

}  // namespace
