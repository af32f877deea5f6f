// The Flex command builders as the radio receives them: for each operation the exact command texts, their
// order and their numbering on the wire of a simulated Flex 6000 reached over loopback, with the trace line
// each builder writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "flex_wire_fixture.h"
#include "hardware/station_hardware.h"
#include "hardware/surfaces.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "net/remote_base.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "peers/pty_logger.h"
#include "peers/remote_peer.h"
#include "platform/strprintf.h"
#include "platform/vendor_library.h"
#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"

using Texts = std::vector<std::string>;

namespace {

// One case of a table-driven test: run calls a builder or an operator action, wire holds the exact
// command texts it must put on the connection, in order, and an empty wire means that nothing may
// be sent. Several rows change globals inside run and leave them changed, so a row can depend on
// the rows before it and cannot be moved freely.
struct Row {
    const char* name;
    std::function<void()> run;
    Texts wire;
    std::string trace;  // empty: not checked
};

}  // namespace

// Adds the table runner to the wire fixture. Connect, Wire, WireLines, Count, Settle and the radio
// object come from the base class.
class FlexCommandForms : public FlexWireTest {
  protected:
    // Runs the rows in table order on the connection the test has already opened. Both checks are
    // EXPECTs, so a failing row is reported by its name and the following rows still run, starting
    // from whatever state the failing one left.
    void Check(const std::vector<Row>& rows) {
        for (const auto& r : rows) {
            // The trace collects lines for the whole test, so the count is taken before the run
            // and must have grown by exactly one afterwards. An absolute count would fail as soon
            // as connecting, or an earlier row, had written the same text.
            const int traced = r.trace.empty() ? 0 : Count(r.trace);
            EXPECT_EQ(Wire(r.run), r.wire) << r.name;
            if (!r.trace.empty()) {
                EXPECT_EQ(Count(r.trace), traced + 1) << r.name << ": " << r.trace;
            }
        }
    }
};

TEST_F(FlexCommandForms, SubscriptionsKeepAlivePingAndBindAreOneNumberedLineEach) {
    Connect();
    // The port is taken from the simulated radio, because it is not a fixed number. The check for
    // more than 0 makes sure that the expected udpport command below is built from a real port.
    const int meterPort = radio->meterPort();
    ASSERT_GT(meterPort, 0);
    Check({
        {"SubScribeF6000", [] { SubScribeF6000(); }, {"sub slice all"}, "SubScribeF6000"},
        {"SubScribeMeterNumF6000",
         [] { SubScribeMeterNumF6000(20); },
         {"sub meter all"},
         "SubScribeMeterNumF6000 number 20"},
        {"SubscribeAllTX", [] { SubscribeAllTX(); }, {"sub tx all"}, "SubscribeAllTX"},
        {"SubScribeClient", [] { SubScribeClient(); }, {"sub client all"}, "SubScribeClient"},
        {"SetF6000KeepAlive", [] { SetF6000KeepAlive(); }, {"keepalive enable"}, "SetF6000KeepAlive"},
        {"SetF6000UDPPort",
         [&] { SetF6000UDPPort(meterPort); },
         {"client udpport " + std::to_string(meterPort)},
         "SetF6000UDPPort " + std::to_string(meterPort)},
        {"SetF6000Persistence 0",
         [] { SetF6000Persistence(0); },
         {"radio set band_persistence_enabled=0"},
         "SetF6000Persistence 0"},
        {"SetF6000Persistence 1",
         [] { SetF6000Persistence(1); },
         {"radio set band_persistence_enabled=1"},
         "SetF6000Persistence 1"},
        {"SetF6000Ping", [] { SetF6000Ping(); }, {"ping"}, "SetF6000Ping"},
    });

    // The bind command's own number is remembered, so that the parser knows its reply.
    int seq = 0;
    // WireLines returns the lines with their numbers and puts the count as it stood before the run
    // into seq. The bind must therefore carry seq + 1, and 1 once that passes 999: after 41 comes
    // C042, after 999 comes C001.
    const Texts bound = WireLines([] { SetF6000ClientBind("7B6C5D4E-AAAA"); }, &seq);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0], strprintf("C%03d|client bind client_id=7B6C5D4E-AAAA", seq + 1 > 999 ? 1 : seq + 1));
    EXPECT_EQ(Count("Client Bind 7B6C5D4E-AAAA"), 1);

    // The numbering runs on past 999 to 001 on the wire.
    const Texts wrap = WireLines([] {
        // g_flexseq holds the last number used, so 998 makes the first command C999 and the second
        // wraps to C001. The value 000 is skipped. The assignment sits inside the run so that no
        // other command is numbered between it and the two keep-alives.
        g_flexseq = 998;
        SetF6000KeepAlive();
        SetF6000KeepAlive();
    });
    EXPECT_EQ(wrap, (Texts{"C999|keepalive enable", "C001|keepalive enable"}));
}

// VFO B is put on slice 1 by hand (the recorded session gives that slice to another client).
static void VfoBOnSlice1(const char* panid, double mhz) {
    // A vexaassign of 1 makes this slice VFO B's, as 0 marks VFO A's and -1 marks none. The pan id
    // and the frequency are set together because the rows below vary both: the pan decides the
    // autopan flag of a tune, and pan and distance decide what split does.
    slicetbl[1].vexaassign = 1;
    slicetbl[1].in_use = 1;
    std::strcpy(slicetbl[1].panid, panid);
    OPP_radio_freq = mhz;
}

// A remote-base server passes what its Flex radio reports on to the logged-in client as radio data.
TEST_F(FlexCommandForms, AServersRadioLinesReachItsClient) {
    // A free port is asked for at run time, so that the server does not collide with another
    // process or with a test running in parallel.
    const int tcp = peers::FreeTcpPort();
    // The account has to match the login sent further down. The password is in lower case here and
    // in upper case there, so the acceptance awaited below also shows that the two spellings
    // match.
    dir.write("passwords.csv", "W1AW,secret,\n");
    // Connect makes fatal assertions of its own, and inside a helper those leave only the helper.
    // The wrapper stops the test here instead of letting it run on without a radio.
    ASSERT_NO_FATAL_FAILURE(Connect("TCP PORT=" + std::to_string(tcp) + "\n[INTERFACE]\nRADIO SERVER=1\n"));
    RemoteServerPoll();
    peers::RemotePeer client;
    ASSERT_TRUE(client.Connect(tcp));
    ASSERT_TRUE(PumpUntil([&] { return client.Poll() || client.Has(RMT_HELLO); }));
    client.SendLogin(0, "W1AW", "SECRET");
    ASSERT_TRUE(PumpUntil([&] { return client.Poll() || client.Has(RMT_ACCEPTED); }));
    // Checked before the push, so that a missing relay frame cannot be mistaken for a client that
    // was not yet logged in.
    ASSERT_EQ(g_remotestate, 3);
    // The key is made up for this test, which lets the relayed line be told apart from the
    // ordinary status lines that reach the client in the same stream.
    radio->push("S0|radio relayprobe=1");
    // Searches the frames received so far rather than just the newest, because other radio data
    // may arrive before or after the probe. The probe text has to lie within one frame to be
    // found.
    auto relayed = [&] {
        for (const auto& f : client.frames())
            if (f.type == RMT_RADIO_DATA && f.payload.find("relayprobe=1") != std::string::npos) return true;
        return false;
    };
    // The last argument is the time limit in seconds. Poll is called first on each pass, so
    // relayed looks at the frames that have just been read.
    EXPECT_TRUE(PumpUntil([&] { return client.Poll() || relayed(); }, 20));
}

TEST_F(FlexCommandForms, TuningModeSliceAndSplitCommands) {
    Connect();
    // The expected texts below name slice 0 and pan 0x40000000 outright, so the test stops here if
    // the connection gave VFO A another slice or pan.
    ASSERT_EQ(GetSliceForVfo(0), 0);
    ASSERT_STREQ(slicetbl[0].panid, "0x40000000");
    // With the preset segments switched on, a tune could also send the pan's centre and width, as
    // the pan display test shows. Switching them off leaves the tune command alone on the wire.
    g_f6kpanranges = 0;
    // A frequency command is two letters, eleven digits in Hz and a semicolon, 14 characters in
    // all: FA00007150000; gives 7150000 Hz and is sent as 7.150000 MHz. The row with length 13
    // must send nothing and leave its reason in the trace.
    Check({
        {"VFO A tune",
         [] { SetF6000Freq(0, "FA00007150000;", 14); },
         {"slice tune 0 7.150000 autopan=1"},
         ""},
        // Below 1 MHz the digits keep their leading "0." (no frequency of 50000 MHz).
        {"VFO A below 1 MHz",
         [] { SetF6000Freq(0, "FA00000050000;", 14); },
         {"slice tune 0 0.050000 autopan=1"},
         ""},
        {"VFO A tune above 10 MHz",
         [] { SetF6000Freq(0, "FA00014074000;", 14); },
         {"slice tune 0 14.074000 autopan=1"},
         ""},
        {"short command", [] { SetF6000Freq(0, "FA0001407400;", 13); }, {}, "length less than 14"},
        {"VFO B on another pan",
         [] {
             // VFO B sits on a pan other than VFO A's 0x40000000. With g_f6kautopan at 0 the tune
             // still asks for autopan=1, so that the radio moves VFO B's own pan along with it.
             VfoBOnSlice1("0x40000001", 7.155);
             g_f6kautopan = 0;
             SetF6000Freq(1, "FB00007155000;", 14);
         },
         {"slice tune 1 7.155000 autopan=1"},
         "VFO B in different Pan"},
        {"VFO B on VFO A's pan",
         [] {
             // The same setting with both VFOs on one pan gives autopan=0, since a pan that
             // followed VFO B would move away under VFO A.
             VfoBOnSlice1("0x40000000", 7.16);
             g_f6kautopan = 0;
             SetF6000Freq(1, "FB00007160000;", 14);
         },
         {"slice tune 1 7.160000 autopan=0"},
         "VFO B in same Pan"},
        {"autopan 2 on another pan",
         [] {
             // With g_f6kautopan at 2 the separate pan stays where it is as well. The pan id is
             // the same as in the row before last, so the setting alone makes the difference.
             VfoBOnSlice1("0x40000001", 7.165);
             g_f6kautopan = 2;
             SetF6000Freq(1, "FB00007165000;", 14);
         },
         {"slice tune 1 7.165000 autopan=0"},
         ""},
        {"VFO A mode",
         [] { SetF6000Mode(0, "CW"); },
         {"slice set 0 mode=CW"},
         "SetF6000Mode slice 0, mode CW, realslice 0"},
        {"VFO B mode", [] { SetF6000Mode(1, "DIGU"); }, {"slice set 1 mode=DIGU"}, ""},
        {"create",
         [] { SetF6000CreateSlice("0x40000002", "21.074000", "USB"); },
         {"slice create mode=USB freq=21.074000 pan=0x40000002"},
         "SetF6000CreateSlice"},
        {"remove", [] { SetF6000RemoveSlice(3); }, {"slice remove 3"}, "SetF6000RemoveSlice"},
        {"split on, VFO B far on another pan",
         [] {
             // VFO A was last tuned to 14.074 MHz, so VFO B is 2.5 MHz away. At that distance the
             // slice is kept: it gets VFO B's mode, where '2' is sent as LSB, and then becomes the
             // transmit slice.
             VfoBOnSlice1("0x40000001", 16.574);
             g_modeb = '2';
             SetF6000Split(1);
         },
         {"slice set 1 mode=LSB", "slice set 1 tx=1"},
         ""},
        {"split on again", [] { SetF6000Split(1); }, {}, "exit lastsplit equal"},
        {"split off", [] { SetF6000Split(0); }, {"slice set 0 tx=1"}, "f6000tx 2"},
        {"split on, VFO B near on another pan",
         [] {
             // Now VFO B is only 0.5 MHz from VFO A but still on another pan, so its slice is
             // removed to be made anew on VFO A's pan. The split-off row before this one is
             // needed, because a repeated split state is dropped without sending.
             VfoBOnSlice1("0x40000001", 14.574);
             SetF6000Split(1);
         },
         {"slice remove 1"},
         "SetF6000RemoveVFOBSlice"},
    });
    // A second later the slice is asked for again on VFO A's pan, in VFO B's mode.
    Texts created = Wire([&] { RunSteps(100); });
    // The keep-alive ping runs on its own timer and may or may not fall within this second, so it
    // is taken out before the exact comparison.
    created.erase(std::remove(created.begin(), created.end(), "ping"), created.end());  // the keep-alive's
    EXPECT_EQ(created, (Texts{"slice create mode=LSB freq=14.574000 pan=0x40000000"}));
    EXPECT_EQ(waitingslice, 1);

    // Nothing is tuned before the radio has reported the frequency.
    g_f6kfreqrcvd = 0;
    EXPECT_EQ(Wire([] { SetF6000Freq(0, "FA00007150000;", 14); }), Texts{});
    // The refusal has to appear in the trace too, which tells a tune that was held back from one
    // that was lost on the way. At least one is asked for, because the same text may already have
    // been written earlier.
    EXPECT_GE(Count("f6k frequency not received or slice does not exist"), 1);
}

// A mode the radio reports is fed to the reply path as the CAT mode reply a radio of the family would send.
// The ZZ frequency forms sent to the radio (by a logging program, say) tune VFO A's and VFO B's slices.
TEST_F(FlexCommandForms, ZzFrequencyCommandsTuneTheSlices) {
    Connect();
    ASSERT_EQ(GetSliceForVfo(0), 0);
    // Keeps the preset segments out of the test, so that a tune is a single command on the wire.
    g_f6kpanranges = 0;
    // The ZZ forms have four letters before the eleven digits, so their length is 16 where the
    // plain FA form has 14. The resulting tune text has the same shape as for FA.
    Check({{"ZZFA to the radio",
            [] { SendToRadio("ZZFA00007170000;", 16); },
            {"slice tune 0 7.170000 autopan=1"},
            ""}});
    // The radio gives slice 1, lettered B, to this program: that slice is VFO B.
    radio->push("S0x1A2B3C4D|slice 1 in_use=1 RF_frequency=7.150000 client_handle=0x1A2B3C4D index_letter=B");
    ASSERT_TRUE(RunUntil([] { return GetSliceForVfo(1) == 1; }));
    // Anything the program sends in answer to the new slice has to be out before the row runs,
    // otherwise it would be counted as part of the row's wire texts.
    ASSERT_TRUE(Settle());
    Check({{"ZZFB to the radio",
            [] { SendToRadio("ZZFB00007155000;", 16); },
            {"slice tune 1 7.155000 autopan=1"},
            ""}});
}

// The knob assigned to VFO B's RIT offsets the slice the radio gave as VFO B, one step per detent: the
// Tmate2's centre encoder, given that function in the settings file, with the 100 Hz step preset.
TEST_F(FlexCommandForms, TheVfoBRitKnobOffsetsVfoBsSlice) {
    // The test and the program load the same simulator library. The encoder counts set through the
    // test's handle are the ones the program reads, which relies on the loader giving both the
    // same module for one path.
    platform::VendorLibrary tmate2;
    ASSERT_TRUE(tmate2.Load(TMATE2_SIM_PATH, nullptr));
    const auto setEncoders = reinterpret_cast<void (*)(int, int, int, int)>(tmate2.Symbol("Tmate2SimSet"));
    ASSERT_TRUE(setEncoders);
    // Set before Connect, so that the program starts from known encoder counts. The second number
    // is the centre encoder, which is the one turned later.
    setEncoders(1000, 2000, 3000, 0x1FF);  // all buttons released
    // The text begins without a section header, so its first keys belong to the section the
    // fixture has open at that point. The [PREFERENCE] header then opens the section in which the
    // knob's function is set.
    Connect(std::string("TMATE2=1\nTMATE2 LIBRARY=") + TMATE2_SIM_PATH + "\n[PREFERENCE]\nTM2 CENTER=F6K RITB\n");
    ASSERT_EQ(g_tmate2, 1);
    // The operator picks the third step preset.
    CWnd* step = g_swlpanel ? g_swlpanel->Button(IDC_STEP_PRESET_FIRST + 2) : nullptr;
    ASSERT_NE(step, nullptr);
    // The caption is checked before the click, because the expected offset of 100 Hz below rests
    // on this button really being the 100 Hz step.
    ASSERT_EQ(step->GetWindowTextString(), "100 Hz");
    CRect r;
    step->GetClientRect(&r);
    // The button flag is passed with the press and left out of the release, as in Windows mouse
    // messages, where the flags tell which buttons are down at that moment.
    platform::SimulateMouse(step, WM_LBUTTONDOWN, r.CenterPoint(), MK_LBUTTON);
    platform::SimulateMouse(step, WM_LBUTTONUP, r.CenterPoint());
    // The report includes rit_freq=0, which gives the offset a known starting point: one detent of
    // 100 Hz then has to arrive as 100.
    radio->push("S0x1A2B3C4D|slice 1 in_use=1 RF_frequency=7.150000 rit_freq=0 client_handle=0x1A2B3C4D "
                "index_letter=B");
    ASSERT_TRUE(RunUntil([] { return GetSliceForVfo(1) == 1; }));
    ASSERT_TRUE(Settle());
    Check({{"one detent up",
            [&] {
                // The centre count alone goes from 2000 to 2001, one detent up. Polling by hand
                // inside the run makes the program read the change while the wire is being
                // watched. RIT is switched on first and then given its offset, and both texts end
                // in a blank.
                setEncoders(1000, 2001, 3000, 0x1FF);
                PollTmate2();
            },
            {"slice set 1 rit_on=1 ", "slice set 1 rit_freq=100 "},
            ""}});
}

TEST_F(FlexCommandForms, ReportedModesAreFedAsModeReplies) {
    Connect();
    // The test reads the fed replies from the trace, so the level is raised until they are written
    // there. Without it the search below would find nothing, and the FDV row would pass for the
    // wrong reason.
    g_trace_level = 3;
    const struct {
        const char* name;
        const char* fed;  // nullptr: nothing fed
    } rows[] = {{"LSB", "ZZMD0;"},  {"USB", "ZZMD1;"},  {"SAM", "ZZMD2;"},  {"CW", "ZZMD3;"},
                {"NFM", "ZZMD5;"},  {"FM", "ZZMD5;"},   {"DFM", "ZZMD5;"},  {"AM", "ZZMD6;"},
                {"DIGU", "ZZMD7;"}, {"DIGL", "ZZMD9;"}, {"RTTY", "ZZMD9;"}, {"FDV", nullptr}};
    for (const auto& r : rows) {
        // Only trace lines written after this point are searched. NFM, FM and DFM share ZZMD5; and
        // DIGL and RTTY share ZZMD9;, so a line left by an earlier row could otherwise satisfy a
        // later one.
        const int before = Lines();
        ApplyF6000Mode(r.name, 0);
        const auto t = Trace();
        std::string fed;
        for (size_t i = static_cast<size_t>(before); i < t.size(); ++i)
            if (t[i].find("ZZMD") != std::string::npos) fed += t[i] + "\n";
        // A known mode has to show its reply somewhere in the new lines. A mode without a CAT
        // equivalent must not feed a mode reply at all, so for it the collected text has to be
        // empty.
        if (r.fed)
            EXPECT_NE(fed.find(r.fed), std::string::npos) << r.name << ": " << fed;
        else
            EXPECT_EQ(fed, "") << r.name;
    }
}

// Only slice 2 is VFO A's (VFO B has none).
static void VfoAOnSlice2() {
    // The old assignments are cleared first. If slice 0 kept its 0, two slices would claim VFO A
    // and the antenna commands could go to the wrong one.
    for (auto& s : slicetbl) s.vexaassign = -1;
    slicetbl[2].vexaassign = 0;
    slicetbl[2].in_use = 1;
    std::strcpy(slicetbl[2].panid, "0x40000002");
}

TEST_F(FlexCommandForms, TransmitAntennaAndCwCommands) {
    Connect();
    // These two cuts are the 150 and 3100 that the override row expects, and 150 is also the lower
    // edge in the 60 m row. The test stops here if the defaults differ.
    ASSERT_EQ(g_ssblowcutflex, 150);
    ASSERT_EQ(g_ssbhighcutflex, 3100);
    // VFO A's output is 1 and VFO B's is 2. This is why switching the split outputs on enables tx2
    // and disables tx1, and switching them off does the reverse.
    g_f6ktxloop = 1;
    g_f6ktxloopb = 2;
    // A row with an empty wire but a trace text shows that the builder was entered and chose not
    // to send, as with output device 0. The general CW speed goes to both cw and cwx, while the CW
    // keyboard's speed goes to cwx alone.
    Check({
        {"transmit slice of VFO A",
         [] { SetF6000TX(0); },
         {"slice set 0 tx=1"},
         "SetF6000TX slice 0, realslice 0"},
        {"transmit slice of a VFO without one",
         [] {
             // Takes VFO B's slice away, so its lookup yields -1. The builder still writes its
             // trace line but sends nothing, because a command for slice -1 would make no sense to
             // the radio.
             for (auto& s : slicetbl)
                 if (s.vexaassign == 1) s.vexaassign = -1;
             SetF6000TX(1);
         },
         {},
         "SetF6000TX slice 1, realslice -1"},
        {"key", [] { SetF6000Xmit(1); }, {"xmit 1"}, "SetF6000Xmit 1"},
        {"unkey", [] { SetF6000Xmit(0); }, {"xmit 0"}, "SetF6000Xmit 0"},
        {"tune carrier", [] { SetF6000Tune(1); }, {"transmit tune 1"}, "SetF6000Tune 1"},
        {"tune carrier off", [] { SetF6000Tune(0); }, {"transmit tune 0"}, "SetF6000Tune 0"},
        {"power", [] { SetF6000Power(60); }, {"transmit set rfpower 60"}, "SetF6000Power 60"},
        {"transmit filter",
         [] { SetF6000TxBW(200, 2800); },
         {"transmit set filter_low=200 filter_high=2800   "},
         "SetF6000TxBW lo 200, hi 2800, bandpower 1"},
        {"60 m filter",
         [] {
             // The override is on, yet the upper edge is 2900 and not the configured 3100: on 60 m
             // the band's own limit comes before the operator's setting.
             radio_freq = 5.3585;
             g_mode = '1';
             g_allowtxbwoverride = 1;
             SetF6000TxFilterForMode();
         },
         {"transmit set filter_low=150 filter_high=2900   "},
         ""},
        {"FT8 filter",
         [] {
             // Mode '5' is the first data mode and takes its meaning from g_rttylabel. With the
             // name FT8 the filter opens to 100 to 4000, although the override is off.
             radio_freq = 14.074;
             g_mode = '5';
             g_rttylabel = "FT8";
             g_allowtxbwoverride = 0;
             SetF6000TxFilterForMode();
         },
         {"transmit set filter_low=100 filter_high=4000   "},
         ""},
        {"FT4 filter on the second data mode",
         [] {
             // Mode '8' takes its name from g_rttylabel2 instead. The frequency is still the
             // 14.074 of the row before, and a leftover 60 m frequency would bring in the other
             // limits.
             g_mode = '8';
             g_rttylabel2 = "FT4";
             SetF6000TxFilterForMode();
         },
         {"transmit set filter_low=100 filter_high=4000   "},
         ""},
        {"no filter of its own",
         [] {
             // With an SSB mode, no override and a frequency outside 60 m, none of the three
             // reasons to send a filter applies, so the radio keeps the one it has.
             g_mode = '1';
             SetF6000TxFilterForMode();
         },
         {},
         ""},
        {"override",
         [] {
             // The same mode and frequency as in the row before now send the configured 150 to
             // 3100, so the override alone makes the difference. It is switched off again for the
             // rows that follow.
             g_allowtxbwoverride = 1;
             SetF6000TxFilterForMode();
             g_allowtxbwoverride = 0;
         },
         {"transmit set filter_low=150 filter_high=3100   "},
         ""},
        {"VOX", [] { SetF6000VOX(1); }, {"transmit set vox_enable=1"}, "SetF6000VOX 1"},
        {"VOX delay", [] { SetF6000VoxDelay(30); }, {"transmit set vox_delay=30"}, "SetF6000VoxDelay 30"},
        {"output",
         [] { SetF6000TxOut(2, 1); },
         {"interlock tx2_enabled=1"},
         "SetF6000TxOut device 2, value 1"},
        {"output 0", [] { SetF6000TxOut(0, 1); }, {}, "SetF6000TxOut device 0, value 1"},
        {"split outputs on",
         [] { SetHFBTxOut(1); },
         {"interlock tx2_enabled=1", "interlock tx1_enabled=0"},
         "SetHFBTxOut 1"},
        {"split outputs off",
         [] { SetHFBTxOut(0); },
         {"interlock tx2_enabled=0", "interlock tx1_enabled=1"},
         "SetHFBTxOut 0"},
        {"split outputs at 6 m and above",
         [] {
             // The frequency is raised for this call alone and then put back to 14.074. At 54 MHz
             // the output switch sends neither of the two interlock commands.
             radio_freq = 54.0;
             SetHFBTxOut(1);
             radio_freq = 14.074;
         },
         {},
         ""},
        {"transmit delay",
         [] {
             // g_f6ktxdelay is the configured value and enables the command. The delay is sent
             // with at least two digits, so 5 goes out as 05.
             g_f6ktxdelay = 5;
             SetF6000TxDelay(5);
         },
         {"interlock tx_delay=05"},
         "SetF6000TxDelay value 5"},
        {"transmit delay not configured",
         [] {
             // A value of -1 stands for no configured delay, and nothing is sent then even though
             // the caller asks for 5.
             g_f6ktxdelay = -1;
             SetF6000TxDelay(5);
         },
         {},
         ""},
        {"without band power nothing of the outputs, delay and filter",
         [] {
             // With g_rememberband at 0 the three builders have to stay silent. The delay is
             // configured again first, because the row before left it at -1, which would silence
             // that builder by itself and prove nothing.
             g_rememberband = 0;
             g_f6ktxdelay = 5;
             SetF6000TxOut(2, 1);
             SetF6000TxDelay(5);
             SetF6000TxBW(200, 2800);
             g_rememberband = 1;
         },
         {},
         ""},
        {"CW speed", [] { SetF6000CWWPM(25); }, {"cw wpm 25", "cwx wpm 25"}, "SetF6000CWWPM 25"},
        {"CW keyboard speed", [] { SetF6000CWXWPM(30); }, {"cwx wpm 30"}, "SetF6000CWXWPM 30"},
        {"pitch", [] { SetF6000CWPitch(650); }, {"cw pitch 650"}, "SetF6000CWPitch 650"},
        {"break-in delay", [] { SetF6000Delay(40); }, {"cw break_in_delay 40"}, "SetF6000Delay 40"},
        {"sidetone", [] { SetF6000CWST(50); }, {"transmit set mon_gain_cw=50"}, "SetF6000CWST 50"},
        {"CW keyboard reports", [] { SetF6000CWXMSG(); }, {"sub cwx all"}, "SetF6000CWXMSG"},
        {"CW keyboard clear", [] { SetF6000CWXCLEAR(); }, {"cwx clear"}, "SetF6000CWXCLEAR"},
    });
    EXPECT_EQ(g_f6kdelay, 40);

    // The power command's number goes into the next slot of the ring.
    const int slot = g_f6kpowerindex;
    int seq = 0, kept = 0;
    WireLines(
        [&] {
            SetF6000Power(61);
            // The copy is made inside the run, straight after the call. By the time WireLines
            // returns, the radio's reply may have cleared the slot.
            kept = g_f6kpowerseq[g_f6kpowerindex];  // (the reply frees the slot again)
        },
        &seq);
    // The ring has the slots 0 to 5, so after slot 5 comes 0 again.
    EXPECT_EQ(g_f6kpowerindex, slot == 5 ? 0 : slot + 1);
    EXPECT_EQ(kept, seq + 1);

    // CW characters carry their own count, one up per character; a blank goes as the byte 0x7F.
    const Texts cw = Wire([] {
        SetF6000CWCHAR('A');
        SetF6000CWCHAR(' ');
    });
    ASSERT_EQ(cw.size(), 2u);
    const std::string head = "cwx send \"A\" ";
    ASSERT_EQ(cw[0].substr(0, head.size()), head);
    // The count depends on what was sent before, so it is read from the first text and the second
    // is expected one higher. Rebuilding the first text from that number also proves that nothing
    // follows it.
    const int n = std::atoi(cw[0].c_str() + head.size());
    EXPECT_EQ(cw[0], head + std::to_string(n));
    EXPECT_EQ(cw[1], "cwx send \"\x7f\" " + std::to_string(n + 1));

    // Antennas of VFO A's slice, by model.
    VfoAOnSlice2();
    const struct {
        int model, ant;
        const char* tx;  // nullptr: nothing sent
    } tx[] = {{6400, 1, "ANT1"}, {6400, 2, "ANT2"}, {6400, 3, "XVTR"},  {6600, 3, "XVTA"},
              {6700, 3, "XVTA"}, {6500, 3, "XVTR"}, {6700, 4, nullptr}, {6700, 0, nullptr}};
    for (const auto& r : tx) {
        g_f6kmodel = r.model;
        // Set to 2 before each case, so that a refused antenna can be recognised: for 0, and for 4
        // on a 6700, nothing is sent and g_txant keeps its 2. An accepted antenna leaves its own
        // number there.
        g_txant = 2;
        // The third transmit antenna is called XVTA on a 6600 or 6700 and XVTR on a 6400 or 6500,
        // so the model has to be set before the builder is called.
        const Texts want = r.tx ? Texts{std::string("slice set 2 txant=") + r.tx} : Texts{};
        EXPECT_EQ(Wire([&] { SetF6000TxAnt(r.ant); }), want) << r.model << " antenna " << r.ant;
        EXPECT_EQ(g_txant, r.tx ? r.ant : 2) << r.model << " antenna " << r.ant;
    }
    g_f6kmodel = 6400;
    // SetF6000TxAntM takes no argument and sends what g_txant holds. In this form 4 is valid and
    // becomes XVTB.
    g_txant = 4;
    EXPECT_EQ(Wire([] { SetF6000TxAntM(); }), Texts{"slice set 2 txant=XVTB"});

    const struct {
        int model, ant;
        const char* rx;
        // The text on the panel's button can differ from the name sent: antenna 4 goes to a 6600
        // or 6700 as XVTA, while the button shows XVTR.
        const char* shown;
    } rx[] = {{6400, 1, "ANT1", "ANT1"}, {6400, 2, "ANT2", "ANT2"}, {6400, 3, "RX_A", "RX_A"},
              {6400, 4, "XVTR", "XVTR"}, {6600, 4, "XVTA", "XVTR"}, {6700, 4, "XVTA", "XVTR"},
              {6600, 5, "RX_B", "RX_B"}, {6600, 6, "XVTB", "XVTB"}};
    for (const auto& r : rx) {
        g_f6kmodel = r.model;
        g_rxant = r.ant;
        int before = 0, remembered = 0;
        const Texts sent = WireLines(
            [&] {
                SetF6000RxAntM();
                // Read inside the run for the same reason as the power ring: the reply may reset
                // it before WireLines returns. Its value has to be the number of the command just
                // sent, so that the reply can be matched to it.
                remembered = g_rxantseq;  // (the parser lets go of it when the reply comes)
            },
            &before);
        EXPECT_EQ(sent, Texts{strprintf("C%03d|slice set 2 rxant=%s", before + 1, r.rx)})
            << r.model << " antenna " << r.ant;
        EXPECT_EQ(remembered, before + 1);
        CWnd* button = g_swlpanel ? g_swlpanel->GetDlgItem(IDC_RX_ANT) : nullptr;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetWindowTextString(), r.shown) << r.model << " antenna " << r.ant;
    }
    // VFO A's slice was put on pan 0x40000002, the table's entry 2, and 6 is the antenna of the
    // last row above.
    EXPECT_EQ(f6kpantbl[2].rxant, 6) << "the pan of VFO A's slice keeps the antenna";
}

TEST_F(FlexCommandForms, PanDisplayPanAntennaPreampAndSpotCommands) {
    Connect();
    // The model decides antenna names and preamp gains in this test. Later rows change it and do
    // not put it back, so the rows that expect 6400 names stand before them.
    g_f6kmodel = 6400;
    Check({
        {"centre",
         [] { SetF6000DisplayCenter(14.05, "0x40000000"); },
         {"display pan set 0x40000000 center=14.050000"},
         "SetF6000Display center 14.050000"},
        {"centre below 10 MHz",
         [] { SetF6000DisplayCenter(1.9, "0x40000004"); },
         {"display pan set 0x40000004 center=1.900000"},
         ""},
        {"width",
         [] { SetF6000DisplayWidth(0.1, "0x40000001"); },
         {"display pan set 0x40000001 bandwidth=0.100000"},
         "SetF6000Display width 0.100000"},
        {"no pan id",
         [] {
             // A display command needs a pan to address. Each of these builders has to return
             // without sending when the id is empty, as it can be while no pan is assigned.
             SetF6000DisplayCenter(14.05, "");
             SetF6000DisplayWidth(0.1, "");
             SetF6000Preamp("", 2);
             SetF6000Average("", 50);
             SetF6000FPS("", 24);
             SetF6000Gain("", 24);
             SetF6000Rate("", 80);
         },
         {},
         ""},
        {"pan antenna",
         [] { SetF6000PanAnt("0x40000002", 5); },
         {"display pan set 0x40000002 rxant=RX_B"},
         "SetF6000PanAnt 5, pan id 0x40000002"},
        {"pan antenna 4 on a 6400",
         [] { SetF6000PanAnt("0x40000002", 4); },
         {"display pan set 0x40000002 rxant=XVTR"},
         ""},
        {"preamp on a 6400",
         [] { SetF6000Preamp("0x40000000", 2); },
         {"display pan set 0x40000000 rfgain=16.0"},
         "SetF6000Preamp 2, panid 0x40000000, bandpower 1"},
        {"preamp on a 6600",
         [] {
             // The model is changed inside the row because the same preamp step means a different
             // gain by model: step 2 is 16 on a 6400 or 6600 and 20 on a 6500.
             g_f6kmodel = 6600;
             SetF6000Preamp("0x40000000", 2);
         },
         {"display pan set 0x40000000 rfgain=16.0"},
         ""},
        {"preamp on a 6500",
         [] {
             g_f6kmodel = 6500;
             SetF6000Preamp("0x40000000", 2);
         },
         {"display pan set 0x40000000 rfgain=20.0"},
         ""},
        {"preamp on a 6700",
         [] {
             g_f6kmodel = 6700;
             SetF6000Preamp("0x40000001", 3);
         },
         {"display pan set 0x40000001 rfgain=30.0"},
         ""},
        {"preamp without band power",
         [] {
             // Preamp gain also depends on the band power setting. It is put back to 1 straight
             // away, so that later rows run with the usual value.
             g_rememberband = 0;
             SetF6000Preamp("0x40000000", 2);
             g_rememberband = 1;
         },
         {},
         ""},
        {"average",
         [] { SetF6000Average("0x40000003", 50); },
         {"display pan set 0x40000003 average=50.0"},
         "SetF6000Average 50, panid 0x40000003"},
        {"frame rate",
         [] { SetF6000FPS("0x40000003", 24); },
         {"display pan set 0x40000003 fps=24.0"},
         "SetF6000FPS 24, panid 0x40000003"},
        {"waterfall gain",
         [] { SetF6000Gain("0x40000003", 24); },
         {"display panafall set 0x40000003 color_gain=24.0"},
         "SetF6000Gain 24, panid 0x40000003"},
        {"waterfall rate",
         [] { SetF6000Rate("0x40000003", 80); },
         {"display panafall set 0x40000003 line_duration=80.0"},
         "SetF6000Rate 80, panid 0x40000003"},
        {"band zoom", [] { BandZoom(); }, {"display pan set 0x40000000 band_zoom=1"}, "BandZoom"},
        {"band zoom again", [] { BandZoom(); }, {"display pan set 0x40000000 band_zoom=0"}, "BandZoom"},
        {"segment zoom", [] { SegmentZoom(); }, {"display pan set 0x40000000 segment_zoom=1"}, "SegmentZoom"},
        {"spot",
         [] { AddF6000Spot("DL1ABC", "14.025"); },
         {"spot add callsign=DL1ABC rx_freq=14.025"},
         "AddF6000Spot callsign DL1ABC, freq 14.025"},
        {"spot clear", [] { SetF6000SpotClear(); }, {"spot clear"}, "SetF6000SpotClear 0"},
    });
    // The monitor antenna's name is shown on a 6600 or 6700.
    g_f6kmodel = 6700;
    EXPECT_EQ(Wire([] { SetF6000PanAnt("0x40000001", 4); }), Texts{"display pan set 0x40000001 rxant=XVTA"});
    CWnd* monAnt = g_swlpanel ? g_swlpanel->GetDlgItem(2643) : nullptr;
    ASSERT_NE(monAnt, nullptr);
    // As with the receive antenna, the label shows XVTR while the command carries XVTA.
    EXPECT_EQ(monAnt->GetWindowTextString(), "XVTR");
    EXPECT_TRUE(monAnt->IsWindowVisible());

    // The settings of all eight pans, pan by pan, with the default values.
    Texts all;
    // Builds the expected list of 8 pans with 4 commands each, 32 in all. Average and frame rate
    // go to the pan, colour gain and line duration to the panafall. The ids differ only in their
    // last digit, 0 to 7.
    for (int k = 0; k < 8; ++k) {
        const std::string id = "0x4000000" + std::to_string(k);
        all.push_back("display pan set " + id + " average=50.0");
        all.push_back("display pan set " + id + " fps=24.0");
        all.push_back("display panafall set " + id + " color_gain=24.0");
        all.push_back("display panafall set " + id + " line_duration=80.0");
    }
    EXPECT_EQ(Wire([] { SetF6000AllPanDisplays(); }), all);

    // (The panel's frequency is set with the command: until then the radio's reports move it.)
    // A tune inside a preset segment centres the pan on it once and leaves the pan to the program.
    g_panpresetcount = 2;
    // The first segment runs from 14.0 to 14.1 MHz, so a tune into it has to set the centre to
    // 14.05 and the width to 0.1.
    g_panpresets[0] = FreqRange{14.0, 14.1};
    g_panpresets[1] = FreqRange{14.1, 14.35};
    g_f6kpanranges = 1;
    g_f6kautopan = 0;
    EXPECT_EQ(Wire([] {
                  radio_freq = 14.05;
                  SetF6000Freq(0, "FA00014050000;", 14);
              }),
              (Texts{"display pan set 0x40000000 center=14.050000",
                     "display pan set 0x40000000 bandwidth=0.100000", "slice tune 0 14.050000 autopan=0"}));
    EXPECT_EQ(Wire([] {
                  // 14.06 lies in the same segment as the tune before it, so the pan is already in
                  // place and the tune is sent alone. Sending the centre again on each step would
                  // make the display restart while the operator tunes.
                  radio_freq = 14.06;
                  SetF6000Freq(0, "FA00014060000;", 14);
              }),
              (Texts{"slice tune 0 14.060000 autopan=0"}));
    // Outside every segment the radio keeps the pan on the slice itself.
    EXPECT_EQ(Wire([] {
                  // 14.4 is above the last segment's upper edge of 14.35, so no preset applies and
                  // autopan goes back to 1, although g_f6kautopan is still 0.
                  radio_freq = 14.4;
                  SetF6000Freq(0, "FA00014400000;", 14);
              }),
              (Texts{"slice tune 0 14.400000 autopan=1"}));
}

TEST_F(FlexCommandForms, SliceReceiveSettings) {
    Connect();
    // VFO A on slice 0 only; the radio has reported filter and RIT.
    for (auto& sl : slicetbl)
        if (sl.vexaassign == 1) sl.vexaassign = -1;
    ASSERT_EQ(GetSliceForVfo(0), 0);
    // The filter and RIT builders send nothing until the radio has reported its own values. These
    // flags stand for such reports, and the rows further down clear them for a moment to show the
    // refusal.
    g_f6kfiltrcvd = 1;
    g_f6kdataflag = 0;
    radioritrec = 1;
    // In CW the filter edges are offsets from the carrier, and the lower one may not go below
    // minus this value. It is fixed at 600 so that the numbers in the wide CW row can be worked
    // out.
    g_bfo = 600;
    g_f6kcwl = 0;
    pbtactive = 0;
    Check({
        {"filter in USB",
         [] {
             g_mode = '1';
             SetF6000Filter(0, 300, 2700);
         },
         {"filt 0 300 2700"},
         "SetF6000Filter slice 0, lo 300, hi 2700"},
        {"filter in LSB is mirrored",
         [] {
             // In lower sideband the audio lies below the carrier, so both edges change sign and
             // also places: 300 to 2700 becomes -2700 to -300, keeping the lower number first.
             g_mode = '2';
             SetF6000Filter(0, 300, 2700);
         },
         {"filt 0 -2700 -300"},
         ""},
        {"CW filter 400 wide",
         [] {
             // 400 wide is centred on the carrier, -200 to 200. The trace shows mode 51, which is
             // the character code of '3'.
             g_mode = '3';
             g_filtertable[0].width = 400;
             SmartCatFilter(0, 0);
         },
         {"filt 0 -200 200"},
         "SmartCatFilter width 400, index 0, mode 51, vfo 0"},
        {"CW filter 2000 wide",
         [] {
             // Centred, 2000 wide would run from -1000 to 1000. The lower edge is held at -600 by
             // g_bfo, and the upper one moves to 1400 so that the width stays 2000.
             g_filtertable[0].width = 2000;
             SmartCatFilter(0, 0);
         },
         {"filt 0 -600 1400"},
         ""},
        // A data mode named FT8 or FT4 keeps the SSB edges, whichever of the two data buttons names it.
        {"FT8 in the first data mode",
         [] {
             g_mode = '5';
             // The label has a trailing blank on purpose and still has to count as FT8. The edges
             // are 150 and 150 + 3000 = 3150, and the marker setting of 3 must not change them.
             g_rttylabel = "FT8 ";
             g_rttylabel2 = "RTTY";
             g_f6kdigmarker = 3;
             g_filtertable[0].width = 3000;
             SmartCatFilter(0, 0);
         },
         {"filt 0 150 3150"},
         ""},
        {"FT4 in the second data mode",
         [] {
             g_mode = '8';
             // The first label is set to RTTY so that the match can come only from the second one,
             // which belongs to mode '8'. The width of 3000 is still that of the row before.
             g_rttylabel = "RTTY";
             g_rttylabel2 = "FT4";
             SmartCatFilter(0, 0);
         },
         {"filt 0 150 3150"},
         ""},
        {"FT4 in the first data mode",
         [] {
             g_mode = '5';
             g_rttylabel = "FT4";
             g_rttylabel2 = "RTTY";
             SmartCatFilter(0, 0);
         },
         {"filt 0 150 3150"},
         ""},
        {"AGC fast", [] { SetF6000AGC(0, '3'); }, {"slice set 0 agc_mode=fast"}, "SetF6000AGC 0, slice 0"},
        {"AGC medium", [] { SetF6000AGC(0, '2'); }, {"slice set 0 agc_mode=med"}, ""},
        {"AGC slow", [] { SetF6000AGC(0, '1'); }, {"slice set 0 agc_mode=slow"}, ""},
        {"AGC off", [] { SetF6000AGC(0, '0'); }, {"slice set 0 agc_mode=off"}, ""},
        {"AGC unknown", [] { SetF6000AGC(0, 'x'); }, {"slice set 0 agc_mode=med"}, ""},
        {"threshold",
         [] {
             // The AGC mode chooses the key to be sent: with AGC running the level is the
             // threshold. The next rows rely on this mode and show the two-digit form, 5 as 05,
             // and the limit, 150 as 99.
             g_agcmode = '3';
             SetF6000RFGain(0, 45);
         },
         {"slice set 0 agc_threshold=45"},
         "SetF6000RFGain slice 0, vol 45, bound 1, realslice 0"},
        {"threshold of one digit", [] { SetF6000RFGain(0, 5); }, {"slice set 0 agc_threshold=05"}, ""},
        {"threshold above 99", [] { SetF6000RFGain(0, 150); }, {"slice set 0 agc_threshold=99"}, ""},
        {"level with AGC off",
         [] {
             // With AGC off the same call sets agc_off_level, since a threshold has no effect
             // without AGC.
             g_agcmode = '0';
             SetF6000RFGain(0, 45);
         },
         {"slice set 0 agc_off_level=45"},
         ""},
        {"mute",
         [] { SetF6000Audio(0, 1); },
         {"audio client 0 slice 0 mute 1"},
         "SetF6000Audio slice 0, mute 1, g_bound 1"},
        {"gain on a muted slice",
         [] { SetF6000AudioVolume(0, 35); },
         {"audio client 0 slice 0 mute 0", "audio client 0 slice 0 gain  35"},
         "SetF6000AudioVolume slice 0, vol 35, bound 1"},
        {"gain", [] { SetF6000AudioVolume(0, 100); }, {"audio client 0 slice 0 gain 100"}, ""},
        {"gain 0", [] { SetF6000AudioVolume(0, 0); }, {"audio client 0 slice 0 mute 1"}, ""},
        {"balance",
         [] { SetF6000AudioPan(0, 50); },
         {"audio client 0 slice 0 pan 050"},
         "SetF6000AudioPan slice 0, vol 50"},
        {"balance of one digit", [] { SetF6000AudioPan(0, 5); }, {"audio client 0 slice 0 pan 005"}, ""},
        {"NB 3", [] { SetF6000NB(3, 0); }, {"slice set 0 nb=0"}, "SetF6000NB 3, slice 0"},
        {"NB 5", [] { SetF6000NB(5, 0); }, {"slice set 0 nb=0"}, ""},
        {"NB 40", [] { SetF6000NB(40, 0); }, {"slice set 0 nb=1", "slice set 0 nb_level=40"}, ""},
        {"WNB 6",
         [] { SetF6000WNB(6, 0); },
         {"slice set 0 wnb=1", "slice set 0 wnb_level=6"},
         "SetF6000WNB 6, slice 0"},
        {"NR 50", [] { SetF6000NR(50, 0); }, {"slice set 0 nr=1", "slice set 0 nr_level=50"}, ""},
        {"ANF 0", [] { SetF6000ANF(0, 0); }, {"slice set 0 anf=0"}, ""},
        {"APF 70", [] { SetF6000APF(70, 0); }, {"slice set 0 apf=1", "slice set 0 apf_level=70"}, ""},
        {"RIT",
         [] { SetF6000RIT(0, 250); },
         {"slice set 0 rit_freq=250 "},
         "SetF6000RIT slice 0, rit 250, radioritrec 1, realslice 0"},
        {"RIT on",
         [] { SetF6000RITOn(0, 1); },
         {"slice set 0 rit_on=1 "},
         "SetF6000RITOn slice 0, on 1, radioritrec 1"},
        {"XIT",
         [] { SetF6000XIT(0, -100); },
         {"slice set 0 xit_freq=-100 "},
         "SetF6000XIT slice 0, xit -100, realslice 0"},
        {"XIT on",
         [] { SetF6000XITOn(0, 1); },
         {"slice set 0 xit_on=1 "},
         "SetF6000XITOn slice 0, on 1, realsice 0"},
        {"RIT before the radio's report",
         [] {
             // Clears the RIT report flag, calls both RIT builders and sets the flag again. The
             // 250 of the earlier row has to stay in the slice table, which is checked after the
             // rows.
             radioritrec = 0;
             SetF6000RIT(0, 100);
             SetF6000RITOn(0, 0);
             radioritrec = 1;
         },
         {},
         ""},
        {"equaliser in CW",
         [] {
             g_mode = '3';
             // Eight different values, -3 to 4, so that a swapped or repeated band would show up
             // in the texts. CW and SSB have tables of their own, and the mode picks between them.
             for (int i = 0; i < 8; ++i) g_f6krxeqcw[i] = i - 3;
             SendF6000RXEQ();
         },
         {"eq RXsc 63Hz=-3", "eq RXsc 125Hz=-2", "eq RXsc 250Hz=-1", "eq RXsc 500Hz=0", "eq RXsc 1000Hz=1",
          "eq RXsc 2000Hz=2", "eq RXsc 4000Hz=3", "eq RXsc 8000Hz=4"},
         "sendrxeq value -3, incr 0"},
        {"equaliser in LSB",
         [] {
             g_mode = '2';
             // The values 0 to 70 do not match the CW table's, so sending from the wrong table
             // would be noticed.
             for (int i = 0; i < 8; ++i) g_f6krxeqssb[i] = 10 * i;
             SendF6000RXEQ();
         },
         {"eq RXsc 63Hz=0", "eq RXsc 125Hz=10", "eq RXsc 250Hz=20", "eq RXsc 500Hz=30", "eq RXsc 1000Hz=40",
          "eq RXsc 2000Hz=50", "eq RXsc 4000Hz=60", "eq RXsc 8000Hz=70"},
         ""},
        {"no equaliser in AM",
         [] {
             g_mode = '0';
             SendF6000RXEQ();
         },
         {},
         ""},
        {"lock",
         [] {
             // SetF6000LOCK takes no argument: the flag decides between lock and unlock, and the
             // slice is VFO A's.
             g_flexlock = 1;
             SetF6000LOCK();
         },
         {"slice lock 0"},
         "SetF6000LOCK 1, slice 0"},
        {"unlock",
         [] {
             g_flexlock = 0;
             SetF6000LOCK();
         },
         {"slice unlock 0"},
         ""},
        {"DAX",
         [] {
             g_dax = 2;
             SetF6000Dax(0);
         },
         {"slice set 0 dax=2"},
         "SetF6000Dax 0"},
        {"play", [] { F6KPlay(); }, {"slice set 0 play=1"}, "F6KPlay"},
        {"play again", [] { F6KPlay(); }, {"slice set 0 play=0"}, ""},
        {"record", [] { F6KRecord(); }, {"slice set 0 record=1"}, "F6KRecord"},
        {"VFO B without a slice",
         [] {
             // VFO B lost its slices at the start of the test, so each of these builders has to
             // stop at the failed lookup.
             SetF6000Filter(1, 300, 2700);
             SetF6000RFGain(1, 45);
             SetF6000Audio(1, 1);
             SetF6000AudioVolume(1, 35);
             SetF6000NB(40, 1);
             SetF6000RIT(1, 100);
             SetF6000XIT(1, 100);
             SetF6000XITOn(1, 1);
         },
         {},
         ""},
        {"unbound",
         [] {
             // These three builders also need the program to be bound to a GUI client. The flag is
             // set back in the same run, because the last row still has to send.
             g_bound = 0;
             SetF6000RFGain(0, 45);
             SetF6000Audio(0, 0);
             SetF6000AudioVolume(0, 35);
             g_bound = 1;
         },
         {},
         ""},
        {"filter before the radio's report",
         [] {
             g_f6kfiltrcvd = 0;
             SetF6000Filter(0, 300, 2700);
             g_f6kfiltrcvd = 1;
         },
         {},
         "f6k filter not received"},
        // VFO B's filter follows VFO B's own sideband.
        {"filter of VFO B in LSB beside VFO A in USB",
         [] {
             // The two VFOs are given opposite sidebands. A filter computed from VFO A's mode
             // would come out as 300 to 2700, so the mirrored edges prove that g_modeb is used.
             g_mode = '1';
             g_modeb = '2';
             g_f6kdigmarker = 0;
             // This gives VFO B a slice again, so the row has to stay after the one that checks
             // VFO B without a slice.
             slicetbl[1].vexaassign = 1;
             slicetbl[1].in_use = 1;
             SetF6000Filter(1, 300, 2700);
         },
         {"filt 1 -2700 -300"},
         ""},
    });
    // 45 is the last level sent with AGC off, after the 99 of the limited threshold. The builders
    // keep what they send in the slice table, and later code reads it from there.
    EXPECT_EQ(slicetbl[0].agc_level, 45);
    EXPECT_EQ(slicetbl[0].apf, 1);
    EXPECT_EQ(slicetbl[0].apf_level, 70);
    EXPECT_EQ(slicetbl[0].nb, 1);
    EXPECT_EQ(slicetbl[0].rit_freq, 250);
    EXPECT_EQ(slicetbl[0].xit_on, 1);
}

// The pass-band shift the operator sets on the panel's PBT bar moves both edges of the filter sent.
TEST_F(FlexCommandForms, ThePanelsPassBandShiftMovesTheFilterEdges) {
    Connect();
    for (auto& sl : slicetbl)
        if (sl.vexaassign == 1) sl.vexaassign = -1;
    ASSERT_EQ(GetSliceForVfo(0), 0);
    g_f6kfiltrcvd = 1;
    g_f6kdataflag = 0;
    g_f6kdigmarker = 0;
    g_bfo = 600;
    ASSERT_NE(g_swlpanel, nullptr);
    CDragit* bar = &g_swlpanel->m_PbtDrag;
    const CRect inBar = bar->BarRect();
    // A quarter of the way along the bar, well left of the middle, so that the shift cannot come
    // out as 0 through rounding.
    const CPoint at(inBar.left + inBar.Width() / 4, inBar.CenterPoint().y);
    platform::SimulateMouse(bar, WM_LBUTTONDOWN, at, MK_LBUTTON);
    platform::SimulateMouse(bar, WM_LBUTTONUP, at);
    // The PBT button switches the shift on.
    CWnd* pbt = g_swlpanel->GetDlgItem(IDC_PBT);
    ASSERT_NE(pbt, nullptr);
    CRect r;
    pbt->GetClientRect(&r);
    platform::SimulateMouse(pbt, WM_LBUTTONDOWN, r.CenterPoint(), MK_LBUTTON);
    platform::SimulateMouse(pbt, WM_LBUTTONUP, r.CenterPoint());
    RunSteps(50);
    ASSERT_TRUE(Settle());
    // The shift is read back from the bar instead of being written down as a number, so the test
    // does not depend on the bar's width in pixels. At 0 the expected edges would be those without
    // any shift.
    const int shift = static_cast<int>(bar->GetValue());
    ASSERT_NE(shift, 0) << "a click left of the middle picks a shift below the carrier";
    Check({{"CW filter 400 wide, shifted",
            [] {
                g_mode = '3';
                g_filtertable[0].width = 400;
                SmartCatFilter(0, 0);
            },
            {strprintf("filt 0 %d %d", -200 + shift, 200 + shift)},
            ""}});
}

// After the bind the program pushes its settings to the radio once, in a fixed order.
TEST_F(FlexCommandForms, TheSettingsPushReachesTheRadioInItsOrder) {
    Connect();
    const auto c = radio->commands();
    // The entries are beginnings of commands, so values that come from settings do not matter.
    // Some stop early on purpose: the first agc_ entry leaves open whether the threshold or the
    // off level is sent.
    const char* const order[] = {"client bind client_id=",
                                 "sub tx all",
                                 "sub slice all",
                                 "sub meter all",
                                 "audio client 0 slice 0 gain ",
                                 "audio client 0 slice 0 mute 0",
                                 "slice set 0 agc_",
                                 "filt 0 ",
                                 "cw wpm ",
                                 "cwx wpm ",
                                 "slice set 0 agc_mode=",
                                 "transmit set rfpower ",
                                 "transmit set mon_gain_cw=",
                                 "cw break_in_delay ",
                                 "cw pitch ",
                                 "sub cwx all",
                                 "display pan set 0x40000000 rfgain=",
                                 "transmit set vox_enable=",
                                 "transmit set vox_delay=",
                                 "slice set 0 tx=1",
                                 "slice set 0 xit_freq=0 ",
                                 "radio set band_persistence_enabled=1"};
    // The position only moves forward. Other commands may stand between two entries, but an entry
    // that comes earlier than its predecessor is not found, and the test stops with its name.
    size_t at = 0;
    for (const char* want : order) {
        while (at < c.size() && c[at].rfind(want, 0) != 0) ++at;
        ASSERT_LT(at, c.size()) << "missing or out of order: " << want;
        // Steps past the match, so that one command cannot serve two entries: a line with
        // agc_mode= would otherwise fit both the short agc_ entry and the later agc_mode= one.
        ++at;
    }
    // Once only: the persistence line of the push is the only one.
    EXPECT_EQ(Occurrences(c, "sub cwx all"), 1u);
    EXPECT_EQ(Occurrences(c, "radio set band_persistence_enabled=1"), 1u);
}

// The one-second bind step: with several GUI clients it binds only to the configured station; with one
// it binds to that one whatever the setting says.
TEST_F(FlexCommandForms, TheBindStepChoosesTheConfiguredStationOrTheOnlyClient) {
    Connect();
    auto client = [](int i, const char* id, const char* station, const char* handle) {
        g_guiclients[i] = FlexGuiClient{id, "SmartSDR-Win", station, handle};
    };
    client(0, "AAAA-1111", "SHACK-PC", "0x11111111");
    client(1, "BBBB-2222", "LAPTOP", "0x22222222");
    // g_clientindex is the number of entries in use. Together with the two cleared flags it puts
    // the bind step back to where no bind has been sent.
    g_clientindex = 2;
    g_bound = 0;
    g_bindsent = 0;
    g_f6kstationname.clear();
    EXPECT_EQ(Wire([] { BindToGuiClient(); }), Texts{}) << "two clients and no station configured";
    g_f6kstationname = "LAPTOP";
    EXPECT_EQ(Wire([] { BindToGuiClient(); }), Texts{"client bind client_id=BBBB-2222"});
    EXPECT_EQ(myclient_handle, "0x22222222");
    // The flags are not reset before this call, so the earlier bind has to hold the step back from
    // sending a second one.
    EXPECT_EQ(Wire([] { BindToGuiClient(); }), Texts{}) << "bound once";

    // One client is left, and the configured name is still LAPTOP, which is not this client's. The
    // step binds to it all the same and takes over its station name and handle.
    g_clientindex = 1;
    g_bound = 0;
    g_bindsent = 0;
    EXPECT_EQ(Wire([] { BindToGuiClient(); }), Texts{"client bind client_id=AAAA-1111"});
    EXPECT_EQ(g_f6kstationname, "SHACK-PC");
    EXPECT_EQ(myclient_handle, "0x11111111");
}

// The interlock's transmit delay kept in the settings file is put back whenever the radio reports another;
// a kept delay of 0 is a delay like any other.
TEST_F(FlexCommandForms, TheKeptTransmitDelayIsPutBackWhenTheRadioReportsAnother) {
    Connect("F6K TX DELAY=0\n");
    const struct {
        const char* report;
        Texts wire;
    } rows[] = {{"S0x1A2B3C4D|interlock tx_delay=5", {"interlock tx_delay=00"}},
                {"S0x1A2B3C4D|interlock tx_delay=0", {}}};
    for (const auto& r : rows) {
        const size_t before = radio->commands().size();
        radio->push(r.report);
        // An answer comes within moments; none is waited for two seconds.
        PumpUntil([&] { return radio->commands().size() > before; }, 2);
        ASSERT_TRUE(Settle());
        const auto c = radio->commands();
        Texts sent;
        for (size_t i = before; i < c.size(); ++i)
            if (c[i] != "info") sent.push_back(c[i]);
        EXPECT_EQ(sent, r.wire) << r.report;
    }
}

// The bind command numbered where the count wraps (999, then 001) is recognised by its reply: the program
// is bound on the new connection and subscribes.
TEST_F(FlexCommandForms, ABindNumberedAfterTheWrapIsAnsweredAndBinds) {
    Connect();
    // Numbers commands up to target (0: none), drops the link and waits for the new connection's bind;
    // gives the count before the drop.
    auto reconnect = [&](int target, int* before) {
        // Outstanding commands have to be out before the count is moved, or they would shift it
        // afterwards. The loop then uses up numbers with harmless info commands, and if the count
        // is already past the target it runs on through the wrap until it gets there.
        ASSERT_TRUE(Settle());
        while (target != 0 && g_flexseq != target) SendFlexCommand("info");
        *before = g_flexseq;
        // Both marks are taken before the drop, so that a bind line or a connection from before it
        // cannot be taken for the new one.
        const size_t mark = radio->lines().size();
        const int connections = radio->connections();
        radio->dropConnection();
        // A failed assertion in here ends only the lambda, so the callers have to look at
        // HasFatalFailure after calling it.
        ASSERT_TRUE(
            PumpUntil([&] { return radio->connections() == connections + 1 && g_flexconnected == 1; }));
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto l = radio->lines();
                for (size_t i = mark; i < l.size(); ++i)
                    if (l[i].find("|client bind client_id=") != std::string::npos) return true;
                return false;
            },
            20));
    };
    auto bindNumber = [&](size_t from) {
        const auto l = radio->lines();
        // Searches from the newest line back to the mark, so the last bind is found. The number is
        // read after the leading C and stops at the bar: C001 gives 1. If there is no bind the
        // result is -1.
        for (size_t i = l.size(); i-- > from;)
            if (l[i].find("|client bind client_id=") != std::string::npos) return std::atoi(l[i].c_str() + 1);
        return -1;
    };
    int before = 0;
    size_t mark = radio->lines().size();
    reconnect(0, &before);
    ASSERT_FALSE(HasFatalFailure());
    int bind = bindNumber(mark);
    // The measuring run must not wrap itself, because the plain difference taken below would then
    // be wrong.
    ASSERT_GT(bind, before);
    ASSERT_TRUE(RunUntil([] { return g_bound == 1; }, 20));
    // Commands the program sends from the loss up to its bind, the bind included.
    int steps = bind - before;
    bool wrapped = false;
    // How many commands go out between the loss and the bind depends on how the reconnection meets the
    // timers, so the aim is taken again from each try.
    for (int attempt = 0; attempt < 30 && !wrapped; ++attempt) {
        mark = radio->lines().size();
        // The bind falls on 001.
        reconnect(1000 - steps, &before);
        bind = bindNumber(mark);
        ASSERT_FALSE(HasFatalFailure());
        wrapped = bind == 1;
        // When the count wrapped, 999 is added back: from 996 to a bind on 2 makes 2 + 999 - 996 =
        // 5 commands, namely 997, 998, 999, 001 and 002.
        steps = bind > before ? bind - before : bind + 999 - before;
        if (!wrapped) {
            // A try that missed has to be bound before the link is dropped again. The try that
            // hits is left unchecked here, because its binding is what the test is about.
            ASSERT_TRUE(RunUntil([] { return g_bound == 1; }, 20));
        }
    }
    ASSERT_TRUE(wrapped) << "the bind never fell on the wrap";
    EXPECT_TRUE(RunUntil([] { return g_bound == 1; }, 10)) << "the reply to C001's bind did not bind";
    EXPECT_TRUE(RunUntil(
        [&] {
            const auto l = radio->lines();
            for (size_t i = mark; i < l.size(); ++i)
                if (l[i].find("|sub slice all") != std::string::npos) return true;
            return false;
        },
        10));
}

// The operator's own RF gain change holds off the radio's echo of it for a second only: afterwards the
// panel follows the AGC threshold set at the radio again.
TEST_F(FlexCommandForms, AfterTheOperatorsRfGainTheRadiosThresholdIsFollowedAgain) {
    Connect();
    CSlider* slider = g_swlpanel ? g_swlpanel->Slider(2359) : nullptr;  // VFO A's RF gain
    ASSERT_NE(slider, nullptr);
    CStatic* label = g_swlpanel->RfGainLabel();
    ASSERT_NE(label, nullptr);
    CRect r;
    slider->GetClientRect(&r);
    const CPoint middle(r.Width() / 2, r.Height() / 2);
    const size_t before = radio->commands().size();
    // The move puts the mouse over the slider first, so that the wheel turns sent to the focus
    // window can be passed on to it.
    platform::SimulateMouse(slider, WM_MOUSEMOVE, middle);
    // The turn goes to the window with the focus, the slider under the mouse takes it.
    CWnd* focus = CWnd::GetFocus();
    ASSERT_NE(focus, nullptr);
    platform::SimulateWheel(focus, CPoint(1, 1), -WHEEL_DELTA);
    platform::SimulateWheel(focus, CPoint(1, 1), -2 * WHEEL_DELTA);
    RunSteps(50);
    ASSERT_TRUE(Settle());
    const auto c = radio->commands();
    // Looks only at commands sent after the mouse was used, since connecting already sends gain
    // settings of its own.
    ASSERT_TRUE(std::any_of(c.begin() + static_cast<long>(before), c.end(), [](const std::string& t) {
        return t.rfind("slice set 0 agc_threshold=", 0) == 0;
    })) << "the wheel on the slider sends the threshold";
    // At a hundred steps to the second this is one and a half seconds, safely past the hold-off. A
    // report pushed earlier could rightly be ignored.
    RunSteps(150);
    radio->push("S0x1A2B3C4D|slice 0 agc_threshold=70");
    EXPECT_TRUE(PumpUntil([&] { return label->GetWindowTextString() == "70"; }, 5))
        << label->GetWindowTextString();
}

// The receive filter waits for the radio's own report of VFO A's filter: the settings push leaves it out
// while the radio has not reported one.
TEST_F(FlexCommandForms, NoFilterIsSentBeforeTheRadioReportsOne) {
    peers::FlexRadio::Options options;
    // The simulated radio then leaves the filter out of its slice reports, so the program connects
    // and pushes its settings without having seen one.
    options.sliceFilter = false;
    Connect("", options);
    for (const auto& c : radio->commands()) EXPECT_NE(c.rfind("filt ", 0), 0u) << c;
    // The trace line shows that the push did ask for a filter and was refused. Without it the loop
    // above would also pass if the filter had simply been forgotten.
    EXPECT_GE(Count("f6k filter not received"), 1);
}

// The operator's own transmit controls reach the radio in its own commands: the panel's PTT button keys
// and unkeys the radio, and the power slider sets its power in watts of its 100.
TEST_F(FlexCommandForms, ThePanelsPttAndPowerReachTheRadioInItsOwnCommands) {
    Connect();
    CWnd* ptt = g_swlpanel ? g_swlpanel->Button(IDC_PTT) : nullptr;
    ASSERT_NE(ptt, nullptr);
    CRect r;
    ptt->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    // Press and release are watched separately, which shows that the radio is keyed while the
    // button is held and not toggled by a full click.
    EXPECT_EQ(Wire([&] { platform::SimulateMouse(ptt, WM_LBUTTONDOWN, centre); }), Texts{"xmit 1"});
    EXPECT_EQ(Wire([&] { platform::SimulateMouse(ptt, WM_LBUTTONUP, centre); }), Texts{"xmit 0"});

    CSlider* power = g_swlpanel->Slider(IDC_POWER_SLIDER);
    ASSERT_NE(power, nullptr);
    power->GetClientRect(&r);
    const int before = power->GetPos();
    const CPoint middle(r.Width() / 2, r.Height() / 2);
    const auto sent = Wire([&] {
        platform::SimulateMouse(power, WM_LBUTTONDOWN, middle);
        platform::SimulateMouse(power, WM_LBUTTONUP, middle);
    });
    const int pos = power->GetPos();
    ASSERT_NE(pos, before) << "the click moves the power slider";
    // (power x 1000 + 500) / 2550 watts.
    const std::string want = "transmit set rfpower " + std::to_string((pos * 1000 + 500) / 2550);
    // The command is searched for among those sent, because a press and a release may well send
    // more than this one.
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), want) != sent.end())
        << want << " in " << testing::PrintToString(sent);
}

// With no Flex output chosen for the transmit loop, connecting to the radio leaves a SainSmart loop relay
// as it was: only a chosen output is set to the stored loop state at connect.
TEST_F(FlexCommandForms, WithoutALoopOutputTheConnectLeavesTheLoopRelayAlone) {
    // A pseudo-terminal takes the place of the relay's serial port, and its path goes into the
    // settings, so bytes the program writes to the relay can be read back here.
    peers::PtyLogger relay;
    ASSERT_TRUE(relay.ok());
    ASSERT_NO_FATAL_FAILURE(
        Connect("TX LOOP=1\n[INTERFACE]\nSAINSMART COMPORT=" + relay.path() + "\nSAINSMART RELAY=3\n"));
    // Gives bytes that may still be under way time to arrive. Without the wait an empty result
    // would prove little.
    relay.Collect(100);
    EXPECT_EQ(relay.Raw(), "");
}
