// Captions the fonts here would cut: each shows whole, within its control, in the font it is drawn in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_sim.h"
#include "settingswin/settings_window.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

namespace {

// The text a control shows: a closed drop-down list its chosen entry, others their caption.
std::string Shown(CWnd* w) {
    if (auto* c = dynamic_cast<CComboBox*>(w)) {
        std::string t;
        c->GetLBText(c->GetCurSel(), t);
        return t;
    }
    return w->GetWindowTextString();
}

}  // namespace

using CaptionFit = MainWindowTest;

TEST_F(CaptionFit, CaptionsOfTheSettingsPagesAndTheSweepWindowShowWhole) {
    CMainWin* w = Open();
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    w->SendMessage(WM_COMMAND, 40012, 0);  // the sweep window
    g_transops->BuildAllPages();           // pages made on their first show are checked too
    std::vector<CWnd*> controls;
    for (const auto& c : g_transops->Controls()) controls.push_back(c.get());
    for (int id : {607, 1227, 1228}) controls.push_back(g_sweeppanel.GetDlgItem(id));
    const char* captions[] = {
        "Do Not Use Auto AGC",          "YELLOW",         "LO CYAN", "Default Pulse Width",
        "Wide Sweep (Pgm Restart Req)", "High Resolution"};
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        int seen = 0;
        for (CWnd* c : controls) {
            if (!c || Shown(c) != caption) continue;
            ++seen;
            const platform::CaptionRoom fit = platform::CaptionRoomOf(c);
            ASSERT_GT(fit.room, 0);
            EXPECT_GT(fit.width, 0);
            EXPECT_LE(fit.width, fit.room) << "the caption is cut";
        }
        EXPECT_GT(seen, 0) << "a control shows it";
    }
    // For looking at (RIGDESK_PNG_DIR): the pages with these captions and the sweep window.
    g_transops->ShowWindow(SW_SHOW);
    for (int page : {1, 5}) {
        g_transops->ShowSettingsPage(page);
        testsupport::Snapshot(g_transops, "captions_page" + std::to_string(page));
    }
    testsupport::Snapshot(&g_sweeppanel, "captions_sweep");
}

TEST_F(CaptionFit, ACaptionThatFitsKeepsTheControlsOwnFont) {
    CMainWin* w = Open();
    w->SendMessage(WM_COMMAND, 40012, 0);
    CWnd* stop = g_sweeppanel.GetDlgItem(1225);
    ASSERT_NE(stop, nullptr);
    ASSERT_EQ(stop->GetWindowTextString(), "Stop");
    CClientDC dc(stop);
    if (CFont* f = stop->GetFont()) dc.SelectObject(f);
    const platform::CaptionRoom fit = platform::CaptionRoomOf(stop);
    EXPECT_EQ(fit.width, dc.GetTextExtent(std::string("Stop")).cx) << "a short caption is not narrowed";
}

namespace {

// The bands of pixel rows on which a control's text is drawn (dark ink on the window's light background).
int InkBands(CWnd* control) {
    const platform::Image img = platform::GrabWindow(control);
    int bands = 0;
    bool previous = false;
    for (int y = 0; y < img.height; ++y) {
        bool ink = false;
        for (int x = 0; x < img.width && !ink; ++x) {
            const COLORREF c = img.at(x, y);
            ink = GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110;
        }
        bands += ink && !previous;
        previous = ink;
    }
    return bands;
}

}  // namespace

TEST_F(CaptionFit, TwoLineCaptionsOfTheSettingsWindowShowOnTwoLines) {
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=COM0\n");  // a TS-590: speech output too
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    g_transops->ShowWindow(SW_SHOW);
    const struct {
        const char* page;
        std::vector<const char*> captions;  // broken with a lone CR, as the window's captions are
    } pages[] = {{"SSB Settings", {"Speech\rOutput", "Mic\rGain", "Monitor\rVolume"}},
                 {"Vox, Line Controls", {"Vox\rDelay", "Vox\rGain"}}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        CComboBox* selector = g_transops->PageSelector();
        const int index = selector->FindStringExact(-1, p.page);
        ASSERT_GE(index, 0);
        platform::SimulateSelect(selector, index);
        for (const char* caption : p.captions) {
            SCOPED_TRACE(caption);
            CWnd* label = nullptr;
            for (const auto& c : g_transops->Controls())
                if (dynamic_cast<CStatic*>(c.get()) && c->IsWindowVisible() &&
                    c->GetWindowTextString() == caption)
                    label = c.get();
            ASSERT_NE(label, nullptr) << "the page shows the caption";
            EXPECT_EQ(InkBands(label), 2) << "one line for each word";
            const platform::CaptionRoom fit = platform::CaptionRoomOf(label);
            EXPECT_LE(fit.width, fit.room) << "each line shows whole";
        }
        testsupport::Snapshot(g_transops,
                              std::string("two_line_captions_") + (p.page[0] == 'S' ? "ssb" : "vox"));
    }
}
