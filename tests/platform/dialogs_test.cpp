// Modal dialogs from control tables, answered by scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"
#include "platform/input_sim.h"
#include "platform/render.h"
#include "support/app_fixture.h"
#include "support/ui_script.h"

namespace {

// The dialog number ties FilterDlg to the table that SetUp registers under it. The two control ids
// tie rows of that table to the GetDlgItem calls in the class and in the scripts, so a change of
// number has to reach both sides.
constexpr int IDD_FILTER = 2127;
constexpr int IDC_LIST = 3059;
constexpr int IDC_PROMPT = 3235;

// Positions and sizes are in dialog units, not pixels. ControlsAreLaidOutInDialogUnits repeats the
// size 160 x 120 and the place of the Cancel button as plain numbers, so a change here has to be
// made there too.
DialogTemplate FilterTemplate() {
    DialogTemplate t;
    t.caption = "Filter Button Assignments";
    t.cx = 160;
    t.cy = 120;
    t.items = {
        {"STATIC", "", IDC_PROMPT, 7, 7, 146, 10, SS_LEFT},
        {"LISTBOX", "", IDC_LIST, 7, 20, 146, 70, LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
        {"BUTTON", "OK", IDOK, 30, 98, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"BUTTON", "Cancel", IDCANCEL, 90, 98, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    };
    return t;
}

// A dialog in the style the program writes them: template by number, controls reached by id.
class FilterDlg : public CDialog {
  public:
    explicit FilterDlg(CWnd* parent = nullptr) : CDialog(IDD_FILTER, parent) {}
    std::string prompt;
    // Counts from one on the way in and from zero on the way out: 2 set before DoModal preselects
    // index 1, while OnOK stores the list's own index, 3 for "500 Hz".
    int selection = -1;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_PROMPT, prompt.c_str());
        auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        for (const char* name : {"16.0 kHz", "6.0 kHz", "2.4 kHz", "500 Hz"}) list->AddString(name);
        // Comes after the strings are added, since an index can be selected once its item exists.
        list->SetCurSel(selection - 1);
        return TRUE;
    }
    // Reads the list before the base class ends the dialog, while the control is still there to
    // ask. Cancelling does not pass through here, so selection then keeps the value the caller
    // gave it.
    void OnOK() override {
        selection = static_cast<CListBox*>(GetDlgItem(IDC_LIST))->GetCurSel();
        CDialog::OnOK();
    }
};

class Dialogs : public testsupport::AppTest {
  protected:
    // The base fixture goes first. The template must be registered before a FilterDlg runs, and
    // the owner must be a real, enabled window, because the tests watch it being disabled and
    // enabled again.
    void SetUp() override {
        AppTest::SetUp();
        platform::RegisterDialog(IDD_FILTER, FilterTemplate());
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    }
    CWnd owner;
};

TEST_F(Dialogs, ScriptChoosesAnItemAndPressesOk) {
    FilterDlg dlg(&owner);
    dlg.prompt = "Assign Filter to Selected Button.";
    dlg.selection = 2;
    // The script is set up before DoModal and runs inside it. What holds just while the dialog is
    // up, such as the disabled owner, therefore has to be checked in this lambda.
    testsupport::DialogScript script([&](CDialog& d) {
        EXPECT_FALSE(owner.IsWindowEnabled()) << "the owner is disabled while the dialog is up";
        EXPECT_TRUE(d.IsWindowVisible());
        std::string text;
        d.GetDlgItemText(IDC_PROMPT, text);
        EXPECT_EQ(text, "Assign Filter to Selected Button.");
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_LIST));
        EXPECT_EQ(list->GetCurSel(), 1) << "OnInitDialog preselected";
        // Index 3 is the fourth string, "500 Hz"; OnOK hands the same 3 back through
        // dlg.selection.
        platform::SimulateSelect(list, 3);
        CWnd* ok = d.GetDlgItem(IDOK);
        // A button is clicked by a press and a release that both fall on it, so the two events go
        // to the same point.
        platform::SimulateMouse(ok, WM_LBUTTONDOWN, CPoint(4, 4));
        platform::SimulateMouse(ok, WM_LBUTTONUP, CPoint(4, 4));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.selection, 3);
    EXPECT_EQ(script.runs(), 1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The window has gone with the end of DoModal but the C++ object remains, which is why
    // selection can still be read.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    ASSERT_FALSE(platform::DialogLog().empty());
    EXPECT_EQ(platform::DialogLog().back(), "Filter Button Assignments");
}

// The keys go to the list box, not to a button, so the dialog itself has to turn them into OK or
// Cancel.
TEST_F(Dialogs, EnterMeansOkAndEscapeMeansCancel) {
    struct Case {
        UINT key;
        int result;
    };
    for (Case c : {Case{VK_RETURN, IDOK}, Case{VK_ESCAPE, IDCANCEL}}) {
        FilterDlg dlg(&owner);
        dlg.selection = 1;
        testsupport::DialogScript script(
            [&](CDialog& d) { platform::SimulateKey(d.GetDlgItem(IDC_LIST), c.key); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        // A selection of 1 preselects index 0. Enter runs OnOK, which writes that 0 back; Escape
        // leaves the 1 untouched.
        EXPECT_EQ(dlg.selection, c.key == VK_RETURN ? 0 : 1);
    }
}

TEST_F(Dialogs, ControlsAreLaidOutInDialogUnits) {
    FilterDlg dlg(&owner);
    testsupport::DialogScript script([&](CDialog& d) {
        // The Cancel row of the template as edges: 90 + 50 = 140 and 98 + 14 = 112. It is mapped
        // to pixels and compared with the button's real place, brought from screen to client
        // coordinates.
        CRect want(90, 98, 140, 112);
        d.MapDialogRect(&want);
        CRect got;
        d.GetDlgItem(IDCANCEL)->GetWindowRect(&got);
        d.ScreenToClient(&got);
        EXPECT_EQ(got, want);
        CRect client;
        d.GetClientRect(&client);
        CRect all(0, 0, 160, 120);
        d.MapDialogRect(&all);
        EXPECT_EQ(client.Size(), all.Size());
        // The button is 50 units wide. Were units taken as pixels throughout, the comparisons
        // above would still agree; this one would not.
        EXPECT_GT(want.Width(), 60) << "a dialog unit is more than a pixel";
        // 42 is neither IDOK nor IDCANCEL, so it shows that DoModal returns the very value given
        // to EndDialog.
        d.EndDialog(42);
    });
    EXPECT_EQ(dlg.DoModal(), 42);
}

TEST_F(Dialogs, DialogLeftOpenByTheScriptIsCancelledAndTimersKeepTicking) {
    class Ticker : public CWnd {
      public:
        int ticks = 0;
        void OnTimer(UINT_PTR) override { ++ticks; }
    } ticker;
    ASSERT_TRUE(ticker.CreateMessageOnly());
    ticker.SetTimer(1, 100);
    FilterDlg dlg(&owner);
    // Moves the clock on by 1000 ms and returns without ending the dialog. The 100 ms timer of an
    // unrelated window must tick 1000 / 100 = 10 times meanwhile, and DoModal must then come back
    // with IDCANCEL.
    testsupport::DialogScript script([&](CDialog&) { platform::AdvanceClock(1000); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(ticker.ticks, 10);
}

TEST_F(Dialogs, BackgroundComesFromOnCtlColor) {
    class Dark : public FilterDlg {
      public:
        using FilterDlg::FilterDlg;
        // A member, so the brush outlives the handler that returns its handle and is still there
        // when the background is painted.
        CBrush back{RGB(40, 40, 40)};
        HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
            if (kind == CTLCOLOR_DLG) return back;
            return FilterDlg::OnCtlColor(dc, wnd, kind);
        }
    } dlg(&owner);
    COLORREF corner = 0;
    testsupport::DialogScript script([&](CDialog& d) {
        // Taken inside the script, while there is a window to picture. The first control starts at
        // 7, 7 in dialog units, so pixel 1, 1 shows bare background.
        corner = platform::GrabClient(&d).at(1, 1);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(corner, RGB(40, 40, 40));
}

// A box asking for two texts; OnInitDialog may put the keyboard in the second field itself.
class TwoFieldsDlg : public CDialog {
  public:
    static constexpr int kFirst = 10, kSecond = 11;
    TwoFieldsDlg(CWnd* parent, bool secondFirst) : CDialog(Template(), parent), m_secondFirst(secondFirst) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // TRUE lets the dialog give the keyboard to its first tab stop, here the first edit field,
        // since the label has no WS_TABSTOP. FALSE tells it to leave the focus where this method
        // put it.
        if (!m_secondFirst) return TRUE;
        GetDlgItem(kSecond)->SetFocus();
        return FALSE;
    }

  private:
    // Static because the constructor calls it to make the argument of its base class, before the
    // object exists.
    static DialogTemplate Template() {
        DialogTemplate t;
        t.caption = "Two Fields";
        t.cx = 160;
        t.cy = 80;
        t.items = {
            {"STATIC", "Path:", 1, 7, 7, 146, 10, SS_LEFT},
            {"EDIT", "", kFirst, 7, 20, 146, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
            {"EDIT", "", kSecond, 7, 36, 146, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
            {"BUTTON", "OK", IDOK, 30, 58, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {"BUTTON", "Cancel", IDCANCEL, 90, 58, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
        };
        return t;
    }
    bool m_secondFirst;
};

// A window in the manner of the program's panels: a drop-down list, and the keyboard taken back after
// every notice of its controls.
class PanelOwner : public CWnd {
  public:
    CComboBox bands;
    int notices = 0;
    // Takes the focus back on any notice, so a stray one sent while the dialog is up would pull
    // the keyboard away from the field being typed in. The counter shows whether one came.
    BOOL OnCommand(WPARAM, LPARAM) override {
        ++notices;
        SetFocus();
        return TRUE;
    }
};

TEST_F(Dialogs, KeysTypedAsTheDialogShowsLandInTheFieldThatHasTheKeyboard) {
    PanelOwner panel;
    ASSERT_TRUE(panel.Create(nullptr, "panel", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &owner, 1));
    ASSERT_TRUE(
        panel.bands.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 200), &panel, 5));
    for (const char* b : {"160m", "80m", "40m"}) panel.bands.AddString(b);
    const struct {
        bool secondFirst;  // OnInitDialog put the keyboard in the second field and answered FALSE
        int field;
        const char* text;
    } cases[] = {{false, TwoFieldsDlg::kFirst, "tty"}, {true, TwoFieldsDlg::kSecond, "tty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The operator was at work in the owner before the box came up.
        panel.SetFocus();
        TwoFieldsDlg dlg(&panel, c.secondFirst);
        std::string typed;
        testsupport::DialogScript script([&](CDialog& d) {
            // Lets the toolkit deal with events still waiting from showing the dialog, so that a
            // late change of focus happens before the typing and shows in its result.
            platform::ProcessToolkitEvents();
            // No window is named, so the keys go wherever the keyboard is; text missing from the
            // expected field means the focus was elsewhere. The key codes are capital letters, but
            // without Shift they type "tty".
            for (UINT vk : {'T', 'T', 'Y'}) platform::SimulateKey(nullptr, vk);
            d.GetDlgItemText(c.field, typed);
            platform::SimulateKey(nullptr, VK_RETURN);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK) << "Enter in the field is OK";
        EXPECT_EQ(typed, c.text);
    }
    EXPECT_EQ(panel.notices, 0) << "the owner's list, never opened, told nothing as the owner was disabled";
}

TEST_F(Dialogs, UnknownTemplateFailsAndNoScriptNeverWaits) {
    // No template is registered under 9999, so there is nothing to build and DoModal answers -1.
    CDialog missing(9999, &owner);
    EXPECT_EQ(missing.DoModal(), -1);
    FilterDlg dlg(&owner);
    // No script is in place here, and the dialog must end by itself as cancelled instead of
    // holding up the test run.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
