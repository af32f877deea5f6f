// The settings window's handlers and commands: values stored at once, ranges and replacements, slider
// mappings, exclusive groups, port lists, the commands sent to the main window and the TCI port restart.
// Controls built by other parts of the window are stood in for by test controls under the same names.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "core/freq_check.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "core/trace_log.h"
#include "hardware/station_hardware.h"
#include "net/partner_feed.h"
#include "net/tci_client.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/udp_peer.h"
#include "platform/input_sim.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "settingswin/handler_state.h"
#include "settingswin/settings_window.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"
#include "widgets/bistate_button.h"
#include "widgets/slider.h"

namespace {

// The main window's stand-in: counts change notices and records every other command with the moment the
// test wants to look at it.
class Owner : public CWnd {
  public:
    // 2367 is the child id Make gives the settings window, so a WM_COMMAND with that id is the
    // window's own change notice. Any other id is a command meant for the main window and goes
    // into `commands` in the order sent.
    int changes = 0;
    std::vector<int> commands;
    // Runs inside the handler's send, after the id has been recorded. A test can therefore read a
    // setting or a file as it stands at the moment of the command, before the handler goes on and
    // changes it again.
    std::function<void(int)> onCommand;
    BOOL CreateOwner() {
        // The owner is created visible because a child counts as visible only while its parents
        // are. The IsWindowVisible checks on "Get Radio at Start" would fail under a hidden owner.
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND) {
            const int id = LOWORD(wParam);
            if (id == 2367) {
                ++changes;
            } else {
                commands.push_back(id);
                if (onCommand) onCommand(id);
            }
            // Commands end here, so the base class does not see them. All other messages take the
            // normal path below.
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// A test sets the radio globals, calls Make, then adds the controls it needs with the helpers
// below. It drives them with Move, Click or Leave and checks the globals, the control texts and
// what Owner received.
class Handlers : public testsupport::AppTest {
  protected:
    // The added controls are children of the settings window, and that is a child of the owner, so
    // they go in that order. The trace log closes last, which lets anything traced during the
    // teardown still be written.
    void TearDown() override {
        extra.clear();
        win.reset();
        owner.DestroyWindow();
        CloseTraceLog();
    }
    // Radio globals that decide what the window builds must be set before this call. The owner is
    // made once and kept, so its counts run on across repeated calls, while the settings window is
    // replaced each time. Clear `extra` before calling again, because its controls belong to the
    // window being replaced.
    CTransOps* Make() {
        if (!owner.GetSafeHwnd()) owner.CreateOwner();
        win = std::make_unique<CTransOps>();
        // EXPECT, not ASSERT: a gtest ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(win->Create(nullptr, "Transceiver Settings", WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER,
                                CRect(0, 0, 620, 400), &owner, 2367));
        win->ShowWindow(SW_SHOW);
        return win.get();
    }
    void Trace() {
        g_trace_level = 3;
        OpenTraceLog();
    }
    // A trace line counts when its sixth character is a space and text follows it; the first six
    // characters are cut off. "12345 By Band Check 1" gives "By Band Check 1", and lines of
    // another form are passed over.
    std::vector<std::string> Traces() const {
        std::vector<std::string> out;
        std::istringstream in(dir.read("comms.txt"));
        std::string line;
        while (std::getline(in, line))
            if (line.size() > 6 && line[5] == ' ') out.push_back(line.substr(6));
        return out;
    }
    // Compares the whole text of a line, so a message that merely contains the wanted words does
    // not match.
    bool Traced(const std::string& text) const {
        for (const auto& l : Traces())
            if (l == text) return true;
        return false;
    }
    // Registers the control under all the given names, which is how the window's handlers find it,
    // and keeps it alive in `extra` until that is cleared. The raw pointer is taken before the
    // move, since the unique_ptr is empty afterwards. Make must have run first.
    template <typename T>
    T* Adopt(std::unique_ptr<T> c, std::initializer_list<std::string> names) {
        T* raw = c.get();
        for (const auto& n : names) win->Name(raw, n);
        extra.push_back(std::move(c));
        return raw;
    }
    // The window's own control under one of the names, when the window made one.
    template <typename T>
    T* Existing(std::initializer_list<std::string> names, int id) {
        // The names are tried in the order given and the first with a control of this type and id
        // wins. Both must fit, because several controls share an id and some captions appear under
        // two ids.
        for (const auto& n : names)
            if (T* c = win->FieldAs<T>(n, id)) return c;
        return nullptr;
    }
    // Test controls under the names other parts of the window give theirs; the window's own control when
    // it made one for this radio.
    CSlider* Slider(int id, int lo, int hi, std::initializer_list<std::string> names) {
        // When the window has its own slider, `lo` and `hi` are not applied: its range stays as
        // the window set it.
        if (CSlider* real = Existing<CSlider>(names, id)) return real;
        auto s = std::make_unique<CSlider>();
        s->Create(CRect(400, 10, 430, 150), win.get(), static_cast<UINT>(id));
        s->SetRange(lo, hi);
        return Adopt(std::move(s), names);
    }
    CStatic* Label(const char* text, std::initializer_list<std::string> names) {
        auto l = std::make_unique<CStatic>();
        l->Create(text, WS_CHILD | WS_VISIBLE, CRect(400, 160, 440, 175), win.get(), 65535);
        return Adopt(std::move(l), names);
    }
    // A slider row as the catalogue makes it: caption label, slider, value label under the caption.
    CSlider* SliderRow(const std::string& caption, const std::string& key, int id, int lo, int hi,
                       CStatic** value = nullptr) {
        // With the window's own row the value label comes from the window, so `value` points to
        // the label the handler writes to in either case.
        if (CSlider* real = Existing<CSlider>({caption, key}, id)) {
            if (value) *value = win->ValueLabelOf(real);
            return real;
        }
        // Both labels are registered under the one caption, so the order of these three steps
        // matters: caption label first, value label last.
        Label(caption.c_str(), {caption});
        CSlider* s = Slider(id, lo, hi, {caption, key});
        CStatic* v = Label("", {caption});
        if (value) *value = v;
        return s;
    }
    CEdit* Edit(int id, std::initializer_list<std::string> names) {
        if (CEdit* real = Existing<CEdit>(names, id)) return real;
        auto e = std::make_unique<CEdit>();
        e->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(400, 180, 480, 195), win.get(),
                  static_cast<UINT>(id));
        return Adopt(std::move(e), names);
    }
    CButton* Check(const char* caption, int id) {
        if (CButton* real = Existing<CButton>({caption}, id)) return real;
        auto b = std::make_unique<CButton>();
        b->Create(caption, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(400, 200, 480, 215), win.get(),
                  static_cast<UINT>(id));
        return Adopt(std::move(b), {caption});
    }
    CBiStateButton* TwoState(const char* caption, int id) {
        if (CBiStateButton* real = Existing<CBiStateButton>({caption}, id)) return real;
        auto b = std::make_unique<CBiStateButton>();
        b->Create(caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(400, 220, 480, 235), win.get(),
                  static_cast<UINT>(id));
        return Adopt(std::move(b), {caption});
    }
    template <typename T>
    T* List(int id, std::initializer_list<std::string> names, std::initializer_list<const char*> items) {
        // The items are added to a test list only. A list the window made keeps its own entries,
        // and callers that need certain ones add them afterwards.
        if (T* real = Existing<T>(names, id)) return real;
        auto l = std::make_unique<T>();
        // A list box reports a changed selection to its parent only with LBS_NOTIFY. A combo box
        // does so without a style of its own and gets the drop-down list form instead.
        const DWORD kind = std::is_same_v<T, CListBox> ? LBS_NOTIFY : CBS_DROPDOWNLIST;
        l->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | kind, CRect(400, 240, 480, 300), win.get(),
                  static_cast<UINT>(id));
        for (const char* i : items) l->AddString(i);
        return Adopt(std::move(l), names);
    }
    // Setting the position changes the control alone; NotifyOwner is what carries it to the
    // window's handler. Tests that only read a position back through a getter call SetPos without
    // it.
    void Move(CSlider* s, int pos) {
        s->SetPos(pos);
        s->NotifyOwner();
    }
    // Press and release are both needed, since a button reports its click on the release. The
    // point lies just inside the control's corner, so it hits small boxes too.
    void Click(CWnd* w) {
        platform::SimulateMouse(w, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        platform::SimulateMouse(w, WM_LBUTTONUP, CPoint(3, 3));
    }
    // The edit lost the focus: its notification reaches the window.
    void Leave(CEdit* e, const std::string& text) {
        // The text has to be in place before the notification, because the handler reads it from
        // the edit. SendMessage returns after the handler has run, so the results can be checked
        // on the next line. The focus itself does not move.
        e->SetWindowText(text.c_str());
        win->SendMessage(WM_COMMAND, MAKEWPARAM(e->GetDlgCtrlID(), EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(e->GetSafeHwnd()));
    }
    std::string Text(CWnd* w) const { return w->GetWindowTextString(); }

    // Declared from parent to child: members are destroyed in reverse, so even without TearDown
    // the added controls would go before the window and the window before its owner.
    Owner owner;
    std::unique_ptr<CTransOps> win;
    std::vector<std::unique_ptr<CWnd>> extra;
};

}  // namespace

// ---- Sliders ----

TEST(TunerPowerTable, RisesThroughEveryPercent) {
    // One flag for each percent from 0 to 100. The range checks below are ASSERTs because the
    // table's value is used as an index into this array.
    bool seen[101] = {};
    for (int level = 0; level < 256; ++level) {
        ASSERT_GE(g_tunerpowertable[level], 0);
        ASSERT_LE(g_tunerpowertable[level], 100);
        // The table may repeat a percent but not fall back. Together with the check that all
        // percents occur, this gives each one an unbroken run of levels, and so a definite first
        // level.
        if (level > 0) {
            EXPECT_GE(g_tunerpowertable[level], g_tunerpowertable[level - 1]) << level;
        }
        seen[g_tunerpowertable[level]] = true;
    }
    for (int p = 0; p <= 100; ++p) EXPECT_TRUE(seen[p]) << p;
    // Known points along the curve, both ends included. Levels 94 and 157 are the first of 23 and
    // 50 percent, which the slider test below relies on.
    const struct {
        int level, percent;
    } spots[] = {{0, 0}, {3, 1}, {31, 7}, {94, 23}, {140, 42}, {157, 50}, {192, 68}, {251, 99}, {255, 100}};
    for (const auto& s : spots) EXPECT_EQ(g_tunerpowertable[s.level], s.percent) << s.level;
}

// The percentages of the 256 drive levels, sixteen levels a row.
TEST(TunerPowerTable, EveryLevelHoldsItsPercent) {
    // Holds the whole table in place: the element at `i` belongs to level `first + i`, so the 14th
    // number of the row that starts at 144 is level 157 with 50 percent. A failure prints the
    // level.
    const struct {
        int first;
        int percent[16];
    } rows[] = {
        {0, {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3}},
        {16, {3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7}},
        {32, {7, 7, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11}},
        {48, {11, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14, 14, 14, 14, 14}},
        {64, {15, 15, 15, 15, 15, 16, 16, 16, 17, 17, 17, 18, 18, 18, 19, 19}},
        {80, {19, 19, 20, 20, 20, 20, 21, 21, 21, 21, 22, 22, 22, 22, 23, 23}},
        {96, {23, 24, 24, 24, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29}},
        {112, {30, 30, 31, 31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37}},
        {128, {38, 38, 39, 39, 40, 40, 40, 41, 41, 41, 42, 42, 42, 42, 43, 43}},
        {144, {43, 44, 44, 45, 45, 46, 46, 47, 47, 48, 48, 49, 49, 50, 50, 51}},
        {160, {52, 52, 53, 53, 53, 54, 54, 55, 55, 56, 56, 57, 57, 58, 58, 59}},
        {176, {59, 60, 60, 61, 61, 62, 62, 63, 63, 64, 64, 65, 66, 66, 67, 67}},
        {192, {68, 69, 69, 70, 71, 72, 73, 74, 75, 75, 76, 77, 77, 78, 78, 79}},
        {208, {80, 80, 81, 82, 82, 83, 83, 84, 85, 86, 87, 87, 88, 88, 89, 89}},
        {224, {90, 90, 91, 91, 92, 92, 93, 93, 94, 94, 95, 95, 96, 96, 97, 97}},
        {240, {97, 97, 98, 98, 98, 99, 99, 99, 99, 99, 99, 99, 100, 100, 100, 100}},

    };
    for (const auto& r : rows)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(g_tunerpowertable[r.first + i], r.percent[i]) << r.first + i;
}

TEST_F(Handlers, TunerPowerSliderStoresTheFirstLevelOfItsPercent) {
    Make();
    CStatic* value = nullptr;
    CSlider* s = SliderRow("Tuner\rPower", "INTERNAL TUNER POWER", 1510, 10, 50, &value);
    // The slider shows percent but the setting holds a drive level, the lowest with that percent.
    // Levels 138 to 141 all stand for 42 percent, so position 42 stores 138.
    const struct { int pos, level; } cases[] = {{23, 94}, {50, 157}, {10, 41}, {42, 138}};
    for (const auto& c : cases) {
        Move(s, c.pos);
        EXPECT_EQ(g_tunerpower, c.level) << c.pos;
        EXPECT_EQ(Text(value), std::to_string(c.pos));
    }
    EXPECT_EQ(owner.changes, 0) << "the tuner power sends no change notice";
}

TEST_F(Handlers, AgcSlidersPerReceiver) {
    // With g_rx340 at 2 the positions are whole numbers held between 1 and 9999: 0 becomes 1 and
    // 15000 becomes 9999. With g_rx340 at 1 they become texts with two decimals. Attack and decay
    // count hundredths, so 90 gives "0.90"; hang counts tenths, so 20 gives "2.00".
    const struct {
        int rx340;
        int which;  // 445 + which
        int pos;
        int rx400;  // stored RX-400 value, or -1
        const char* text;
    } cases[] = {
        {2, 0, 0, 1, "1"},          {2, 1, 15000, 9999, "9999"}, {2, 2, 250, 250, "250"},
        {2, 0, 9999, 9999, "9999"}, {2, 1, 1, 1, "1"},           {2, 2, 10000, 9999, "9999"},
        {1, 0, 90, -1, "0.90"},     {1, 2, 20, -1, "2.00"},      {1, 1, 7500, -1, "75.00"},
    };
    for (const auto& c : cases) {
        g_rx340 = c.rx340;
        // Cleared for each case so that the check below proves this very move set it again.
        g_agcdirty = 0;
        Make();
        const char* keys[] = {"RX400 ATTACK", "RX400 DECAY", "RX400 HANG"};
        CStatic* value = nullptr;
        // A test slider's range reaches well past 9999, so it is the handler and not the control
        // that cuts 15000 down.
        CSlider* s = SliderRow(std::string("Agc") + std::to_string(c.which), keys[c.which], 445 + c.which, 0,
                               20000, &value);
        Move(s, c.pos);
        EXPECT_EQ(Text(value), c.text) << c.rx340 << " " << c.which << " " << c.pos;
        if (c.rx400 >= 0) {
            const int stored[] = {g_rx400attack, g_rx400decay, g_rx400hang};
            EXPECT_EQ(stored[c.which], c.rx400);
        } else {
            const std::string stored[] = {g_attackrate, g_decayrate, g_hangtime};
            EXPECT_EQ(stored[c.which], c.text);
        }
        // These sliders raise a flag of their own in place of sending a change notice.
        EXPECT_EQ(g_agcdirty, 1);
        EXPECT_EQ(owner.changes, 0);
        // The controls must go before the next round replaces the window they belong to.
        extra.clear();
    }
}

TEST_F(Handlers, KeyerAndDelaySliders) {
    Make();
    CStatic* delayValue = nullptr;
    CSlider* delay = SliderRow("Transmit\rDelay", "RX331 DELAY", 448, 2, 20, &delayValue);
    // One position stands for 50, so 8 is stored and shown as 400. This slider stores at once and
    // sends no notice.
    Move(delay, 8);
    EXPECT_EQ(g_rx331delay, 400);
    EXPECT_EQ(Text(delayValue), "400");
    EXPECT_EQ(owner.changes, 0);

    // The tail counts seven to a position, so 7 stores 49. Lead, first element and line level
    // store the position as it is. These four moves both store and notify, hence the count of 4
    // below.
    Move(SliderRow("Ptt\r\nTail", "K1EL TAIL", 6125, -1, 17), 7);
    EXPECT_EQ(g_newk1eltail, 49);
    Move(SliderRow("Ptt\r\nLead", "K1EL LEAD", 6124, -1, 40), 12);
    EXPECT_EQ(g_newk1ellead, 12);
    Move(SliderRow("1ST\r\nEle", "K1EL 1ST", 6160, -1, 40), 3);
    EXPECT_EQ(g_newk1elfirst, 3);
    Move(SliderRow("Line\rLevel", "AUX GAIN", 2395, 0, 66), 33);
    EXPECT_EQ(g_auxgain, 33);
    EXPECT_EQ(owner.changes, 4);
    Move(SliderRow("Dah\r\nWgt", "KEYER WEIGHT", 2393, 0, 90), 10);
    EXPECT_EQ(owner.changes, 5) << "a slider the apply step reads back only notifies";
}

TEST_F(Handlers, CwBreakInSliderGoesStraightToAFlex6000) {
    // One value on either side of the handler's choice. With g_slicemode at 3 the move sends
    // command 2598 and no change notice; with 0 it is the other way round.
    for (int slicemode : {0, 3}) {
        g_slicemode = slicemode;
        // The owner outlives the window made in each round, so what it counted in the round before
        // has to be cleared.
        owner.changes = 0;
        owner.commands.clear();
        Make();
        Move(SliderRow("CW\r\nQsk", "CW QSK DELAY", 2394, 0, 50), 20);
        if (slicemode > 1) {
            EXPECT_EQ(owner.commands, std::vector<int>{2598});
            EXPECT_EQ(owner.changes, 0);
        } else {
            EXPECT_TRUE(owner.commands.empty());
            EXPECT_EQ(owner.changes, 1);
        }
        extra.clear();
    }
}

TEST_F(Handlers, WeightAndVolumeSlidersMapValuesToPositions) {
    // Keyer weight lies 80 above its position, or 70 with the special weight, so 100 is shown at
    // 20 or at 30. A plain dit weight also lies 80 above; a special one lies one below, so 10 is
    // shown at 11. Space weight lies 5 above in both forms. Values under the low end stop at
    // position 0, so 50 reads back as 80.
    const struct {
        int special, omni7;
        const char* key;
        int id;
        int lo, hi;
        int value;     // set
        int position;  // shown
        int back;      // read back
    } cases[] = {
        {0, 0, "KEYER WEIGHT", 2393, 0, 90, 50, 0, 80},
        {0, 0, "KEYER WEIGHT", 2393, 0, 90, 100, 20, 100},
        {1, 0, "KEYER WEIGHT", 2393, 0, 130, 100, 30, 100},
        {0, 0, "KEYER DIT WEIGHT", 2480, 0, 90, 120, 40, 120},
        {0, 0, "KEYER DIT WEIGHT", 2480, 0, 90, 80, 0, 80},  // the low end reads back, not "no slider"
        {1, 0, "KEYER DIT WEIGHT", 2480, 0, 30, -1, 0, -1},
        {1, 0, "KEYER DIT WEIGHT", 2480, 0, 30, 10, 11, 10},
        {0, 0, "KEYER SPC WEIGHT", 2480, 0, 35, 10, 5, 10},
        {1, 0, "KEYER SPC WEIGHT", 2480, 0, 35, 12, 7, 12},
        {0, 0, "KEYER SPC WEIGHT", 2480, 0, 35, 5, 0, 5},  // the slider's low end is a value, not "no slider"
        {0, 1, "SIDETONE VOLUME", 2368, 0, 127, 10, 15, 10},
        {0, 0, "SIDETONE VOLUME", 2368, 0, 255, 10, 10, 10},
        {0, 0, "SIDETONE VOLUME", 2368, 0, 255, 0, 0, 0},
        {0, 1, "SPOT VOLUME", 2392, 0, 127, 30, 30, 30},
    };
    for (const auto& c : cases) {
        // The flags are set before Make because they decide the mapping and may decide which
        // sliders the window builds.
        g_specialweight = c.special;
        g_omni7 = c.omni7;
        Make();
        // Dit weight and space weight share id 2480, so the name is what leads the setters and
        // getters to the right slider.
        CSlider* s = Slider(c.id, c.lo, c.hi, {c.key});
        const std::string key = c.key;
        // Starts at -2 because -1 is a real answer here: it is the special dit weight's lowest
        // value as well as the mark of a missing slider.
        int back = -2;
        if (key == "KEYER WEIGHT") {
            win->SetKeyerWeightSlider(c.value);
            back = win->GetKeyerWeightSlider();
        } else if (key == "KEYER DIT WEIGHT") {
            win->SetKeyerDitWeightSlider(c.value);
            back = win->GetKeyerDitWeightSlider();
        } else if (key == "KEYER SPC WEIGHT") {
            win->SetKeyerSpaceWeightSlider(c.value);
            back = win->GetKeyerSpaceWeightSlider();
        } else if (key == "SIDETONE VOLUME") {
            win->SetSidetoneVolumeSlider(c.value);
            back = win->GetSidetoneVolumeSlider();
        } else {
            win->SetSpotVolumeSlider(c.value);
            back = win->GetSpotVolumeSlider();
        }
        EXPECT_EQ(s->GetPos(), c.position) << c.key << " special " << c.special << " value " << c.value;
        EXPECT_EQ(back, c.back) << c.key << " special " << c.special << " value " << c.value;
        extra.clear();
    }
}

TEST_F(Handlers, SidetoneOfTheOmniViiReadsBackFiveLowerButNotBelowZero) {
    g_omni7 = 1;
    Make();
    CSlider* s = Slider(2368, 0, 127, {"SIDETONE VOLUME"});
    // The Omni VII's sidetone lies five below its position, so position 3 would come out as -2 and
    // is held at 0. The getter reads the control directly, so no notification is needed.
    s->SetPos(3);
    EXPECT_EQ(win->GetSidetoneVolumeSlider(), 0);
}

TEST_F(Handlers, WeightSettersWithoutValueTakeTheSettingsAndMissingSlidersAnswerMinusOne) {
    // A window without the sliders answers -1 and the setters do nothing.
    CTransOps bare;
    EXPECT_EQ(bare.GetKeyerWeightSlider(), -1);
    EXPECT_EQ(bare.GetKeyerDitWeightSlider(), -1);
    EXPECT_EQ(bare.GetKeyerSpaceWeightSlider(), -1);
    EXPECT_EQ(bare.GetSidetoneVolumeSlider(), -1);
    bare.SetKeyerWeightSlider();
    Make();
    CSlider* weight = Slider(2393, 0, 90, {"KEYER WEIGHT"});
    CSlider* space = Slider(2480, 0, 35, {"KEYER SPC WEIGHT"});
    // Called without a value, the setters take these globals and map them as usual: 95 less 80
    // gives position 15, and 25 less 5 gives position 20.
    g_keyerweight = 95;
    g_keyerspcweight = 25;
    win->SetKeyerWeightSlider();
    win->SetKeyerSpaceWeightSlider();
    EXPECT_EQ(weight->GetPos(), 15);
    EXPECT_EQ(space->GetPos(), 20);
    // Called once before the test slider is added, so the setter also has to cope when it finds no
    // slider. The second call, after the slider is in place, is the one checked.
    win->SetKeySpeedSlider(25);
    CSlider* speed = Slider(2388, 0, 40, {"KEYER CW"});
    win->SetKeySpeedSlider(25);
    EXPECT_EQ(speed->GetPos(), 25);
}

// ---- Edits ----

TEST_F(Handlers, DefaultFilterPositionsPutTheirReplacementBack) {
    Make();  // the window's own default-filter edits
    // Positions 1 to 12 are accepted. Anything else, including text, an empty edit or a number too
    // long to hold, puts in the mode's own replacement: 12 for CW and both RTTY edits, 2 for AM, 8
    // for SSB. An accepted text stays as typed, so " 1" keeps its space while 1 is stored.
    const struct {
        const char* caption;
        int id;
        const char* typed;
        int stored;
        const char* shown;
        int* setting;
    } cases[] = {
        {"Default CW Filter Position", 2428, "0", 12, "12", &g_cwfilterposition},
        {"Default CW Filter Position", 2428, "13", 12, "12", &g_cwfilterposition},
        {"Default CW Filter Position", 2428, "7", 7, "7", &g_cwfilterposition},
        {"Default AM Filter Position", 2427, "x", 2, "2", &g_amfilterposition},
        {"Default AM Filter Position", 2427, "12", 12, "12", &g_amfilterposition},
        {"Default SSB Filter Position", 2429, "-3", 8, "8", &g_ssbfilterposition},
        {"Default SSB Filter Position", 2429, " 1", 1, " 1", &g_ssbfilterposition},
        {"Default RTTY Filter Position", 2430, "99999999999999", 12, "12", &g_rttyfilterposition},
        {"Default RTTY2 Filter Position", 2431, "", 12, "12", &g_rtty2filterposition},
        {"Default SSB Filter Position", 2429, "13", 8, "8", &g_ssbfilterposition},
        {"Default RTTY2 Filter Position", 2431, "12", 12, "12", &g_rtty2filterposition},
        {"Default AM Filter Position", 2427, "1", 1, "1", &g_amfilterposition},
        {"Default RTTY Filter Position", 2430, "0", 12, "12", &g_rttyfilterposition},
    };
    // The cases run in order on one window, so an edit enters its later cases with the text and
    // setting left by its earlier ones.
    for (const auto& c : cases) {
        CEdit* e = win->FieldAs<CEdit>(c.caption, c.id);
        ASSERT_NE(e, nullptr) << c.caption;
        Leave(e, c.typed);
        EXPECT_EQ(*c.setting, c.stored) << c.caption << " " << c.typed;
        EXPECT_EQ(Text(e), c.shown);
    }
    EXPECT_EQ(owner.changes, 0);
}

TEST_F(Handlers, FastTuningMultiplierStaysAtLeastOne) {
    Make();
    CEdit* e = win->FieldAs<CEdit>("Fast Tuning Mult", 2426);
    ASSERT_NE(e, nullptr);
    // The value is held between 1 and 1000 and the edit shows the result. Text that is no number
    // counts as too low and gives 1, so the multiplier cannot become zero.
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {{"5", 5, "5"},          {"0", 1, "1"},          {"-4", 1, "1"},
                 {"abc", 1, "1"},        {"", 1, "1"},           {"100000", 1000, "1000"},
                 {"1000", 1000, "1000"}, {"1001", 1000, "1000"}, {"1", 1, "1"}};
    for (const auto& c : cases) {
        Leave(e, c.typed);
        EXPECT_EQ(g_fastmult, c.stored) << c.typed;
        EXPECT_EQ(Text(e), c.shown);
    }
}

TEST_F(Handlers, RemoteLinkEditsStoreAddressPortPassCodeAndCapitalisedPassword) {
    Trace();
    g_omni7 = 0;
    g_radioserver = 1;  // the left column's "Port" edit exists
    Make();
    // A value other than zero, so that the check below shows new link data setting the retry count
    // back to 0.
    g_clientretry = 60;
    // The link's edits share id 2593 and are told apart by caption. SetTextOf fills them without a
    // notification; leaving the port edit then stores all four together.
    win->SetTextOf("Radio IP", "127.0.0.7", 2593);
    win->SetTextOf("Pass Code", "4321", 2593);
    win->SetTextOf("IRB Password", "secret-pw9", 2593);
    CEdit* port = win->FieldAs<CEdit>("Port", 2593);
    ASSERT_NE(port, nullptr);
    Leave(port, "17000");
    EXPECT_EQ(g_tcpradioip, "127.0.0.7");
    EXPECT_EQ(g_tcpport, 17000);
    EXPECT_EQ(g_passcode, 4321);
    EXPECT_EQ(g_multipassword, "SECRET-PW9");
    EXPECT_EQ(win->TextOf("IRB Password", 2593), "SECRET-PW9");
    EXPECT_EQ(g_clientretry, 0);
    EXPECT_EQ(owner.changes, 0);
    // A port or pass code that cannot be one keeps the value in use.
    win->SetTextOf("Pass Code", "70000", 2593);
    Leave(port, "99999");
    EXPECT_EQ(g_tcpport, 17000);
    EXPECT_EQ(Text(port), "17000");
    for (const char* typed : {"0", "-1", "65536", "port"}) {
        Leave(port, typed);
        EXPECT_EQ(g_tcpport, 17000) << typed;
        EXPECT_EQ(Text(port), "17000") << typed;
    }
    // The two ends of the valid range, 1 and 65535, are taken; the loop above tried the values
    // just outside them.
    Leave(port, "1");
    EXPECT_EQ(g_tcpport, 1);
    Leave(port, "65535");
    EXPECT_EQ(g_tcpport, 65535);
    Leave(port, "17000");
    EXPECT_EQ(g_passcode, 4321);
    EXPECT_EQ(win->TextOf("Pass Code", 2593), "4321");
    // The pass code travels as two bytes: 0 and 65535 are taken, -1 is not.
    for (const auto& [typed, stored, shown] : {std::tuple{"65535", 65535L, "65535"}, std::tuple{"0", 0L, "0"},
                                               std::tuple{"-1", 0L, "0"}, std::tuple{"65536", 0L, "0"}}) {
        win->SetTextOf("Pass Code", typed, 2593);
        Leave(port, "17000");
        EXPECT_EQ(g_passcode, stored) << typed;
        EXPECT_EQ(win->TextOf("Pass Code", 2593), shown) << typed;
    }
    win->SetTextOf("Pass Code", "4321", 2593);
    Leave(port, "17000");
    // The log search at the end looks for this pass code, so it has to have really been entered
    // and accepted.
    ASSERT_EQ(g_passcode, 4321);
    // Overlong texts are held to what the settings file keeps.
    win->SetTextOf("IRB Password", std::string(80, 'p'), 2593);
    win->SetTextOf("Radio IP", std::string(90, 'h'), 2593);
    Leave(port, "17000");
    EXPECT_EQ(g_multipassword, std::string(63, 'P'));
    EXPECT_EQ(g_tcpradioip, std::string(63, 'h'));
    EXPECT_EQ(win->TextOf("Radio IP", 2593), std::string(63, 'h'));
    // The log is closed before it is read, so that everything traced is in the file. The pass code
    // must not appear in it, nor the password in either the typed or the capital form.
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    EXPECT_EQ(log.find("4321"), std::string::npos);
    EXPECT_EQ(log.find("SECRET"), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(Handlers, ThetisTakesItsPortAndReconnects) {
    g_hermes = 2;
    Make();
    win->SetTextOf("Radio IP", "127.0.0.2", 2593);
    CEdit* port = win->FieldAs<CEdit>("Thetis Port", 2593);
    ASSERT_NE(port, nullptr);
    // The address was filled in without a notification, so the single command 1537 comes from
    // leaving the port edit, which stores address and port together.
    Leave(port, "13014");
    EXPECT_EQ(g_thetisport, 13014);
    EXPECT_EQ(g_tcpradioip, "127.0.0.2");
    EXPECT_EQ(owner.commands, std::vector<int>{1537});
    Leave(port, "0");
    EXPECT_EQ(g_thetisport, 13014) << "port 0 reaches no one";
    EXPECT_EQ(Text(port), "13014");
}

TEST_F(Handlers, NetworkRadioSerialAndFeedAddressEdits) {
    g_hermes = 0;
    Make();
    // The caption "Radio IP" is used again here under id 2599, where it has its own setting.
    // Leaving this edit sends 1537 by itself.
    Leave(win->FieldAs<CEdit>("Radio IP", 2599), "127.0.0.50");
    EXPECT_EQ(g_f6kradioip, "127.0.0.50");
    EXPECT_EQ(owner.commands, std::vector<int>{1537});
    // A serial number of 40 characters is cut to 31.
    Leave(win->FieldAs<CEdit>("Radio Serial #", 2706), std::string(40, '7'));
    EXPECT_EQ(g_f6kradioserial, std::string(31, '7'));

    g_hfeedsock = ::socket(AF_INET, SOCK_DGRAM, 0);
    g_feedaddr = 0x0100007F;
    Leave(Edit(1556, {"IP Address", "B26 IP"}), "127.0.0.9");
    EXPECT_EQ(g_b26ip, "127.0.0.9");
    EXPECT_EQ(g_hfeedsock, INVALID_SOCKET);
    EXPECT_EQ(g_feedaddr, 0u);
    EXPECT_EQ(owner.changes, 0);
}

TEST_F(Handlers, RotorBearingInsideTheLimitsStartsATurn) {
    g_rotorlowlimit = 0;
    g_rotorhighlimit = 359;
    Make();
    CEdit* e = win->FieldAs<CEdit>("Rotor Bearing", 6129);
    ASSERT_NE(e, nullptr);
    // An accepted bearing is stored as three digits, "045", and does three things: it becomes the
    // target, raises the turn request and sends one notice.
    Leave(e, "45");
    EXPECT_STREQ(g_rotorbearing, "045");
    EXPECT_EQ(g_rotor_turn_request, 1);
    EXPECT_EQ(owner.changes, 1);
    // Lowered by hand, so that the refused 400 can be seen to start no turn.
    g_rotor_turn_request = 0;
    Leave(e, "400");
    EXPECT_STREQ(g_rotorbearing, "045");
    EXPECT_EQ(Text(e), "045") << "the previous bearing is shown again";
    EXPECT_EQ(g_rotor_turn_request, 0);
    EXPECT_EQ(owner.changes, 1);
    // An emptied edit is neither a bearing nor a mistake: the old text does not come back and the
    // stored target stays.
    Leave(e, "");
    EXPECT_EQ(Text(e), "");
    EXPECT_STREQ(g_rotorbearing, "045");
}

TEST_F(Handlers, RotorBearingWithoutATargetOrFromASilentM2Rotor) {
    g_rotorhighlimit = 359;
    Make();
    CEdit* e = win->FieldAs<CEdit>("Rotor Bearing", 6129);
    // A refused bearing normally brings the last target back. With none stored yet there is only
    // an empty text to show.
    Leave(e, "-5");
    EXPECT_EQ(Text(e), "") << "no target set yet: an empty text";
    EXPECT_EQ(g_rotor_turn_request, 0);
    // With g_m2rotor set, a bearing inside the limits is still refused until g_heardrotor says the
    // rotor has answered. The same 100 is then accepted.
    g_m2rotor = 1;
    g_heardrotor = 0;
    Leave(e, "100");
    EXPECT_EQ(Text(e), "");
    EXPECT_EQ(g_rotor_turn_request, 0);
    g_heardrotor = 1;
    Leave(e, "100");
    EXPECT_STREQ(g_rotorbearing, "100");
}

TEST_F(Handlers, AmpDriveFactorEditStoresTheBandOrTheFactor) {
    Make();
    CButton* byBand = Check("Expert Amp Drive by Band", 1544);
    CEdit* factor = Edit(1543, {"Expert Amp Drive Factor", "AMP DRIVE FACTOR"});
    Trace();
    // The one edit serves two settings: the drive of the current band while the by-band box is
    // checked, and the common factor otherwise. Different numbers, 77 and 100, show which of them
    // is on display after each click.
    g_current_band = 5;
    g_bandampdrive[5] = 77;
    g_ampdrivefactor = 100;
    Click(byBand);
    EXPECT_EQ(g_ampdrivebyband, 1);
    EXPECT_EQ(Text(factor), "77");
    Leave(factor, "88");
    EXPECT_EQ(g_bandampdrive[5], 88);
    EXPECT_EQ(g_ampdrivefactor, 100);
    Leave(factor, "40000");
    // 40000 does not fit a signed 16-bit number and is held at 32767.
    EXPECT_EQ(g_bandampdrive[5], 32767) << "kept inside what the band store holds";
    Click(byBand);
    EXPECT_EQ(g_ampdrivebyband, 0);
    EXPECT_EQ(Text(factor), "100");
    Leave(factor, "120");
    EXPECT_EQ(g_ampdrivefactor, 120);
    // The factor at the ends of what the band store holds, and one past each.
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } ends[] = {{"32767", 32767, "32767"}, {"32768", 32767, "32767"}, {"0", 0, "0"}, {"-1", 0, "0"}};
    for (const auto& e : ends) {
        Leave(factor, e.typed);
        EXPECT_EQ(g_ampdrivefactor, e.stored) << e.typed;
        EXPECT_EQ(Text(factor), e.shown) << e.typed;
    }
    EXPECT_TRUE(Traced("By Band Check 1"));
    EXPECT_TRUE(Traced("By Band Check 0"));
}

// ---- Lists and buttons ----

TEST_F(Handlers, ListsThatStoreAtOnce) {
    Make();
    // Called first because the licence list is looked up through the window right after it.
    win->PageSelector();  // the window's own licence list
    platform::SimulateSelect(win->Field("License Class", 1500), 2);
    EXPECT_EQ(g_licenseclass, 2);
    platform::SimulateSelect(List<CComboBox>(2609, {"Mouse Wheel Options", "MOUSE WHEEL"},
                                             {"Not Used", "Frequency Tuning", "Volume", "Pod Knob"}),
                             3);
    EXPECT_EQ(g_mousewheel, 3);
    EXPECT_EQ(owner.changes, 0);
    auto* ssb = List<CComboBox>(2383, {"SSB Transmit Filter"}, {"2.4 kHz", "1.8 kHz"});
    // These lists store the number attached to the chosen entry and not its place in the list:
    // choosing entry 1 stores 23. Numbers unlike any index make a mix-up visible.
    ssb->SetItemData(0, 17);
    ssb->SetItemData(1, 23);
    platform::SimulateSelect(ssb, 1);
    EXPECT_EQ(win->m_SsbTxFilter, 23);
    auto* am = List<CComboBox>(2595, {"AM Transmit Filter"}, {"6 kHz"});
    am->SetItemData(0, 5);
    platform::SimulateSelect(am, 0);
    EXPECT_EQ(win->m_AmTxFilter, 5);
    // The two come from the transmit filter lists. The licence class and mouse wheel lists only
    // store, and the multi knob list below sends its own id as a command in place of a notice.
    EXPECT_EQ(owner.changes, 2);
    platform::SimulateSelect(List<CComboBox>(5140, {"Left Multi Knob"}, {"A", "B"}), 1);
    EXPECT_EQ(owner.commands, std::vector<int>{5140});
    EXPECT_EQ(owner.changes, 2);
}

TEST_F(Handlers, ButtonsThatActAtOnce) {
    // With g_xk2000 at 0 a bite level button stays pressed after the click; the next test shows
    // the other case.
    g_xk2000 = 0;
    Make();
    CBiStateButton* bite2 = TwoState("Bite Lev 2", 1529);
    Click(bite2);
    EXPECT_EQ(g_bitelevel, 2);
    EXPECT_EQ(bite2->GetBiState(), 1);
    Click(TwoState("Reload DJ Controller Settings", 1542));
    Click(TwoState("Retry LP500", 5213));
    CButton* record = Check("Enable S Meter Recording", 2646);
    Click(record);
    EXPECT_EQ(g_smrecord, 1);
    Click(record);
    EXPECT_EQ(g_smrecord, 0);
    // One command for each of the first three buttons, in the order clicked. The recording box
    // stores its state both ways and sends nothing.
    EXPECT_EQ(owner.commands, (std::vector<int>{2597, 2704, 5212}));
    EXPECT_EQ(owner.changes, 0);
    Click(Check("Auto", 588));
    EXPECT_EQ(g_autoclicked, 1);
    EXPECT_EQ(owner.changes, 1);
}

TEST_F(Handlers, XkTestButtonsKeepTheirState) {
    g_xk2000 = 1;
    Make();
    auto* status = win->FieldAs<CBiStateButton>("CM Status", 1528);
    ASSERT_NE(status, nullptr);
    // Here the click still sets the level and sends the same command 2597, but the button does not
    // change its state.
    Click(status);
    EXPECT_EQ(g_bitelevel, 1);
    EXPECT_EQ(status->GetBiState(), 0);
    EXPECT_EQ(owner.commands, std::vector<int>{2597});
}

TEST_F(Handlers, ControlsTheApplyStepReadsOnlyNotify) {
    Make();
    const struct {
        int id, code;
    } cases[] = {{442, BN_CLICKED},    {2463, BN_CLICKED},    {584, BN_CLICKED},
                 {2440, BN_CLICKED},   {2433, CBN_SELCHANGE}, {2453, CBN_SELCHANGE},
                 {2405, EN_KILLFOCUS}, {2458, EN_KILLFOCUS},  {559, EN_KILLFOCUS}};
    // Raised by one before each comparison, so a message that sends no notice, or more than one,
    // fails at its own id.
    int expected = 0;
    for (const auto& c : cases) {
        // The notification is sent without a control behind it, so the handler has to work from
        // the id and the code alone.
        win->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
        EXPECT_EQ(owner.changes, ++expected) << c.id;
    }
    win->SendMessage(WM_COMMAND, MAKEWPARAM(2405, BN_CLICKED), 0);  // Enter in an Enter edit: nothing
    // These sliders report through a message whose number is their own id, not through WM_COMMAND.
    // The two messages account for the 2 added below; the BN_CLICKED before them adds nothing.
    win->SendMessage(6105, 6105, 10);                               // a K1EL slider's message
    win->SendMessage(1404, 1404, 10);                               // the Ext-T/R delay slider's message
    EXPECT_EQ(owner.changes, expected + 2);
    EXPECT_TRUE(owner.commands.empty());
}

// Beside a Talvane each second-receiver box takes its own click: the box clicked is the one checked.
TEST_F(Handlers, EachSecondReceiverBoxTakesItsOwnClick) {
    Make();
    // The second-receiver boxes and the model lists belong to this page, so it is shown before
    // they are looked up by caption.
    win->ShowSettingsPage(23);
    auto box = [this](const char* caption) { return static_cast<CButton*>(win->ControlByCaption(caption)); };
    win->TenTecModelList()->SetCurSel(1);  // the Talvane
    win->KenwoodModelList()->SetCurSel(0);
    // The first box comes again at the end. The clicks in between have cleared it, so its second
    // click must check it once more and clear the RX320 box.
    const char* const boxes[] = {"Second Talvane/Jupiter", "RX350", "RX320", "Second Talvane/Jupiter"};
    for (const char* clicked : boxes) {
        Click(box(clicked));
        for (const char* other : boxes)
            EXPECT_EQ(box(other)->GetCheck(), std::string(other) == clicked ? 1 : 0) << clicked << ": " << other;
    }
}

TEST_F(Handlers, SecondReceiverBoxesStayExclusiveAndFollowThePrimaryRadio) {
    Make();
    win->ShowSettingsPage(23);
    auto box = [this](const char* caption) { return static_cast<CButton*>(win->ControlByCaption(caption)); };
    CWnd* getRadio = win->ControlByCaption("Get Radio at Start");
    win->TenTecModelList()->SetCurSel(11);  // Omni VII Ethernet Remote Mode
    win->KenwoodModelList()->SetCurSel(0);
    // Checked directly, without its click handler, to have a box that the refused click below must
    // leave alone.
    box("RX320")->SetCheck(BST_CHECKED);
    Click(box("RX331"));
    EXPECT_EQ(box("RX331")->GetCheck(), 0) << "an RX-331 needs the Talvane/Jupiter";
    EXPECT_EQ(box("RX320")->GetCheck(), 1);
    // An accepted click clears all the other boxes and hides "Get Radio at Start", where the
    // refused RX331 click changed nothing but itself.
    Click(box("RX340"));
    EXPECT_EQ(box("RX340")->GetCheck(), 1);
    for (const char* other :
         {"RX320", "RX331", "RX330", "RX350", "Second Talvane/Jupiter", "Second Elecraft K2"})
        EXPECT_EQ(box(other)->GetCheck(), 0) << other;
    EXPECT_FALSE(getRadio->IsWindowVisible());

    // With a Kenwood-list radio an RX320 is allowed, an RX-340 is not.
    win->TenTecModelList()->SetCurSel(0);
    win->KenwoodModelList()->SetCurSel(9);
    Click(box("RX320"));
    EXPECT_EQ(box("RX320")->GetCheck(), 1);
    EXPECT_EQ(box("RX340")->GetCheck(), 0);
    // A refused box unchecks itself and does not disturb the RX320 chosen before it. It therefore
    // starts unchecked in the next step, where its first click checks it.
    Click(box("RX340"));
    EXPECT_EQ(box("RX340")->GetCheck(), 0);
    EXPECT_EQ(box("RX320")->GetCheck(), 1);

    // Back on the Talvane/Jupiter, unchecking an RX-340 brings "Get Radio at Start" back.
    win->TenTecModelList()->SetCurSel(1);
    win->KenwoodModelList()->SetCurSel(0);
    Click(box("RX340"));
    EXPECT_FALSE(getRadio->IsWindowVisible());
    Click(box("RX340"));
    EXPECT_TRUE(getRadio->IsWindowVisible());
    EXPECT_EQ(owner.changes, 0);
}

TEST_F(Handlers, PortListsKeepTheChosenNameAndTheLoggingPortFlags) {
    Make();
    CListBox* thp3 = List<CListBox>(6401, {"THP Comport 3", "THP3 COMPORT"}, {});
    CListBox* k1el = List<CListBox>(6106, {"K1EL COMPORT"}, {});
    // Filling the lists puts "NONE" first. The system's own ports may follow it, so the test
    // entries added below are reached by counting from the end.
    win->EnumerateComPorts(0);
    std::string first;
    thp3->GetText(0, first);
    EXPECT_EQ(first, "NONE");
    for (CListBox* l : {thp3, k1el}) {
        // The longer name goes in first on purpose: a search by beginning for "/dev/ttyTEST7"
        // would stop at "/dev/ttyTEST77".
        l->AddString("/dev/ttyTEST77");
        l->AddString("/dev/ttyTEST7");
    }
    // The last entry is the shorter name, as the list keeps the order of adding. The choice stores
    // the port's name and sets the flag that says a port is in use.
    platform::SimulateSelect(thp3, thp3->GetCount() - 1);
    EXPECT_EQ(g_thp3, 1);
    EXPECT_EQ(win->m_PortNames[CTransOps::kPortThp2 + 1], "/dev/ttyTEST7");
    platform::SimulateSelect(thp3, 0);
    EXPECT_EQ(g_thp3, 0) << "NONE clears the port's flag";
    EXPECT_EQ(win->m_PortNames[CTransOps::kPortThp2 + 1], "NONE");
    EXPECT_EQ(owner.changes, 2);

    platform::SimulateSelect(win->SecondPortList(), 0);
    EXPECT_EQ(win->m_PortNames[CTransOps::kPortSecond], "NONE");
    EXPECT_EQ(owner.changes, 2) << "the second radio's port sends no notice";

    win->SetK1elPortSelection("/dev/ttyTEST77");
    std::string chosen;
    k1el->GetText(k1el->GetCurSel(), chosen);
    EXPECT_EQ(chosen, "/dev/ttyTEST77");
    EXPECT_EQ(win->m_PortNames[CTransOps::kPortK1el], "/dev/ttyTEST77");
    win->SetK1elPortSelection("/dev/ttyTEST7");
    k1el->GetText(k1el->GetCurSel(), chosen);
    EXPECT_EQ(chosen, "/dev/ttyTEST7") << "the entry of that very name, not one that begins with it";
    const int entries = k1el->GetCount();
    // A name missing from the list is added as a new entry and selected, so the window does not
    // show some other port or none.
    win->SetK1elPortSelection("/dev/nothing");
    k1el->GetText(k1el->GetCurSel(), chosen);
    EXPECT_EQ(chosen, "/dev/nothing") << "a port the system does not list is shown as the one in use";
    EXPECT_EQ(k1el->GetCount(), entries + 1);
    EXPECT_EQ(win->m_PortNames[CTransOps::kPortK1el], "/dev/nothing");
    EXPECT_EQ(owner.changes, 2) << "setters send no notice";
}

// ---- Commands ----

TEST_F(Handlers, CpuResetAsksPerFamilyAndOnlyYesArmsIt) {
    // The first row has both flags set and expects the RX-400 text, so g_rx340 at 2 goes before
    // the Omni VII. With neither flag set the question is about the RX-331.
    const struct {
        int rx340, omni7;
        const char* start;
    } cases[] = {
        {2, 1, "This will completely reset the RX-400 CPU.  Do you want to reset the RX-400 CPU?"},
        {1, 0,
         "This will completely reset the RX-340 CPU, causing all memories in the RX-340 to be cleared.  "},
        {0, 0, "This will completely reset the RX-331 CPU.  Do you want to reset the RX-331 CPU?"},
        {0, 1,
         "This will completely reset the Omni VII.  Do you want to reset the Omni VII? If you do reset"},
    };
    for (const auto& c : cases) {
        g_rx340 = c.rx340;
        g_omni7 = c.omni7;
        Make();
        CBiStateButton* reset = TwoState("Reset", 1508);
        // The flag is cleared and a new script started for each answer, so exactly one box per
        // click is proved and an earlier Yes cannot pass for this one.
        for (int answer : {IDNO, IDYES}) {
            g_cpureset = 0;
            testsupport::MessageBoxScript boxes;
            boxes.answer(answer);
            Click(reset);
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].caption, "CPU Reset");
            // rfind with start position 0 can match only at the beginning, so this checks the
            // opening words and leaves the rest of the text free.
            EXPECT_EQ(boxes.shown()[0].text.rfind(c.start, 0), 0u) << boxes.shown()[0].text;
            EXPECT_EQ(g_cpureset, answer == IDYES ? 1 : 0);
        }
        // A Yes only sets g_cpureset; no command goes out from the button itself.
        EXPECT_TRUE(owner.commands.empty()) << "nothing is sent from the button";
        extra.clear();
    }
}

TEST_F(Handlers, MemoryClearAsksOnceWhilePending) {
    Make();
    CBiStateButton* clear = TwoState("Clear Memory", 5068);
    testsupport::MessageBoxScript boxes;
    // The answers are used in turn: the first click gets No and leaves everything off, the second
    // gets Yes and sets the pending value 2. The third click finds it pending and must not open
    // another box.
    boxes.answer(IDNO).answer(IDYES);
    Click(clear);
    EXPECT_EQ(g_tunerclear, 0);
    EXPECT_EQ(clear->GetBiState(), 0);
    Click(clear);
    EXPECT_EQ(g_tunerclear, 2);
    EXPECT_EQ(clear->GetBiState(), 1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].caption, "AT-200PC Mem Clear");
    EXPECT_EQ(
        boxes.shown()[1].text,
        "This will completely clear out the AT-200PC memories.\nThis takes about 14 seconds.\nDo you want "
        "to clear the AT-200PC memories?");
    Click(clear);
    EXPECT_EQ(boxes.shown().size(), 2u) << "a pending clear asks nothing";
    EXPECT_EQ(g_tunerclear, 2);
}

TEST_F(Handlers, RadioMenuTextGoesToTheMainWindowAndTheEditEmpties) {
    Trace();
    Make();
    CEdit* menu = Edit(1559, {"FT-9000 Menu"});
    std::string atCommand;
    // The text is copied while the command is being sent, which proves it was in place before the
    // main window was told. The edit is found empty afterwards.
    owner.onCommand = [&](int id) {
        if (id == 1558) atCommand = g_m9000menu;
    };
    Leave(menu, "0301;");
    EXPECT_EQ(atCommand, "0301;");
    EXPECT_EQ(Text(menu), "");
    EXPECT_TRUE(Traced("M9000Modify"));
    const std::string longText(300, '9');
    Leave(menu, longText);
    EXPECT_EQ(atCommand, longText.substr(0, 127)) << "the menu text is held to its 127 characters";
    EXPECT_EQ(owner.commands, (std::vector<int>{1558, 1558}));
}

TEST_F(Handlers, TciPortIsWrittenBetweenTheCloseAndTheOpenWithoutBlocking) {
    const struct {
        // Leading blanks and text after the number are passed over, so " 40003 kHz" is taken as
        // 40003. 1 and 65535 are the ends of the valid range.
        const char* typed;
        const char* written;
    } cases[] = {{"40002", "40002"}, {" 40003 kHz", "40003"}, {"1", "1"}, {"65535", "65535"}};
    for (const auto& c : cases) {
        Make();
        owner.commands.clear();
        std::vector<std::string> fileAt;
        // Reads the port from the file at each command. The first reading, at the close, must
        // still give the old port and the second, at the open, the new one.
        owner.onCommand = [&](int) {
            char value[32] = {};
            GetPrivateProfileStringA("OPERATING STATUS", "TCI PORT", "", value, sizeof value,
                                     dir.file("sockhub.ini").c_str());
            fileAt.push_back(value);
        };
        // Written afresh in each round so that the old port is 40001 again. The second key is
        // there to show that the handler replaces one entry and not the whole file.
        dir.write("sockhub.ini", "[OPERATING STATUS]\nTCI PORT=40001\nMAIN PC IP=127.0.0.1\n");
        Leave(win->FieldAs<CEdit>("TCI Port", 2712), c.typed);
        EXPECT_EQ(owner.commands, std::vector<int>{6407}) << "the window returns at once after the close";
        // The open waits on the clock: nothing more is sent at 499 or 500 ms, and 6408 follows by
        // 1000 ms.
        advance(499);
        EXPECT_EQ(owner.commands.size(), 1u);
        advance(1);
        EXPECT_EQ(owner.commands.size(), 1u);
        advance(500);
        EXPECT_EQ(owner.commands, (std::vector<int>{6407, 6408}));
        EXPECT_EQ(fileAt, (std::vector<std::string>{"40001", c.written})) << c.typed;
        EXPECT_NE(dir.read("sockhub.ini").find("MAIN PC IP=127.0.0.1"), std::string::npos);
        EXPECT_EQ(std::to_string(g_tciport), c.written);
        // The callback refers to `fileAt`, which ends with this round, so it must not stay set for
        // a later command.
        owner.onCommand = nullptr;
    }
}

TEST_F(Handlers, ATciPortTextThatIsNoPortLeavesTheLinkAndTheBridgeFileAlone) {
    Trace();
    g_tciport = 40001;
    Make();
    dir.write("sockhub.ini", "[OPERATING STATUS]\nTCI PORT=40001\nMAIN PC IP=127.0.0.1\n");
    const std::string before = dir.read("sockhub.ini");
    CEdit* edit = win->FieldAs<CEdit>("TCI Port", 2712);
    // Covers text, an empty edit, the values just outside 1 to 65535, and a number too large for
    // 32 bits.
    for (const char* typed : {"abc", "", "0", "-5", "65536", "70000", "99999999999"}) {
        owner.commands.clear();
        Leave(edit, typed);
        // Twice the time a real restart takes, so a delayed open or a late write to the file would
        // be noticed.
        advance(2000);
        EXPECT_TRUE(owner.commands.empty()) << typed;
        EXPECT_EQ(g_tciport, 40001) << typed;
        EXPECT_EQ(Text(edit), "40001") << "the port in use shows again: " << typed;
        EXPECT_EQ(dir.read("sockhub.ini"), before) << typed;
    }
    EXPECT_TRUE(Traced("TCI port text abc refused: not a port from 1 to 65535"));
}

TEST_F(Handlers, TheLinkOpensAgainOnceTheClosedBridgeHasEnded) {
    Trace();
    Make();
    dir.write("sockhub.ini", "[OPERATING STATUS]\nTCI PORT=40001\n");
    // A bridge that takes its time to end: a program of ours that runs until it is stopped.
    for (const bool ends : {true, false}) {
        // While this process lives, the link must not open. At 1000 ms, when the open would
        // otherwise come, and again at 4000 ms, the close is still the only command.
        g_sockhubpid = platform::StartProcess({"/bin/sleep", "60"});
        ASSERT_GT(g_sockhubpid, 0);
        owner.commands.clear();
        Leave(win->FieldAs<CEdit>("TCI Port", 2712), "40002");
        advance(1000);
        EXPECT_EQ(owner.commands, std::vector<int>{6407}) << "opened while the old bridge runs";
        advance(3000);
        EXPECT_EQ(owner.commands, std::vector<int>{6407});
        if (ends) {
            ::kill(static_cast<pid_t>(g_sockhubpid), SIGKILL);
            // The kill takes effect in real time, not on the test's clock, so the end is awaited
            // first. After that 100 ms on the clock are enough for the window to notice and open.
            ASSERT_TRUE(peers::PumpUntil([] { return !platform::ProcessAlive(g_sockhubpid); }));
            advance(100);
            EXPECT_EQ(owner.commands, (std::vector<int>{6407, 6408})) << "opened once the bridge has gone";
        } else {
            // One that never ends does not keep the link closed for good.
            advance(6000);
            // 10000 ms after the close the window is still waiting. It gives up before 11100 ms,
            // opens the link and traces the process id.
            EXPECT_EQ(owner.commands, std::vector<int>{6407});
            advance(1100);
            EXPECT_EQ(owner.commands, (std::vector<int>{6407, 6408}));
            EXPECT_TRUE(
                Traced(strprintf("sockhub %ld has not ended: the link opens again beside it", g_sockhubpid)));
            ::kill(static_cast<pid_t>(g_sockhubpid), SIGKILL);
        }
    }
}

TEST_F(Handlers, GetRadioAtStartMeansAStartOptionPerFamily) {
    // g_k2 at 100 picks the Flex option, g_omni7fp the Omni VII's, and neither the Jupiter's. The
    // last row has g_talvane set and expects the click to leave the Jupiter option at 0. A second
    // click returns to 0 in all rows.
    const struct {
        int k2, omni7fp, talvane;
        int* option;
        int expected;
    } cases[] = {{100, 0, 0, &g_flexstart, 1},
                 {0, 1, 0, &g_omni7start, 1},
                 {0, 0, 0, &g_jupstart, 1},
                 {0, 0, 1, &g_jupstart, 0}};
    for (const auto& c : cases) {
        g_k2 = c.k2;
        g_omni7fp = c.omni7fp;
        g_talvane = c.talvane;
        g_flexstart = g_omni7start = g_jupstart = 0;
        Make();
        CWnd* box = win->ControlByCaption("Get Radio at Start");
        Click(box);
        EXPECT_EQ(*c.option, c.expected) << c.k2 << c.omni7fp << c.talvane;
        Click(box);
        EXPECT_EQ(*c.option, 0);
    }
}

TEST_F(Handlers, SaveRxEqCopiesTheWorkingSetByMode) {
    Trace();
    Make();
    CBiStateButton* save = TwoState("Save RXEQ", 5205);
    // Mode '3' saves into the CW set, '1' and '2' into the SSB set. Mode '5' gives index 0, which
    // copies nothing.
    const struct {
        char mode;
        int index;
    } cases[] = {{'3', 1}, {'1', 2}, {'2', 2}, {'5', 0}};
    for (const auto& c : cases) {
        for (int i = 0; i < 8; ++i) {
            // The mode's character code makes the numbers differ from mode to mode: '3' is 51, so
            // its bands hold 510 to 517. The two saved sets start at -1, which shows afterwards
            // whether a set was written or left alone.
            g_f6krxeq[i] = 10 * c.mode + i;
            g_f6krxeqcw[i] = g_f6krxeqssb[i] = -1;
        }
        g_mode = c.mode;
        Click(save);
        EXPECT_TRUE(Traced("SaveRXEQ index " + std::to_string(c.index))) << c.mode;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(g_f6krxeqcw[i], c.index == 1 ? g_f6krxeq[i] : -1);
            EXPECT_EQ(g_f6krxeqssb[i], c.index == 2 ? g_f6krxeq[i] : -1);
        }
    }
    EXPECT_TRUE(owner.commands.empty());
}

TEST_F(Handlers, TransmitAntennaButtonsAllGoOffWithTen) {
    // `n` is the button to keep, counted from 1, and 10 keeps none. Without a switch buttons 7 and
    // 8 are left as they are; with one, all but the kept button go off.
    const struct {
        int vexa, antswitch, adr2200, n;
        std::vector<int> left;  // buttons (1 to 9) still checked
    } cases[] = {
        {0, 0, 0, 10, {7, 8}},    // no switch (an LDG1000 file): 7 and 8 take no part
        {0, 1, 1, 10, {}},        // an ADR2200: all eight
        {0, 1, 1, 3, {3}},        // button 3 kept
        {1, 0, 0, 9, {7, 8, 9}},  // "Auto" kept
        {1, 1, 0, 10, {}},
    };
    for (const auto& c : cases) {
        Trace();
        g_vexa = c.vexa;
        g_antswitch = c.antswitch;
        g_adr2200 = c.adr2200;
        g_antmanual = 0;
        Make();
        static const char* const band[] = {"1.8", "3.5", "3.8", "7", "10.1", "LP", "X", "6M", "Auto"};
        static const char* const ant[] = {"Ant 1", "Ant 2", "Ant 3", "Ant 4", "Ant 5",
                                          "Ant 6", "Ant 7", "Ant 8", "Auto"};
        std::vector<CButton*> buttons;
        for (int k = 0; k < 9; ++k) {
            // "Auto" has id 588 in both layouts. The band buttons run from 580 to 587, but Ant 6,
            // Ant 7 and Ant 8 share 585 and can be told apart only by caption.
            const int id = k == 8 ? 588 : c.vexa || k < 6 ? 580 + k : 585;
            buttons.push_back(Check(c.vexa ? band[k] : ant[k], id));
            buttons.back()->SetCheck(BST_CHECKED);
        }
        win->SelectTxAntOffBox(c.n);
        for (int k = 0; k < 9; ++k) {
            const bool left = std::find(c.left.begin(), c.left.end(), k + 1) != c.left.end();
            EXPECT_EQ(buttons[k]->GetCheck(), left ? 1 : 0) << "case n " << c.n << " button " << k + 1;
        }
        EXPECT_EQ(g_antmanual, 1);
        // This line is traced when "Auto" is switched off, so it is missing only for the case that
        // keeps button 9. That check needs a log of this case alone, hence the closing and
        // reopening in each round.
        EXPECT_EQ(Traced("txantoff false 9"), c.n != 9);
        extra.clear();
        CloseTraceLog();
    }
}

TEST_F(Handlers, SwlAndFt8PresetsFillTheRowsAndTheBandTable) {
    Make();
    const std::string heading = "Caption     Lower Limit         Upper Limit";
    std::vector<CEdit*> rows;
    if (!win->FieldAs<CEdit>(heading, 2405)) Label(heading.c_str(), {heading});
    // Eleven rows of three cells (name, low, high) all stand under the one heading and id, so a
    // cell is found by its running number: row 4 has cells 12, 13 and 14.
    for (int n = 0; n < 33; ++n) {
        CEdit* real = win->FieldAs<CEdit>(heading, 2405, n);
        rows.push_back(real ? real : Edit(2405, {heading}));
    }
    CEdit* column = Edit(2405, {"Column Name"});
    CButton* ft8 = Check("FT8 Values", 2707);
    CButton* swl = Check("SWL Values", 2708);
    swl->SetCheck(BST_CHECKED);
    // Cell 30 is the name in the last row. The presets fill rows 0 to 9 and must leave this one as
    // it is.
    rows[30]->SetWindowText("M W");

    Click(ft8);
    EXPECT_EQ(ft8->GetCheck(), 1);
    EXPECT_EQ(swl->GetCheck(), 0);
    EXPECT_EQ(g_swlbandset, 1);
    const struct {
        int row;
        const char* name;
        double low, high;
    } ft8rows[] = {{0, "160", 1.839, 1.849},
                   {4, "20", 14.073, 14.095},
                   {8, "10", 28.073, 28.095},
                   {9, "6", 50.275, 50.37}};
    for (const auto& r : ft8rows) {
        EXPECT_EQ(Text(rows[3 * r.row]), r.name);
        EXPECT_EQ(g_bccaptions[r.row], r.name);
        // A preset's row `r` also goes into band table entry 20 + r, so the 20-metre row, number
        // 4, sets entry 24. The cells show the same limits with six decimals, such as "14.073000".
        EXPECT_DOUBLE_EQ(g_bandstack[20 + r.row].low, r.low);
        EXPECT_DOUBLE_EQ(g_bandstack[20 + r.row].high, r.high);
        EXPECT_EQ(Text(rows[3 * r.row + 1]), std::to_string(r.low));  // "%f"
        EXPECT_EQ(Text(rows[3 * r.row + 2]), std::to_string(r.high));
    }
    EXPECT_EQ(Text(rows[30]), "M W") << "the medium-wave row stays";
    EXPECT_EQ(Text(column), "FT8");
    EXPECT_EQ(g_bccaptions[11], "FT8");

    Click(swl);
    EXPECT_EQ(swl->GetCheck(), 1);
    EXPECT_EQ(ft8->GetCheck(), 0);
    EXPECT_EQ(g_swlbandset, 0);
    const char* swlNames[] = {"60", "49", "41", "31", "25", "22", "19", "16", "13", "11"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Text(rows[3 * k]), swlNames[k]) << "row " << k;
    // Entries 28 and 29 belong to rows 8 and 9, named "13" and "11". Checking them shows that the
    // second preset replaced the limits and not just the names.
    EXPECT_DOUBLE_EQ(g_bandstack[28].low, 21.455);
    EXPECT_DOUBLE_EQ(g_bandstack[29].high, 26.1);
    EXPECT_EQ(Text(column), "SWL");
    EXPECT_EQ(owner.changes, 0);
}

using HandlersOnTheMainWindow = MainWindowTest;

TEST_F(HandlersOnTheMainWindow, Ft8PresetRelabelsTheFrontPanelsSwlButtons) {
    Open();
    ASSERT_TRUE(g_transops && g_swlpanel);
    // The set is chosen before the load because no box is clicked here: LoadSwlBandSet takes its
    // choice from this global.
    g_swlbandset = 1;
    g_transops->LoadSwlBandSet();
    const char* names[] = {"160", "80", "40", "30", "20", "17", "15", "12", "10", "6"};
    for (int k = 0; k < 10; ++k) {
        // The panel's button ids run on from 40132 in the order of the preset's rows, so button k
        // carries the name of row k.
        CWnd* button = g_swlpanel->GetDlgItem(40132 + k);
        ASSERT_NE(button, nullptr) << k;
        EXPECT_EQ(button->GetWindowTextString(), names[k]);
    }
    EXPECT_EQ(g_swlpanel->GetDlgItem(IDC_SWL_LABEL)->GetWindowTextString(), "FT8");
}

TEST_F(Handlers, NewRemoteDataSendTheOmniViiSessionBackToItsFirstStage) {
    g_omni7 = 2;
    g_radioserver = 1;
    Make();
    // A link already past its first stage with its flag set, so that falling back to stage 1 and a
    // cleared flag can be seen.
    g_omnilinkstate = 3;
    g_ripok = 1;
    win->SetTextOf("Radio IP", "127.0.1.1", 2593);
    Leave(win->FieldAs<CEdit>("Port", 2593), "49153");
    EXPECT_EQ(g_radioip, "127.0.1.1") << "the Omni VII's own address setting";
    EXPECT_EQ(g_port, 49153);
    // The refused 0 must leave the port from the entry before, and the next entry sends valid data
    // again before the link's state is checked.
    Leave(win->FieldAs<CEdit>("Port", 2593), "0");
    EXPECT_EQ(g_port, 49153) << "port 0 reaches no one";
    Leave(win->FieldAs<CEdit>("Port", 2593), "49153");
    EXPECT_EQ(g_omnilinkstate, 1);
    EXPECT_EQ(g_ripok, 0);
    // The stage is 1 by now. With the flag raised again, the same entry must not clear it, so the
    // reset happens only from a later stage.
    g_ripok = 1;
    Leave(win->FieldAs<CEdit>("Port", 2593), "49153");
    EXPECT_EQ(g_ripok, 1) << "a session still in its first stage is left alone";
}
