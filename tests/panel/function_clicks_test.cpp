// The panel's function buttons clicked as the operator clicks them: what each button then shows and what
// it asks of the main window.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "net/net_radios.h"
#include "platform/process.h"
#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "support/panel_fixture.h"
#include "support/ui_script.h"

namespace {

using namespace paneltest;

// A built face for any selection, live as after the first update.
struct Live {
    // Declared before built, so it is destroyed after it and the application object outlives the
    // panel and its main window.
    CWinApp app;
    std::unique_ptr<BuiltPanel> built;
    CSwlPanel* panel = nullptr;
    // The family's setup function chooses the radio and BuildPanel makes the face from it. The
    // main window and m_ready are set afterwards, so a test's clicks meet a panel that counts as
    // running.
    explicit Live(const Family& family) {
        built = BuildPanel(family);
        app.m_pMainWnd = &built->main;
        panel = built->panel.get();
        panel->m_ready = 1;
    }
    // The global pointers are cleared here, before the members are destroyed, so neither is left
    // pointing at a window that built is about to free.
    ~Live() {
        app.m_pMainWnd = nullptr;
        g_swlpanel = nullptr;
    }
    // Returned by reference so that a test can clear the list between two clicks and check each
    // click by itself.
    std::vector<int>& sent() { return built->main.commands; }
    // A missing button gives -1, which matches neither lamp state, so an expectation of 0 cannot
    // pass because the button is absent.
    int Lamp(int id) const {
        CBiStateButton* b = panel->Button(id);
        return b ? b->GetBiState() : -1;
    }
    std::string Caption(int id) const {
        CWnd* w = panel->Control(id);
        return w ? w->GetWindowTextString() : std::string("<none>");
    }
    // A left or right click on a control the face shows.
    void ClickShown(int id, bool right = false) {
        // A fatal assertion returns only from this helper. The test body carries on, and its own
        // expectations then fail as well.
        CWnd* wnd = panel->Control(id);
        ASSERT_NE(wnd, nullptr) << id;
        ASSERT_TRUE((wnd->GetStyle() & WS_VISIBLE) != 0) << id << " is not shown";
        Click(panel, id, right);
    }
};

class FunctionClicks : public testsupport::AppTest {
  protected:
    // The panel pointer goes first, so that nothing reached from ResetModel or the base teardown
    // can find a panel that no longer exists.
    void TearDown() override {
        g_swlpanel = nullptr;
        ResetModel();
        testsupport::AppTest::TearDown();
    }
};

TEST_F(FunctionClicks, IdButtonTogglesTheReminderInTheSelectedColour) {
    Live live(Family{"tentec", [] {}});
    ASSERT_EQ(live.Caption(560), "I D");
    g_callsign = "N0CALL";
    g_idreminder = 0;
    // A count other than 0 is planted before each click, since otherwise the reset to 0 could not
    // be told from a count that was never touched.
    g_idremindercount = 7;
    CBiStateButton* id = live.panel->Button(560);
    // A colour unlike the configured one, to prove that the click itself sets the on colour.
    id->SetOnColor(RGB(1, 2, 3));
    live.ClickShown(560);
    EXPECT_EQ(g_idreminder, 1);
    EXPECT_EQ(live.Lamp(560), 1);
    EXPECT_EQ(id->GetOnColor(), g_buttonselectedtextcolor);
    EXPECT_EQ(g_idremindercount, 0);
    // Puts the label and the blink flag into the state of a reminder that is showing, so that
    // switching off has something to restore.
    live.panel->Control(5015)->SetWindowText("ID NOW");
    g_idblink = 1;
    g_idremindercount = 9;
    live.ClickShown(560);
    EXPECT_EQ(g_idreminder, 0);
    EXPECT_EQ(live.Lamp(560), 0);
    EXPECT_EQ(live.Caption(5015), "N0CALL") << "the call label shows the callsign again";
    EXPECT_EQ(g_idblink, 0);
    EXPECT_EQ(g_idremindercount, 0);
}

// On the Jupiter and the Argonaut the same button switches the status polling; the ID reminder's count
// is left alone.
TEST_F(FunctionClicks, PollButtonTogglesPollingAndLeavesTheReminderCount) {
    for (int tentecModel : {2, 3}) {
        SCOPED_TRACE(tentecModel);
        // The model number is captured by value and set by the setup function, because the face,
        // and with it the caption of button 560, depends on it.
        Live live(Family{"tentec model", [tentecModel] { g_tentec = tentecModel; }});
        ASSERT_EQ(live.Caption(560), "Poll");
        g_polling = 1;
        g_pollsent = 1;
        g_idreminder = 0;
        // The count of 5 has to survive both clicks; the ID form of this button would have set it
        // to 0.
        g_idremindercount = 5;
        live.ClickShown(560);
        EXPECT_EQ(g_polling, 0);
        EXPECT_EQ(g_pollsent, 0) << "a poll in flight is given up";
        EXPECT_EQ(live.Lamp(560), 0);
        live.ClickShown(560);
        EXPECT_EQ(g_polling, 1);
        EXPECT_EQ(live.Lamp(560), 1);
        EXPECT_EQ(g_idreminder, 0);
        EXPECT_EQ(g_idremindercount, 5);
    }
}

TEST_F(FunctionClicks, IdButtonOfAYaesuWorksOnlyWithTheKeyer) {
    for (int keyer : {0, 1}) {
        SCOPED_TRACE(keyer);
        Live live(Family{"ft950", [keyer] { g_k2 = 80, g_yaesu = 20, g_k1elkeyer = keyer; }});
        g_idreminder = 0;
        live.ClickShown(560);
        // The expected state is the keyer flag itself: with 0 the click changes nothing, with 1 it
        // switches the reminder on.
        EXPECT_EQ(g_idreminder, keyer);
        EXPECT_EQ(live.Lamp(560), keyer);
    }
}

TEST_F(FunctionClicks, ManualModeButtonToggles) {
    Live live(Family{"tentec", [] {}});
    g_manualmode = 0;
    live.ClickShown(238);
    EXPECT_EQ(g_manualmode, 1);
    EXPECT_EQ(live.Lamp(238), 1);
    live.ClickShown(238);
    EXPECT_EQ(g_manualmode, 0);
    EXPECT_EQ(live.Lamp(238), 0);
}

TEST_F(FunctionClicks, LogOnAndLogOffSwapTheirLamps) {
    Live live(Family{"client", [] { g_multiclient = 1, g_operatorclient = 1; }});
    // Starts from a finished session with log off requested, so that logging on has to clear both
    // flags.
    g_remotesessionover = 1;
    g_remotelogoff = 1;
    live.ClickShown(5112);
    EXPECT_EQ(g_remotelogon, 1);
    EXPECT_EQ(g_remotelogoff, 0);
    EXPECT_EQ(g_remotesessionover, 0);
    // The lamps run opposite to the state: after logging on, the log-on button is dark and the
    // log-off button is lit, and the next click reverses both.
    EXPECT_EQ(live.Lamp(5112), 0);
    EXPECT_EQ(live.Lamp(5113), 1);
    live.ClickShown(5113);
    EXPECT_EQ(g_remotelogon, 0);
    EXPECT_EQ(g_remotelogoff, 1);
    EXPECT_EQ(live.Lamp(5113), 0);
    EXPECT_EQ(live.Lamp(5112), 1);
}

TEST_F(FunctionClicks, VolumeLinkKeepsTheDifferenceUnlessAnRx340ServesAsSecondReceiver) {
    {
        // The enclosing block ends this face before the next one is built. Both use the same
        // g_swlpanel, which the destructor clears.
        Live live(Family{"k3 dual", [] { g_k2 = 110; }});
        g_volumelock = 0;
        live.panel->m_volume = 40;
        g_volumeb = 25;
        live.ClickShown(597);
        EXPECT_EQ(g_volumelock, 1);
        EXPECT_EQ(live.Lamp(597), 1);
        // The difference is the main volume less the second one, 40 - 25 = 15, taken at the moment
        // the link is switched on.
        EXPECT_EQ(g_volumediff, 15);
        live.ClickShown(597);
        EXPECT_EQ(g_volumelock, 0);
        EXPECT_EQ(live.Lamp(597), 0);
    }
    Live rx340(Family{"second rx340", [] { g_rx2type = 1, g_rx2rx340 = 1; }});
    g_volumelock = 0;
    rx340.ClickShown(597);
    EXPECT_EQ(g_volumelock, 0);
    EXPECT_EQ(rx340.Lamp(597), 0);
}

TEST_F(FunctionClicks, K4ApSelectorStepsAndAsksForTheApCommand) {
    struct Case {
        int from, to;
        const char* caption;
    };
    // The three rows cover the whole cycle 0, 1, 2 and back to 0. Each gets a new face, so the
    // single expected command belongs to one click.
    for (const Case& c : {Case{0, 1, "AP Nar"}, Case{1, 2, "AP Wde"}, Case{2, 0, "AP Off"}}) {
        SCOPED_TRACE(c.from);
        Live live(Family{"k4", [] { g_k2 = 110, g_k4 = 1; }});
        g_apfstate = c.from;
        live.ClickShown(5100);
        EXPECT_EQ(g_apfstate, c.to);
        EXPECT_EQ(live.Caption(5100), c.caption);
        EXPECT_EQ(live.sent(), std::vector<int>({5240}));
    }
    {
        // From the start the selector goes round and comes back to reading "AP Off".
        Live live(Family{"k4", [] { g_k2 = 110, g_k4 = 1; }});
        std::vector<std::string> shown;
        // Four clicks are one more than the cycle of three, which shows that the selector steps on
        // normally after wrapping round.
        for (int i = 0; i < 4; ++i) {
            live.ClickShown(5100);
            shown.push_back(live.Caption(5100));
        }
        EXPECT_EQ(shown, std::vector<std::string>({"AP Nar", "AP Wde", "AP Off", "AP Nar"}));
    }
    Live live(Family{"k4", [] { g_k2 = 110, g_k4 = 1; }});
    // A value outside 0 to 2 is not stepped or corrected, yet the click still sends the command.
    g_apfstate = 5;
    live.ClickShown(5100);
    EXPECT_EQ(g_apfstate, 5) << "another value stays";
    EXPECT_EQ(live.sent(), std::vector<int>({5240}));
}

TEST_F(FunctionClicks, SliceRadioButtonsAskTheMainWindow) {
    {
        Live live(Family{"flex6000", [] { g_k2 = 75, g_slicemode = 3; }});
        // With this flag at 0 the button may ask for the swap; the second half of the test sets it
        // to 1 and expects no command.
        g_newslicetoa = 0;
        live.ClickShown(5142);
        EXPECT_EQ(live.sent(), std::vector<int>({5141}));
        live.sent().clear();
        live.ClickShown(1554);
        // The whole list is compared, so the order matters as well as the ids, and an extra
        // command would fail too.
        EXPECT_EQ(live.sent(), std::vector<int>({1555, 2644})) << "the pans' settings, then the pan check";
        live.sent().clear();
        live.ClickShown(5216);
        EXPECT_EQ(live.sent(), std::vector<int>({5216}));
    }
    Live live(Family{"flex6000", [] { g_k2 = 75, g_slicemode = 3; }});
    g_newslicetoa = 1;
    live.ClickShown(5142);
    EXPECT_EQ(live.sent(), std::vector<int>{}) << "new slices go to A: no swap of assignments";
    g_newslicetoa = 0;
}

// A user-program button starts its command in its own folder; the program's working folder stays; an
// empty command starts nothing.
TEST_F(FunctionClicks, UserProgramButtonStartsItsCommandInItsFolder) {
    std::filesystem::create_directory(dir.file("prog"));
    // The script writes to a relative path, so the place where here.txt appears tells which
    // working folder the command had.
    dir.write("prog/mark.sh", "#!/bin/sh\necho ran > here.txt\n");
    // The script is started as a program, so it needs the execute permission that a newly written
    // file lacks.
    std::filesystem::permissions(dir.file("prog/mark.sh"), std::filesystem::perms::owner_all);
    // Button 6150 uses slot 0 and button 6151 slot 1. The empty slot is clicked first to show that
    // it does no harm to the next start.
    g_usermtexec[0].clear();
    g_usermtexec[1] = "mark.sh";
    g_usermtdir[1] = dir.file("prog");
    // Taken before the clicks, because the command's folder must apply to the started program
    // alone.
    const std::string before = platform::CurrentDir();
    Live live(Family{"memory tune only", [] { g_memtuneonly = 1; }});
    live.ClickShown(6150);
    live.ClickShown(6151);
    EXPECT_EQ(platform::CurrentDir(), before);
    bool ran = false;
    // 6000 rounds of 10 ms allow about a minute on a slow machine, while the loop ends as soon as
    // the file is seen.
    for (int i = 0; i < 6000 && !ran; ++i) {  // the program runs on its own; bounded wait for its file
        ran = dir.exists("prog/here.txt");
        if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dir.exists("here.txt")) << "the command ran in its own folder";
    EXPECT_EQ(live.sent(), std::vector<int>{});
    g_usermtexec[1].clear();
    g_usermtdir[1].clear();
}

// A slice chosen from the menu of "VFOA=A" or "VFOB=B" becomes the slice request, unless new slices are
// set to go to VFO A.
TEST_F(FunctionClicks, SliceMenusRequestTheChosenSlice) {
    struct Case {
        int button, choice;
        int newSliceToA;
        // When this is null, the vfo and slice of the row are not compared.
        const char* request;  // nullptr: nothing asked
        int vfo, slice;
    };
    // The slice is the chosen id less the first id of that menu: 5125 - 5123 = 2 is slice C, and
    // 5138 - 5131 = 7 is slice H. The VFO B button is 5132 but its menu begins at 5131, so the
    // button's id cannot serve as the base.
    const Case cases[] = {{5123, 5125, 0, "VFOA=C", 0, 2},
                          {5132, 5138, 0, "VFOB=H", 1, 7},
                          {5132, 5136, 0, "VFOB=F", 1, 5},
                          {5132, 5131, 0, "VFOB=A", 1, 0},
                          {5123, 5130, 0, "VFOA=H", 0, 7},
                          {5123, 5130, 1, nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Live live(Family{"flex6000", [] { g_k2 = 75, g_slicemode = 3; }});
        g_newslicetoa = c.newSliceToA;
        // Neither "none" nor -1 is a result that a row expects, so values left over from before
        // the click cannot pass for a new request.
        g_slicerequest = "none";
        g_newflexvfo = g_newflexslice = -1;
        // The script has to exist before the click, since it supplies the choice when the menu
        // opens.
        testsupport::PopupMenuScript script;
        script.choose(static_cast<UINT>(c.choice));
        live.ClickShown(c.button);
        advance(0);
        // The menu opens in the last row too; there the choice is ignored, not the click.
        EXPECT_EQ(script.shown(), 1);
        // Both menus list the eight slices by their letters, under the ids of their own VFO.
        const UINT first = c.button == 5123 ? 5123u : 5131u;
        for (UINT i = 0; i < 8; ++i) {
            const platform::MenuItemView* item = script.item(first + i);
            ASSERT_NE(item, nullptr) << first + i;
            EXPECT_EQ(item->text, std::string("Slice ") + static_cast<char>('A' + i)) << first + i;
        }
        if (c.request) {
            EXPECT_EQ(g_slicerequest, c.request);
            EXPECT_EQ(g_newflexvfo, c.vfo);
            EXPECT_EQ(g_newflexslice, c.slice);
            EXPECT_EQ(live.sent(), std::vector<int>({5139}));
        } else {
            EXPECT_EQ(g_slicerequest, "none");
            EXPECT_EQ(live.sent(), std::vector<int>{});
        }
        // Put back so that the flag does not carry over into the next row or test.
        g_newslicetoa = 0;
    }
}

}  // namespace
