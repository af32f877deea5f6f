// The CW keyer, keyboard and station ID in the whole program under the manual clock: a simulated K3 on one
// pseudo-terminal and a simulated WinKeyer on another, both reached through the program's serial code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "peers/pty_logger.h"
#include "peers/pty_rx340.h"
#include "peers/pty_winkeyer.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/input_sim.h"
#include "platform/serial.h"
#include "platform/winuser.h"
#include "radio/reply/radio_reply.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"
#include "support/ui_script.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s += static_cast<char>(x);
    return s;
}

// The last set command (letters then a digit) of the kind in the bytes a radio received.
std::string LastSet(const std::string& raw, const std::string& letters) {
    std::string last;
    for (size_t at = raw.find(letters); at != std::string::npos; at = raw.find(letters, at + 1)) {
        const size_t end = raw.find(';', at);
        if (end != std::string::npos && at + 2 < raw.size() && raw[at + 2] >= '0' && raw[at + 2] <= '9')
            last = raw.substr(at, end - at + 1);
    }
    return last;
}

class CwStation : public RadioRoadTest {
  protected:
    // The K3 (model list entry 9) with the keyer on its own port when keyerPath is given.
    // The radio is in CW (its "MD" digit 3), where the keyboard sends, unless radioMode says otherwise.
    // iface lines follow the radio's port in the INTERFACE section (and may open further sections).
    void Start(const std::string& keyerPath, const std::string& extra = "", int radioMode = 3,
               const std::string& iface = "") {
        std::string ops = "CALLSIGN=N0CALL\nCWID POWER=20\nWORD SEND=1\n" + extra;
        if (!keyerPath.empty()) ops += "K1EL KEYER=1\n";
        std::string ini =
            "[OPERATING STATUS]\nKENWOOD=9\n" + ops + "[INTERFACE]\nCOMPORT=" + radio.path() + "\n";
        if (!keyerPath.empty()) ini += "K1EL COMPORT=" + keyerPath + "\n";
        ini += iface;
        radio_ = &radio;
        radio.SetMode(radioMode);
        Open(ini);
        RunBoth(3000);
    }
    void RunBoth(int ms) {
        RunAlso(ms, [this] { keyer.Pump(); });
        keyer.Pump(5);
    }
    void OpenKeyboard() {
        g_mode = MODE_CW;
        g_keyerstate = 0;
        g_mainwin->ShowModePanels();
        ASSERT_EQ(g_keyerstate, 1);
        g_keying = 1;
    }
    static void Type(const std::string& text) {
        for (unsigned char c : text) CwKeyboardChar(c);
    }
    bool HasCommand(const std::string& cmd) const {
        const auto& c = keyer.Commands();
        return std::find(c.begin(), c.end(), cmd) != c.end();
    }
    void RunRx(int ms) {
        RunAlso(ms, [this] { rx.Pump(); });
        rx.Pump();
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyWinKeyer keyer;
    peers::PtyRx340 rx;
};

TEST_F(CwStation, KeyerLinkOpensAndPushesTheSettings) {
    ASSERT_TRUE(keyer.ok());
    Start(keyer.path());
    ASSERT_TRUE(keyer.HostOpen());
    EXPECT_EQ(g_k1elstate, 2);
    EXPECT_EQ(g_k1elversion, 31);
    const auto& c = keyer.Commands();
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[0], Bytes({0x00, 0x02}));
    EXPECT_EQ(c[1], Bytes({0x00, 0x0B}));
    // mode 0x44, pot speed, sidetone 0x86, weight 50, no lead or tail, lowest speed "KEYER CW" + 10, range
    // 15, Farnsworth 10, switch point 50, ratio 50, pins PTT and key out 1 (0x0D), pot range 15
    EXPECT_EQ(c[2], Bytes({0x0F, 0x44, 0, 0x86, 0x32, 0, 0, 17, 15, 0, 0, 10, 50, 0x32, 0x0D, 0x0F}));
    for (const auto& cmd : {Bytes({0x05, 17, 0x0F, 0xFF}), Bytes({0x02, 0}), Bytes({0x04, 0, 0}),
                            Bytes({0x10, 0}), Bytes({0x03, 50}), Bytes({0x11, 0}), Bytes({0x17, 50}),
                            Bytes({0x07}), Bytes({0x0E, 0x44}), Bytes({0x09, 0x0C})})
        EXPECT_TRUE(HasCommand(cmd)) << "missing command " << static_cast<int>(cmd[0]);
    // Lead and tail both 0 take the PTT bit out of the pins again.
    EXPECT_EQ(c.back(), Bytes({0x09, 0x0C}));
    // The pot answered 0x85: the lowest speed plus 5.
    EXPECT_EQ(g_keyerspeed, 5);
    EXPECT_EQ(g_keyerwpm, 22);
}

// A keyer port that could not be opened at start is told once; when the keyer's retry opens it later, the
// notice goes.
TEST_F(CwStation, TheKeyerPortsErrorNoticeGoesWhenTheRetryOpensIt) {
    ASSERT_TRUE(keyer.ok());
    const std::string later = dir.file("keyer-later");
    Start(later);
    bool told = false;
    for (const auto& n : platform::OpenNotices()) told |= n.text.find("K1EL") != std::string::npos;
    ASSERT_TRUE(told);
    std::filesystem::create_symlink(keyer.path(), later);
    for (int t = 0; t < 20000 && !keyer.HostOpen(); t += 500) RunBoth(500);
    ASSERT_TRUE(keyer.HostOpen());
    RunBoth(500);
    for (const auto& n : platform::OpenNotices()) EXPECT_EQ(n.text.find("K1EL"), std::string::npos) << n.text;
}

// The keyer's answer to the host-open names its version; Help > About shows it on its keyer line, and
// the second receiver's line stays empty with no receiver reporting.
TEST_F(CwStation, TheAboutBoxShowsTheVersionTheKeyerReported) {
    ASSERT_TRUE(keyer.ok());  // a keyer of version 31
    Start(keyer.path());
    ASSERT_TRUE(keyer.HostOpen());
    std::string keyerLine = "unread", rx2Line = "unread";
    {
        testsupport::DialogScript about([&](CDialog& d) {
            d.GetDlgItemText(3246, keyerLine);
            d.GetDlgItemText(3245, rx2Line);
            d.EndDialog(IDOK);
        });
        g_mainwin->SendMessage(WM_COMMAND, 511, 0);
        EXPECT_EQ(about.runs(), 1);
    }
    EXPECT_EQ(keyerLine, "K1EL VERSION 31");
    EXPECT_EQ(rx2Line, "");
}

// The keyer's commands one at a time, each with a value of its own so that no two could be mistaken for
// each other: what the keyer gets on its wire for each operation.
TEST_F(CwStation, EachKeyerCommandSendsItsBytes) {
    ASSERT_TRUE(keyer.ok());
    Start(keyer.path());
    ASSERT_EQ(g_k1elstate, 2);
    ASSERT_EQ(g_k1elversion, 31);
    g_keyercw = 12;
    g_k1elweight = 55;
    g_k1ellead = 3;
    g_k1eltail = 7;
    g_k1el1st = 9;
    g_k1elkeycomp = 11;
    g_k1elditdah = 45;
    g_keyerspeed = 4;
    g_k1elptt = 1;
    g_k1elkeyout = 2;
    g_k1eldahpriority = 0;
    g_iambica = 1;
    g_reversepaddle = 1;
    g_autospace = 0;
    g_contestspace = 0;
    const struct {
        const char* name;
        void (*op)();
        std::string bytes;
    } rows[] = {
        // mode: paddle and serial echo 0x44, iambic A 1 << 4, reverse paddle 0x08; pins: key out 2 (0x08),
        // worked out here from the settings as they are now
        {"pins and mode", SetupK1ELPins, Bytes({0x0E, 0x44 | 0x10 | 0x08, 0x09, 0x08})},
        {"speed 23", [] { SetK1ELSpeed(23); }, Bytes({0x02, 23})},
        {"speed 0: the pot rules", [] { SetK1ELSpeed(0); }, Bytes({0x02, 0})},
        {"speed 0 without a pot",
         [] {
             g_nospeedpot = 1;
             SetK1ELSpeed(0);
             g_nospeedpot = 0;
         },
         Bytes({0x02, 4 + 12 + 10})},
        {"speed pot set-up", SetupK1ELSpeedPot, Bytes({0x05, 12 + 10, 0x0F, 0xFF})},
        {"speed pot query", QueryK1ELSpeedPot, Bytes({0x07})},
        {"weight", SetK1ELWeight, Bytes({0x03, 55})},
        // a lead or tail adds the PTT bit to those pins
        {"PTT lead", SetK1ELPttLead, Bytes({0x04, 3, 7, 0x09, 0x08 | 0x01})},
        {"PTT tail", SetK1ELPttTail, Bytes({0x04, 3, 7, 0x09, 0x08 | 0x01})},
        {"first extension", SetK1ELFirstExt, Bytes({0x10, 9})},
        {"key compensation", SetK1ELKeyComp, Bytes({0x11, 11})},
        {"dit/dah ratio", SetK1ELRatio, Bytes({0x17, 45})},
        {"Escape on the CW keyboard", [] { CwKeyboardChar(27); }, Bytes({0x0A})},
    };
    for (const auto& r : rows) {
        keyer.Pump(20);
        keyer.Clear();
        r.op();
        keyer.Pump(50);
        EXPECT_EQ(keyer.Raw(), r.bytes) << r.name;
    }
    // Lead and tail both 0 take the PTT bit out again.
    g_k1ellead = 0;
    g_k1eltail = 0;
    keyer.Clear();
    SetK1ELPttLead();
    keyer.Pump(50);
    EXPECT_EQ(keyer.Raw(), Bytes({0x04, 0, 0, 0x09, 0x08}));
    // With the link not running only the speed goes out.
    g_k1elstate = 1;
    keyer.Clear();
    SetK1ELWeight();
    SetK1ELRatio();
    QueryK1ELSpeedPot();
    SetK1ELSpeed(30);
    keyer.Pump(50);
    EXPECT_EQ(keyer.Raw(), Bytes({0x02, 30}));
    g_k1elstate = 2;
}

TEST_F(CwStation, TheTx500IsToldItsBandFrequencyAndTheKeyerKeysItThere) {
    ASSERT_TRUE(keyer.ok());
    peers::PtyLogger tx500, logger;
    ASSERT_TRUE(tx500.ok());
    ASSERT_TRUE(logger.ok());
    Start(keyer.path(), "THP=1\nTHP LOG=1\n", 3,
          "THP COMPORT=" + logger.path() + "\nTX500 COMPORT=" + tx500.path() + "\n[PREFERENCE]\nVEXA=1\n");
    ASSERT_EQ(g_k1elstate, 2);
    ASSERT_NE(TX500idCommDev, INVALID_HANDLE_VALUE);
    keyer.Clear();
    tx500.Collect(50);
    tx500.Clear();

    // The radio is tuned to the TX500's band.
    radio.SetFrequencyA(475500);
    RunBoth(1500);
    tx500.Collect(200);
    EXPECT_EQ(tx500.Raw(), "=F475500\r");
    keyer.Pump(50);
    EXPECT_TRUE(HasCommand(Bytes({0x09, 0x0C}))) << "key output 0 on the TX500's band";
    tx500.Clear();
    keyer.Clear();

    radio.SetFrequencyA(7020000);
    RunBoth(1500);
    keyer.Pump(50);
    EXPECT_TRUE(HasCommand(Bytes({0x09, 0x04}))) << "key output 1 elsewhere";
    EXPECT_EQ(g_k1elkeyout, 0) << "the setting itself is left as it was";
    tx500.Collect(50);
    EXPECT_EQ(tx500.Raw(), "") << "the TX500 hears nothing outside its band";
    keyer.Clear();
    radio.SetFrequencyA(7030000);
    RunBoth(1500);
    keyer.Pump(50);
    EXPECT_TRUE(keyer.Commands().empty()) << "no new pin set-up while the band stays";
}

// A station with the Vexa band switching and a logging program but no TX500 in its settings: the radio
// going through the 472 kHz band and back never moves the keyer's key output.
TEST_F(CwStation, WithoutATx500TheKeyerKeepsItsKeyOutputOnEveryBand) {
    ASSERT_TRUE(keyer.ok());
    peers::PtyLogger logger;
    ASSERT_TRUE(logger.ok());
    Start(keyer.path(), "THP=1\nTHP LOG=1\n", 3,
          "THP COMPORT=" + logger.path() + "\n[PREFERENCE]\nVEXA=1\n");
    ASSERT_EQ(g_k1elstate, 2);
    keyer.Clear();
    logger.Clear();
    for (std::int64_t hz : {475500, 7020000, 475600}) {
        radio.SetFrequencyA(hz);
        RunBoth(1500);
    }
    logger.Collect(100);
    EXPECT_NE(logger.Raw().find("FA00000475500;"), std::string::npos) << "the logging program heard the band";
    for (const auto& c : keyer.Commands()) EXPECT_NE(c[0], 0x09) << "a pin set-up moved the key output";
}

TEST_F(CwStation, AnOldKeyerIsNotSentTheNewerCommands) {
    peers::PtyWinKeyer old(10);
    ASSERT_TRUE(old.ok());
    Start(old.path());
    old.Pump(20);
    EXPECT_TRUE(old.HostOpen());
    EXPECT_EQ(g_k1elversion, 0);
    for (const auto& c : old.Commands()) {
        EXPECT_NE(c, Bytes({0x00, 0x0B}));
        EXPECT_NE(c[0], 0x09) << "no pin command to an old keyer";
        if (c[0] == 0x0F) {
            EXPECT_EQ(static_cast<unsigned char>(c[3]), 0x06) << "sidetone";
        }
    }
}

TEST_F(CwStation, ThePotIsIgnoredWithNoSpeedPot) {
    Start(keyer.path(), "NO SPEED POT=1\n");
    const int before = g_keyerspeed;
    keyer.Inject(Bytes({0x8C}));
    RunBoth(50);
    EXPECT_EQ(g_keyerspeed, before);
    g_nospeedpot = 0;
    keyer.Inject(Bytes({0x8C}));
    RunBoth(50);
    EXPECT_EQ(g_keyerspeed, 12);
}

// The pot byte's low six bits are the speed above the lowest: 0xA5 is 37 above "KEYER CW" + 10.
TEST_F(CwStation, ThePotsSixBitsSetTheSpeedShownAndSentToTheRadio) {
    Start(keyer.path(), "KEYER CW=3\n");
    Forget();
    keyer.Inject(Bytes({0xA5}));
    RunBoth(200);
    EXPECT_EQ(g_swlpanel->KeyerSpeedLabel()->GetWindowTextString(), "50");
    EXPECT_EQ(LastSet(radio.RawReceived(), "KS"), "KS050;");
}

TEST_F(CwStation, TypedTextReachesTheKeyerInCapitalsAndWaitsForItsEchoes) {
    Start(keyer.path());
    OpenKeyboard();
    keyer.Clear();
    keyer.SetEcho(false);
    Type("cq test ");
    RunBoth(200);
    EXPECT_EQ(keyer.Text(), "CQ T") << "three pending characters are allowed ahead of the echoes";
    keyer.Inject("C");
    RunBoth(200);
    EXPECT_EQ(keyer.Text(), "CQ TE");
    keyer.SetEcho(true);
    keyer.Inject("Q TE");
    RunBoth(500);
    EXPECT_EQ(keyer.Text(), "CQ TEST ");
    keyer.Clear();
    Type("<| ");
    RunBoth(300);
    EXPECT_EQ(keyer.Text(), ";| ") << "'<' goes to the keyer as ';'";
    RunBoth(50);
    EXPECT_EQ(g_k1elpending, 0);
}

TEST_F(CwStation, BreakInEmptiesTheRingAndThePaddleTextIsEchoed) {
    Start(keyer.path());
    OpenKeyboard();
    keyer.SetEcho(false);
    Type("this is a long text ");
    RunBoth(100);
    ASSERT_GT(CwPendingCount(), 0);
    keyer.Inject(Bytes({0xC2}));
    RunBoth(50);
    EXPECT_EQ(CwPendingCount(), 0);
    EXPECT_EQ(g_k1elpending, 0);
    EXPECT_EQ(g_k1elbreakin, 1);
    keyer.Inject("TEST");
    RunBoth(50);
    EXPECT_EQ(g_k1elecho, "test");
    keyer.Inject(Bytes({0xC0}));
    RunBoth(50);
    EXPECT_EQ(g_k1elbreakin, 0);
}

TEST_F(CwStation, AnEchoWithNothingLeftToSendOnlyCountsDown) {
    Start(keyer.path());
    ASSERT_EQ(g_k1elstate, 2);
    ASSERT_EQ(CwPendingCount(), 0);
    // The sender's hold ends the wait for echoes only where it would have sent on; here nothing is queued.
    const int hold = k1elrepeat;
    k1elrepeat = 1;
    g_k1elpending = 3;
    const BYTE echo[1] = {'E'};
    ProcessK1ELBytes(echo, 1);
    EXPECT_EQ(g_k1elpending, 2);
    k1elrepeat = hold;
}

// A new base speed from the settings window's keyer-speed slider sets the keyer's pot range up again from it.
TEST_F(CwStation, TheSettingsWindowsKeyerSpeedReachesTheKeyersPotRange) {
    ASSERT_TRUE(keyer.ok());
    Start(keyer.path());
    ASSERT_EQ(g_k1elstate, 2);
    CSlider* speed = g_transops->FieldAs<CSlider>("Key\r\nSpd", 2388);
    ASSERT_NE(speed, nullptr);
    const int base = speed->GetPos() == 20 ? 21 : 20;
    speed->SetPos(base);
    speed->NotifyOwner();
    keyer.Pump(5);
    const size_t before = keyer.Commands().size();
    g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
    RunBoth(static_cast<int>(g_swltime) + 200);
    const auto& c = keyer.Commands();
    const std::string expected = Bytes({0x05, base + 10, 0x0F, 0xFF});
    EXPECT_NE(std::find(c.begin() + static_cast<std::ptrdiff_t>(before), c.end(), expected), c.end());
}

TEST_F(CwStation, TheKeyerTimingShowsTheWeightsInTheSettingsWindow) {
    Start("");
    ASSERT_TRUE(g_transops && g_transops->GetSafeHwnd());
    auto label = [](const char* key) {
        CStatic* l = g_transops->ValueLabelOf(g_transops->Field(key, 2393));
        if (!l) l = g_transops->ValueLabelOf(g_transops->Field(key, 2480));
        return l ? l->GetWindowTextString() : std::string("(none)");
    };
    g_keyerweight = 110;
    g_keyerditweight = 95;
    g_keyerspcweight = 12;
    kstats(20, 110);
    EXPECT_EQ(label("KEYER WEIGHT"), "1.10");
    EXPECT_EQ(label("KEYER DIT WEIGHT"), "0.95");
    EXPECT_EQ(label("KEYER SPC WEIGHT"), "1.20");
}

TEST_F(CwStation, EscapeClearsTheKeyersBuffer) {
    Start(keyer.path());
    OpenKeyboard();
    keyer.Clear();
    CwKeyboardChar(27);
    RunBoth(20);
    EXPECT_TRUE(HasCommand(Bytes({0x0A})));
}

TEST_F(CwStation, TypedTextReachesTheK3AsCwTextCommands) {
    Start("");
    OpenKeyboard();
    Type("Cq de k ");
    RunBoth(4000);
    EXPECT_EQ(radio.CwText(), "cq de k ");
    EXPECT_NE(radio.RawReceived().find("KY q;"), std::string::npos);
    EXPECT_EQ(CwPendingCount(), 0);
}

// A memory ending in the macro %2 sends its text again two seconds after it went out, until Escape.
TEST_F(CwStation, ARepeatingMemoryWaitsItsSecondsBeforeSendingAgain) {
    Start("", "MEMORY1=e%2\n");
    OpenKeyboard();
    platform::SimulateKey(g_mainwin, VK_F1);
    RunBoth(500);
    ASSERT_EQ(radio.CwText(), "e");
    RunBoth(1200);
    EXPECT_EQ(radio.CwText(), "e") << "still waiting out the two seconds";
    RunBoth(1000);
    EXPECT_EQ(radio.CwText(), "ee");
    CwKeyboardChar(27);
    RunBoth(3000);
    const std::string after = radio.CwText();
    EXPECT_EQ(std::count(after.begin(), after.end(), 'e'), 2) << "Escape ends the repeat: " << after;
}

// The operator rewrites the first memory on the CW panel and leaves the edit: F1 then sends the new text.
TEST_F(CwStation, TheFirstMemoryRewrittenOnThePanelIsWhatF1Sends) {
    Start("", "MEMORY1=e\n");
    OpenKeyboard();
    auto* edit = dynamic_cast<CEdit*>(g_cwpanel->GetDlgItem(5075));
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetSel(0, -1);
    platform::SimulateTyping(edit, "t");
    g_mainwin->SetFocus();
    RunBoth(1000);
    platform::SimulateKey(g_mainwin, VK_F1);
    RunBoth(1000);
    // The word ends in a blank of its own; the old text goes out nowhere.
    const std::string sent = radio.CwText();
    EXPECT_EQ(sent.substr(0, 1), "t") << sent;
    EXPECT_EQ(sent.find('e'), std::string::npos) << sent;
}

TEST_F(CwStation, TheK3IsPacedByTheMorseTiming) {
    Start("");
    OpenKeyboard();
    g_wordsend = 0;
    // Unit 1140 / 20 = 57 ms: the first 'e' goes after one key-up unit, the second after the dit, its
    // key-up unit and the character gap of two units: 228 ms later.
    kstats(20, 100);
    Type("ee");
    RunBoth(80);
    EXPECT_EQ(radio.CwText(), "e");
    RunBoth(150);
    EXPECT_EQ(radio.CwText(), "e") << "the second character waits for dit, space and gap";
    RunBoth(100);
    EXPECT_EQ(radio.CwText(), "ee");
}

// The CW panel's pending-text line while typed text goes out to the K3, line after line as it changes:
// a '#' mark for each character started, kept while two or more characters still wait.
class CwPendingLine : public CwStation {
  protected:
    // Types text on the keyboard and runs until the ring is sent; the lines the text area showed.
    std::vector<std::string> TypeAndWatch(const std::string& text) {
        std::vector<std::string> lines;
        CWnd* area = g_cwpanel ? g_cwpanel->GetDlgItem(kCwTextArea) : nullptr;
        EXPECT_NE(area, nullptr);
        if (!area) return lines;
        auto note = [&] {
            const std::string now = area->GetWindowTextString();
            if (lines.empty() || lines.back() != now) lines.push_back(now);
        };
        for (char c : text) {
            platform::SimulateKey(g_mainwin, c == ' ' ? VK_SPACE : static_cast<UINT>(std::toupper(c)));
            note();
        }
        for (int ms = 0; ms < 30000 && !(lines.back().empty() && ms > 0); ms += 2) {
            RunBoth(2);
            note();
        }
        return lines;
    }
};

TEST_F(CwPendingLine, MarksStayWhileTwoCharactersWait) {
    Start("");
    OpenKeyboard();
    EXPECT_EQ(TypeAndWatch("eeetu "),
              (std::vector<std::string>{"e", "ee", "eee", "eeet", "eeetu", "eeetu ", "#eetu ", "##etu ",
                                        "###tu ", "####u ", " ", ""}));
    EXPECT_EQ(radio.CwText(), "eeetu ");
}

// The line never grows past 400 characters, marks included; more than 35 marks start the count anew.
TEST_F(CwPendingLine, HoldsTheNewest400AndAtMost35Marks) {
    Start("");
    OpenKeyboard();
    const auto lines = TypeAndWatch(std::string(30, 'e') + std::string(449, 'b') + " ");
    auto marks = [](const std::string& l) { return l.find_first_not_of('#'); };
    auto with = [&](size_t n) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (marks(lines[i]) == n) return i;
        return lines.size();
    };
    const size_t at30 = with(30);
    ASSERT_LT(at30, lines.size());
    EXPECT_EQ(lines[at30].size(), 400u) << "the marks never push the line past 400";
    EXPECT_EQ(lines[at30].substr(0, 31), std::string(30, '#') + "b");
    const size_t at35 = with(35);
    ASSERT_LT(at35 + 1, lines.size());
    EXPECT_EQ(lines[at35].substr(0, 36), std::string(35, '#') + "b") << "35 marks are still shown";
    EXPECT_EQ(lines[at35 + 1].find('#'), std::string::npos) << "more than 35 marks start anew";
    EXPECT_EQ(lines[at35 + 1].size(), 400u) << "still more than 400 wait";
}

TEST_F(CwStation, CwIdOnTheK3SendsTheCallAndRestoresTheRadio) {
    Start("");
    g_mode = MODE_USB;
    g_power = 100;
    SetTxPower(g_power);
    kstats(g_keyerwpm, g_keyerweight);
    RunBoth(100);
    const std::string raw0 = radio.RawReceived();
    const std::string powercmd = LastSet(raw0, "PC");
    ASSERT_FALSE(powercmd.empty());
    const double freq0 = radio_freq;
    const int spc0 = g_spc, dit0 = g_dit, dah0 = g_dah, bspc0 = g_bspc;
    radio.ClearReceived();
    g_keying = 1;
    g_txsinceid = 1;
    SendCwId();
    EXPECT_EQ(g_cwsendstate, 1);
    RunBoth(100);
    EXPECT_NE(radio.RawReceived().find("MD3;"), std::string::npos) << "the radio goes to CW";
    RunBoth(12000);
    EXPECT_EQ(radio.CwText(), "de n0call ");
    EXPECT_EQ(g_cwsendstate, 0);
    EXPECT_EQ(g_keyerstate, 0);
    EXPECT_EQ(g_power, 100);
    EXPECT_EQ(g_cwidpower, 20);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_NEAR(radio_freq, freq0, 1e-9);

    EXPECT_EQ(radio.FrequencyA(), Hz(freq0));
    EXPECT_EQ(g_spc, spc0);
    EXPECT_EQ(g_dit, dit0);
    EXPECT_EQ(g_dah, dah0);
    EXPECT_EQ(g_bspc, bspc0);
    EXPECT_EQ(g_k1elmaxpending, 3);
    EXPECT_EQ(g_txsinceid, 0);
    const std::string raw = radio.RawReceived();
    EXPECT_EQ(LastSet(raw, "MD"), "MD2;") << "back to USB last";
    EXPECT_EQ(LastSet(raw, "PC"), powercmd) << "the power last sent is the operator's";
    // The K3 takes its filter afresh: another filter first, then the operator's, then a TX/RX pair.
    const size_t pair = raw.find("TX;RX;");
    ASSERT_NE(pair, std::string::npos) << raw;
    ASSERT_GE(pair, 14u) << raw;
    const std::string first = raw.substr(pair - 14, 7), second = raw.substr(pair - 7, 7);
    EXPECT_EQ(first.substr(0, 2), "FW") << raw;
    EXPECT_EQ(second.substr(0, 2), "FW") << raw;
    EXPECT_NE(first, second);
}

// The ID button's right click asks for the ID now: it goes out while the radio is in side band and is
// dropped in any other mode.
struct IdNowCase {
    const char* name;
    int radioMode;  // the K3's "MD" digit
    const char* sent;
};
void PrintTo(const IdNowCase& c, std::ostream* o) { *o << c.name; }

class CwIdNow : public CwStation, public ::testing::WithParamInterface<IdNowCase> {};

TEST_P(CwIdNow, TheIdButtonsRightClickSendsTheIdOnlyInSideBand) {
    const IdNowCase& c = GetParam();
    Start("", "", c.radioMode);
    g_mainwin->SendMessage(WM_COMMAND, 641, 0);  // F12: the CW keyboard sends
    CWnd* id = g_swlpanel->Control(560);
    ASSERT_NE(id, nullptr);
    testsupport::RightClickFace(id);
    RunBoth(12000);
    EXPECT_EQ(radio.CwText(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Modes, CwIdNow,
                         ::testing::Values(IdNowCase{"USB", 2, "de n0call "}, IdNowCase{"LSB", 1, "de n0call "},
                                           IdNowCase{"AM", 5, ""}, IdNowCase{"FM", 4, ""}),
                         [](const ::testing::TestParamInfo<IdNowCase>& info) { return std::string(info.param.name); });

// A Kenwood from the TS-570D on needs VOX to key the ID: the ID turns it on when the radio has it off and off
// again once the text has gone out; a VOX the operator had on is left as it was.
struct KenwoodIdVoxCase {
    const char* name;
    bool voxAtRadio;
    bool turnedOn;
};
void PrintTo(const KenwoodIdVoxCase& c, std::ostream* o) { *o << c.name; }

class CwIdKenwoodVox : public RadioRoadTest, public ::testing::WithParamInterface<KenwoodIdVoxCase> {};

TEST_P(CwIdKenwoodVox, TheIdTurnsVoxOnForItsTextAndOffAfter) {
    const KenwoodIdVoxCase& c = GetParam();
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.SetMode(2);  // USB
    radio.SetVoxAtRadio(c.voxAtRadio);
    OpenWith(radio, 21, "CALLSIGN=N0CALL\n");  // TS-590S
    Run(3000);
    g_mainwin->SendMessage(WM_COMMAND, 641, 0);  // F12: the CW keyboard sends
    CWnd* id = g_swlpanel->Control(560);
    ASSERT_NE(id, nullptr);
    radio.ClearReceived();
    testsupport::RightClickFace(id);
    Run(12000);
    std::string letters = radio.CwText();  // each "KY" carries its text padded with blanks
    letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
    EXPECT_EQ(letters, "den0call");
    const std::string raw = radio.RawReceived();
    const size_t text = raw.find("KY ");
    ASSERT_NE(text, std::string::npos) << raw;
    const size_t speed = raw.find("KS020;");
    EXPECT_TRUE(speed != std::string::npos && speed < text) << "the ID goes out at 20 words a minute: " << raw;
    const size_t on = raw.find("VX1;");
    EXPECT_EQ(on != std::string::npos && on < text, c.turnedOn) << raw;
    EXPECT_EQ(raw.find("VX0;", text) != std::string::npos, c.turnedOn) << raw;
    EXPECT_EQ(radio.Vox(), c.voxAtRadio);
}

INSTANTIATE_TEST_SUITE_P(AtTheRadio, CwIdKenwoodVox,
                         ::testing::Values(KenwoodIdVoxCase{"VoxOff", false, true},
                                           KenwoodIdVoxCase{"VoxOn", true, false}),
                         [](const ::testing::TestParamInfo<KenwoodIdVoxCase>& info) {
                             return std::string(info.param.name);
                         });

// "CWID POWER" 20 above the operator's 10: the ID goes out at 10; the K3 takes the ID's speed of 26.
TEST_F(CwStation, ACwIdNeverRaisesThePowerAndTheK3SendsItAt26) {
    Start("");
    g_mode = MODE_USB;
    g_power = 10;
    SetTxPower(g_power);
    RunBoth(100);
    const std::string powercmd = LastSet(radio.RawReceived(), "PC");
    ASSERT_FALSE(powercmd.empty());
    radio.ClearReceived();
    g_keying = 1;
    g_txsinceid = 1;
    SendCwId();
    RunBoth(100);
    const std::string raw = radio.RawReceived();
    const std::string idpower = LastSet(raw, "PC");
    EXPECT_TRUE(idpower.empty() || idpower == powercmd) << idpower << " after " << powercmd;
    EXPECT_EQ(LastSet(raw, "KS"), "KS026;");
}

TEST_F(CwStation, CwIdSendsWithItsOwnElementTimes) {
    Start("");
    g_mode = MODE_USB;
    g_wordsend = 0;
    g_keying = 1;
    kstats(30, 100);  // the operator's own, faster timing
    SendCwId();
    // Each element is followed by a 60 ms space and each character by the 100 ms gap, so "0" (five
    // 180 ms dahs) holds the next character back 5 x 240 + 100 ms and "n" (dah, dit) 240 + 120 + 100 ms.
    // The first characters share the radio's line with the ID's set-up commands; these do not.
    // The time on the program's clock (the sender's short waits run it on too) from the call until the
    // radio holds text.
    const auto after = [&](const std::string& text) {
        const DWORD from = GetTickCount();
        for (int at = 0; at < 20000; at += 10) {
            if (radio.CwText() == text) return static_cast<int>(GetTickCount() - from);
            RunBoth(10);
        }
        return -1;
    };
    ASSERT_GE(after("de n"), 0) << radio.CwText();
    EXPECT_NEAR(after("de n0"), 460, 20) << "after n";
    EXPECT_NEAR(after("de n0c"), 1300, 20) << "after 0";
}

TEST_F(CwStation, CwIdEndAsksAnRx331ForFourStatusRefreshes) {
    ASSERT_TRUE(rx.ok());
    radio_ = &radio;
    Open(
        "[OPERATING STATUS]\nKENWOOD=9\nCALLSIGN=N0CALL\nCWID POWER=20\nMETER "
        "CYCLE=400\n[INTERFACE]\nCOMPORT=" +
        radio.path() + "\nRX331 COMPORT=" + rx.path() + "\n");
    RunRx(3000);
    ASSERT_EQ(rx331dir, 1);
    g_mode = MODE_USB;
    g_keying = 1;
    SendCwId();
    for (int t = 0; t < 12000 && g_cwsendstate != 0; t += 10) RunRx(10);
    ASSERT_EQ(g_cwsendstate, 0);
    EXPECT_EQ(g_rx331refresh, 4) << "asked at the end of the ID";
    const auto refreshes = [&] {
        const auto& c = rx.Commands();
        return std::count(c.begin(), c.end(), std::string("#"));
    };
    const auto before = refreshes();
    RunRx(400 * 6);
    EXPECT_EQ(refreshes() - before, 4) << "one per meter cycle";
    EXPECT_EQ(g_rx331refresh, 0);
}

TEST_F(CwStation, CwIdThroughTheKeyerRestoresItsSpeedPot) {
    Start(keyer.path());
    g_mode = MODE_USB;
    g_power = 100;
    keyer.Clear();
    g_keying = 1;
    SendCwId();
    RunBoth(12000);
    EXPECT_EQ(keyer.Text(), "DE N0CALL ");
    const auto& c = keyer.Commands();
    const auto at20 = std::find(c.begin(), c.end(), Bytes({0x02, 20}));
    ASSERT_NE(at20, c.end()) << "the ID's fixed speed";
    EXPECT_NE(std::find(at20, c.end(), Bytes({0x02, 0})), c.end()) << "back to the pot";
    EXPECT_EQ(g_cwsendstate, 0);
    EXPECT_EQ(g_keyerstate, 0);
    EXPECT_EQ(g_power, 100);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(g_k1elmaxpending, 3);
}

TEST_F(CwStation, CwIdIsRefusedWithAMessageWhenTheKeyerCannotOpen) {
    Start(dir.file("no-such-keyer"), "", 2);  // the radio in USB
    platform::ClearMessageBoxLog();
    ASSERT_EQ(g_mode, MODE_USB);
    radio.ClearReceived();
    SendCwId();
    RunBoth(3000);
    ASSERT_FALSE(platform::MessageBoxLog().empty());
    EXPECT_NE(platform::MessageBoxLog().back().text.find("CW ID was not sent"), std::string::npos);
    EXPECT_EQ(g_cwsendstate, 0);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_EQ(radio.RawReceived().find("MD3;"), std::string::npos);
}

// The PowerSDR console keys the ID text itself; its report that the CW buffer is empty ends the ID, and
// the restore is the whole one: power, mode, the CW offset, element times and the pending limit.
class CwPowerSdr : public RadioRoadTest {};

TEST_F(CwPowerSdr, TheConsolesEmptyBufferReportRestoresEverything) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    OpenWith(console, 11, "CALLSIGN=N0CALL\nCWID POWER=20\n");
    Run(1000);
    g_mode = MODE_USB;
    g_power = 100;
    kstats(g_keyerwpm, g_keyerweight);
    const double freq0 = radio_freq;
    const int spc0 = g_spc, bspc0 = g_bspc;
    g_keying = 1;
    SendCwId();
    Run(6000);
    EXPECT_NE(console.RawReceived().find("KY de n0call"), std::string::npos) << "one block of text";
    EXPECT_EQ(g_cwsendstate, 3) << "waiting for the console's report";
    EXPECT_EQ(g_power, 20);
    console.Inject("ZZKY2;");
    Run(4000);
    EXPECT_EQ(g_cwsendstate, 0);
    EXPECT_EQ(g_keyerstate, 0);
    EXPECT_EQ(g_power, 100);
    EXPECT_EQ(g_mode, MODE_USB);
    EXPECT_NEAR(radio_freq, freq0, 1e-9) << "the CW offset is taken back";
    EXPECT_EQ(g_spc, spc0);
    EXPECT_EQ(g_bspc, bspc0);
    EXPECT_EQ(g_k1elmaxpending, 3);
    EXPECT_EQ(g_txsinceid, 0);
}

// Typed text goes to the console in blocks; the polls ask for its CW buffer until it reports the block sent.
TEST_F(CwPowerSdr, TheConsoleIsAskedForItsKeyerBufferWhileATypedBlockIsOut) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    OpenWith(console, 11);
    Run(1000);
    g_mode = MODE_CW;
    g_keyerstate = 0;
    g_mainwin->ShowModePanels();
    ASSERT_EQ(g_keyerstate, 1);
    g_keying = 1;
    console.ClearReceived();
    for (unsigned char c : std::string("cq test ")) CwKeyboardChar(c);
    Run(3000);
    const std::string out = console.RawReceived();
    const auto block = out.find("KY cq test");
    ASSERT_NE(block, std::string::npos);
    EXPECT_NE(out.find("ZZKY;", block), std::string::npos) << "the polls ask while the block is out";
    console.Inject("ZZKY2;");
    Run(1000);
    console.ClearReceived();
    Run(3000);
    EXPECT_EQ(console.RawReceived().find("ZZKY;"), std::string::npos) << "the block is reported sent";
    EXPECT_NE(console.RawReceived().find("ZZIF;"), std::string::npos) << "the polls go on";
}

TEST_F(CwStation, TheReminderTickStartsTheIdOnlyInSideBandAfterATransmission) {
    Start("");
    const struct {
        const char* name;
        char mode;
        int split, txsince, keyboard;
        int id, reminder;
    } cases[] = {{"no transmission", MODE_USB, 0, 0, 0, 0, 0},
                 {"USB", MODE_USB, 0, 1, 0, 1, 0},
                 {"split", MODE_USB, 1, 1, 0, 0, 1},
                 {"CW", MODE_CW, 0, 1, 0, 0, 1},
                 {"AM", MODE_AM, 0, 1, 0, 0, 1},
                 {"keyboard open", MODE_LSB, 0, 1, 1, 0, 1}};
    for (const auto& c : cases) {
        g_cwid = 1;
        g_mode = c.mode;
        g_split = c.split;
        g_txsinceid = c.txsince;
        g_keyerstate = c.keyboard;
        g_idblink = 0;
        g_cwsendstate = 0;
        g_idremindercount = g_idtimer;
        g_mainwin->OnIdReminder();
        EXPECT_EQ(g_cwsendstate != 0, c.id != 0) << c.name;
        EXPECT_EQ(g_idblink, c.reminder) << c.name;
        g_cwsendstate = 0;
    }
}

// The reminder the operator turns on with the ID button, in USB with "CWID" set and "ID TIMER" 0 (due at its
// first ten-second tick): the CW ID goes out only when the radio has transmitted since the program started;
// with nothing sent, nothing happens at all.
struct IdReminderCase {
    const char* name;
    bool transmitted;  // the radio reported a transmission ("TQ1;" then "TQ0;") before the reminder fell due
    const char* sent;
};
void PrintTo(const IdReminderCase& c, std::ostream* o) { *o << c.name; }

class CwIdReminder : public CwStation, public ::testing::WithParamInterface<IdReminderCase> {};

TEST_P(CwIdReminder, TheReminderSendsTheIdOnlyAfterTheRadioHasTransmitted) {
    const IdReminderCase& c = GetParam();
    Start("", "CWID=1\nID TIMER=0\n", 2);
    if (c.transmitted) {
        radio.Inject("TQ1;");
        RunBoth(500);
        radio.Inject("TQ0;");
        RunBoth(500);
    }
    CWnd* id = g_swlpanel->Control(560);
    ASSERT_NE(id, nullptr);
    radio.ClearReceived();
    g_mainwin->SendMessage(WM_COMMAND, 641, 0);  // F12: the CW keyboard sends
    testsupport::ClickFace(id);
    RunBoth(25000);
    EXPECT_EQ(radio.CwText(), c.sent);
    EXPECT_EQ(radio.RawReceived().find("MD3;") != std::string::npos, c.transmitted) << radio.RawReceived();
}

INSTANTIATE_TEST_SUITE_P(Since, CwIdReminder,
                         ::testing::Values(IdReminderCase{"NothingSent", false, ""},
                                           IdReminderCase{"AfterATransmission", true, "de n0call "}),
                         [](const ::testing::TestParamInfo<IdReminderCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// With the keyer in charge of CW, the panel's PTT button keys the radio through the keyer: pressed, the
// keyer gets its key-down command, and released exactly its key-up command, so the transmitter drops.
TEST_F(CwStation, ThePttButtonKeysAndUnkeysThroughTheKeyer) {
    Start(keyer.path());
    ASSERT_EQ(g_k1elstate, 2);
    CWnd* ptt = g_swlpanel->Button(IDC_PTT);
    ASSERT_NE(ptt, nullptr);
    keyer.Clear();
    CRect r;
    ptt->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(ptt, WM_LBUTTONDOWN, centre);
    RunBoth(400);
    EXPECT_EQ(keyer.Raw(), Bytes({0x0B, 0x01})) << "held: key down";
    keyer.Clear();
    platform::SimulateMouse(ptt, WM_LBUTTONUP, centre);
    RunBoth(400);
    EXPECT_EQ(keyer.Raw(), Bytes({0x0B, 0x00})) << "released: key up and nothing more";
}
