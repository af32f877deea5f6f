// The Flex receive and transmit setting commands: what each sends for the slice of its VFO, and when it
// sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "net/flex.h"
#include "net/net_radios.h"
#include "panel/panel_globals.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/flex_commands_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The setup opens the gates that would otherwise hold commands back: g_bound for the slice audio
// commands, radioritrec for RIT, and g_rememberband for the transmit delay. Tests below clear one
// of them again to show that nothing is sent.
class FlexSettings : public FlexCommandsTest {
  protected:
    void SetUp() override {
        FlexCommandsTest::SetUp();
        g_bound = 1;
        radioritrec = 1;
        g_rememberband = 1;
    }
};

// The PTT keys a Flex 6000 through its own transmit command: the ';' radios' "TX;" never reaches it.
TEST_F(FlexSettings, PttKeysAndUnkeysTheRadioThroughItsOwnCommand) {
    // The tests that go through the general radio commands set g_k2 and g_slicemode first; those
    // that call the SetF6000 functions directly do without.
    g_k2 = 75;
    g_slicemode = 2;
    g_mode = '1';
    SetPttState(1);
    // Sent() hands over what was sent since the last call and empties the list, so each
    // expectation covers just the steps since the one before it.
    EXPECT_EQ(Sent(), (Lines{"xmit 1"}));
    SetPttState(0);
    EXPECT_EQ(Sent(), (Lines{"xmit 0"}));
}

// The volume controls of both VFOs reach a Flex 6000 as its slices' audio gain.
TEST_F(FlexSettings, VolumeOfBothVfosIsTheSlicesAudioGain) {
    g_k2 = 75;
    g_slicemode = 2;
    g_mode = '1';
    // The gain is the volume as a percentage of 63, cut to a whole number and padded with blanks
    // to three places: 63 gives 100, and 21 gives 33 with two blanks before it.
    SetRadioVolume(63);
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 0 gain 100"}));
    g_volumeb = 21;
    OnVolumeVFOB();
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 1 gain  33"}));
}

// RF gain of both VFOs reaches a Flex 6000 as its slices' AGC threshold in percent, the CW sidetone as the
// transmitter's CW monitor gain in percent.
TEST_F(FlexSettings, RfGainOfBothVfosAndTheSidetoneReachTheRadio) {
    g_k2 = 75;
    g_slicemode = 2;
    g_mode = '1';
    // Both AGC modes must be on here: with mode '0' the gain would go out as agc_off_level instead
    // of agc_threshold.
    g_agcmode = g_agcmodeb = '2';
    // The threshold runs against the gain value: 64 leaves 63 of 127, which is 49.6 percent and is
    // cut to 49, and 127 leaves 00. The sidetone runs straight: 51 of 255 is 20 percent.
    SetRfGain(64);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 agc_threshold=49"}));
    SetRfGainVFOB(127);
    EXPECT_EQ(Sent(), (Lines{"slice set 1 agc_threshold=00"}));
    SetSidetoneLevel(51);
    EXPECT_EQ(Sent(), (Lines{"transmit set mon_gain_cw=20"}));
}

// The AGC selections of both VFOs reach a Flex 6000 as their slices' AGC mode, never as a ';' command.
TEST_F(FlexSettings, AgcOfBothVfosReachesTheSlices) {
    g_k2 = 75;
    g_slicemode = 2;
    g_mode = '1';
    SetAgcMode('1');
    EXPECT_EQ(Sent(), (Lines{"slice set 0 agc_mode=slow"}));
    SetAgcModeVFOB('3');
    EXPECT_EQ(Sent(), (Lines{"slice set 1 agc_mode=fast"}));
}
// The filter waits for the radio's own report; an operator client has none and sends at once.
TEST_F(FlexSettings, AnOperatorClientSendsTheFilterWithoutARadioReport) {
    g_mode = '1';
    g_f6kfiltrcvd = 0;
    SetF6000Filter(0, 100, 2900);
    EXPECT_TRUE(Sent().empty());
    // g_f6kfiltrcvd is still 0, so the client flag alone lets the same call through.
    g_operatorclient = 1;
    SetF6000Filter(0, 100, 2900);
    EXPECT_EQ(Sent(), (Lines{"filt 0 100 2900"}));
}

TEST_F(FlexSettings, BlankerAndItsSiblingsSwitchOffAtFiveOrLessAndSendTheLevelAbove) {
    SetF6000NB(3, 0);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 nb=0"}));
    SetF6000NB(40, 0);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 nb=1", "slice set 0 nb_level=40"}));
    // The table takes the new state as the command is sent, without waiting for the radio to
    // report it.
    EXPECT_EQ(slicetbl[0].nb, 1);
    EXPECT_EQ(slicetbl[0].nb_level, 40);
    SetF6000NR(5, 1);
    EXPECT_EQ(Sent(), (Lines{"slice set 1 nr=0"}));
    // 6 is the lowest level that switches on. The three calls are collected into one expectation,
    // which also fixes their order.
    SetF6000WNB(6, 0);
    SetF6000ANF(50, 1);
    SetF6000APF(0, 0);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 wnb=1", "slice set 0 wnb_level=6", "slice set 1 anf=1",
                             "slice set 1 anf_level=50", "slice set 0 apf=0"}));
    // A VFO without a slice: nothing sent, nothing stored.
    slicetbl[1].vexaassign = -1;
    // A command finds its slice by looking for the VFO number in vexaassign; with -1 in slice 1,
    // no slice belongs to VFO B.
    SetF6000NB(40, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, AudioGainZeroMutesAndAGainUnmutesAMutedSliceFirst) {
    SetF6000AudioVolume(0, 0);
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 0 mute 1"}));
    EXPECT_EQ(slicetbl[0].mute, 1);
    // The stored mute flag decides whether an unmute goes first: it is 1 after the zero gain, so
    // 35 sends two commands. The unmute clears it, so 100 afterwards sends the gain alone.
    SetF6000AudioVolume(0, 35);
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 0 mute 0", "audio client 0 slice 0 gain  35"}));
    SetF6000AudioVolume(0, 100);
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 0 gain 100"}));
    SetF6000AudioPan(1, 7);
    EXPECT_EQ(Sent(), (Lines{"audio client 0 slice 1 pan 007"}));
    // Not bound to a GUI client yet: no audio commands.
    g_bound = 0;
    SetF6000Audio(0, 1);
    SetF6000AudioVolume(0, 20);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, AgcWordsThresholdAndOffLevel) {
    struct Case {
        char c;
        const char* word;
    };
    // A character outside '0' to '3' falls back to "med".
    for (const Case& c :
         {Case{'3', "fast"}, Case{'2', "med"}, Case{'1', "slow"}, Case{'0', "off"}, Case{'x', "med"}}) {
        SetF6000AGC(0, c.c);
        EXPECT_EQ(Sent(), (Lines{std::string("slice set 0 agc_mode=") + c.word})) << c.c;
    }
    // Five mode changes leave the hold at 1, so it is set and not counted up.
    EXPECT_EQ(g_flexagchold, 1);
    g_agcmode = '2';
    SetF6000RFGain(0, 7);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 agc_threshold=07"}));
    g_agcmodeb = '0';
    // With AGC off the level goes out under its own key and is limited to two digits: 150 is sent
    // as 99, while the table keeps the 150 that was asked for.
    SetF6000RFGain(1, 150);
    EXPECT_EQ(Sent(), (Lines{"slice set 1 agc_off_level=99"}));
    EXPECT_EQ(slicetbl[1].agc_level, 150);
    EXPECT_EQ(g_flexrfgainhold, 2);
    // The program's AGC wins over the radio's only when forced.
    g_agcmode = '3';
    // A result of 1 means the radio's mode stands and nothing is sent. With forcing on, the result
    // is 0 and the program's own mode, '3' for fast, goes back to the radio.
    EXPECT_EQ(SyncF6000AGCMode('1'), 1);
    EXPECT_TRUE(Sent().empty());
    g_f6kalwaysforceagc = 1;
    EXPECT_EQ(SyncF6000AGCMode('1'), 0);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 agc_mode=fast"}));
}

TEST_F(FlexSettings, RitAndXitEndInABlankAndRitWaitsForTheRadiosReport) {
    SetF6000RIT(0, -120);
    SetF6000RITOn(0, 1);
    SetF6000XIT(1, 50);
    SetF6000XITOn(1, 1);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 rit_freq=-120 ", "slice set 0 rit_on=1 ",
                             "slice set 1 xit_freq=50 ", "slice set 1 xit_on=1 "}));
    EXPECT_EQ(slicetbl[0].rit_freq, -120);
    EXPECT_EQ(slicetbl[1].xit_on, 1);
    // Without the radio's RIT report both the offset and the switch are held back.
    radioritrec = 0;
    SetF6000RIT(0, 10);
    SetF6000RITOn(0, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, ReceiveEqualiserByModeGroup) {
    // The two tables get values that cannot be confused, -3 to 4 for CW and 10 to 17 for SSB, so
    // the first band alone shows which table was used.
    for (int i = 0; i < 8; ++i) g_f6krxeqcw[i] = i - 3, g_f6krxeqssb[i] = 10 + i;
    g_mode = '3';
    SendF6000RXEQ();
    EXPECT_EQ(Sent(),
              (Lines{"eq RXsc 63Hz=-3", "eq RXsc 125Hz=-2", "eq RXsc 250Hz=-1", "eq RXsc 500Hz=0",
                     "eq RXsc 1000Hz=1", "eq RXsc 2000Hz=2", "eq RXsc 4000Hz=3", "eq RXsc 8000Hz=4"}));
    g_mode = '2';
    SendF6000RXEQ();
    EXPECT_EQ(Sent().front(), "eq RXsc 63Hz=10");
    // A mode that belongs to neither group sends no equaliser at all.
    g_mode = '0';
    SendF6000RXEQ();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, SliceTogglesUseVfoAsSlice) {
    // VFO A is moved from slice 0 to slice 2. The table index is the slice number the radio knows
    // and vexaassign is the VFO, so a command that used the VFO number as the slice would name 0
    // here.
    slicetbl[0].vexaassign = -1;
    slicetbl[2].vexaassign = 0;
    slicetbl[2].in_use = 1;
    g_flexlock = 1;
    // The lock command sends the state found in g_flexlock and does not flip it; play, further
    // down, flips its own state on each call.
    SetF6000LOCK();
    g_flexlock = 0;
    SetF6000LOCK();
    g_dax = 3;
    SetF6000Dax(0);
    F6KPlay();
    F6KPlay();
    F6KRecord();
    EXPECT_EQ(Sent(), (Lines{"slice lock 2", "slice unlock 2", "slice set 2 dax=3", "slice set 2 play=1",
                             "slice set 2 play=0", "slice set 2 record=1"}));
}

TEST_F(FlexSettings, LowerSidebandFilterIsMirroredAndStored) {
    g_f6kfiltrcvd = 1;
    g_mode = '2';
    SetF6000Filter(0, 300, 2700);
    // In lower sideband the edges change sign and trade places on the wire, so that the lower
    // number still comes first: 300 and 2700 become -2700 and -300.
    EXPECT_EQ(Sent(), (Lines{"filt 0 -2700 -300"}));
    // The table negates each edge where it stands, without trading places, so in lower sideband
    // filter_lo is the larger number. Code that takes a width from these fields must allow for
    // that.
    EXPECT_EQ(slicetbl[0].filter_lo, -300);
    EXPECT_EQ(slicetbl[0].filter_hi, -2700);
    g_mode = '1';
    SetF6000Filter(0, 300, 2700);
    EXPECT_EQ(Sent(), (Lines{"filt 0 300 2700"}));
    EXPECT_EQ(slicetbl[0].filter_lo, 300);
    g_f6kfiltrcvd = 0;
    SetF6000Filter(0, 300, 2700);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, AntennaNamesFollowTheModel) {
    slicetbl[0].vexaassign = -1;
    slicetbl[2].vexaassign = 0;
    slicetbl[2].in_use = 1;
    // This pan id ties the slice to entry 1 of the pan table, where the chosen receive antenna is
    // expected below.
    std::strcpy(slicetbl[2].panid, "0x40000001");
    ResetPanTable();
    g_f6kmodel = 6400;
    // The same antenna number has a different name by model: 3 is XVTR on a 6400 and XVTA on a
    // 6700.
    g_txant = 3;
    SetF6000TxAntM();
    g_f6kmodel = 6700;
    SetF6000TxAntM();
    EXPECT_EQ(Sent(), (Lines{"slice set 2 txant=XVTR", "slice set 2 txant=XVTA"}));
    g_f6kmodel = 6600;
    g_rxant = 4;
    SetF6000RxAntM();
    EXPECT_EQ(Sent(), (Lines{"slice set 2 rxant=XVTA"}));
    // The sequence number of the antenna command is kept, and the pan's entry takes the new
    // antenna at once. The name for display can differ from the name sent: 4 is sent as XVTA and
    // shown as XVTR.
    EXPECT_EQ(g_rxantseq, g_flexseq);
    EXPECT_EQ(f6kpantbl[1].rxant, 4);
    EXPECT_STREQ(FlexRxAntDisplayName(4), "XVTR");
    // Numbers outside the table send nothing; SetF6000TxAnt takes 1 to 3 only.
    g_rxant = 9;
    SetF6000RxAntM();
    SetF6000TxAnt(4);
    EXPECT_EQ(g_txant, 3);
    // The expectation after this call also covers the two calls before it, so it proves that 9 and
    // 4 sent nothing.
    SetF6000TxAnt(1);
    EXPECT_EQ(Sent(), (Lines{"slice set 2 txant=ANT1"}));
}

TEST_F(FlexSettings, TransmitFilterBy60MetresDataModeAndOverride) {
    g_ssblowcutflex = 150;
    g_ssbhighcutflex = 3100;
    // On this 60 metre frequency the upper edge is held to 2900 although 3100 is set; the lower
    // edge stays at 150. g_lasttxhigh keeps the value sent, not the setting.
    radio_freq = 5.3585;
    g_mode = '1';
    g_allowtxbwoverride = 1;
    SetF6000TxFilterForMode();
    EXPECT_EQ(Sent(), (Lines{"transmit set filter_low=150 filter_high=2900   "}));
    EXPECT_EQ(g_lasttxhigh, 2900);
    radio_freq = 14.074;
    g_mode = '5';
    // In mode '5' with an FT8 label the filter is a fixed 100 to 4000, whatever the SSB cuts are.
    // The label stays set for the next step, where mode '1' takes no notice of it.
    g_rttylabel = "FT8";
    SetF6000TxFilterForMode();
    EXPECT_EQ(Sent(), (Lines{"transmit set filter_low=100 filter_high=4000   "}));
    g_mode = '1';
    SetF6000TxFilterForMode();
    EXPECT_EQ(Sent(), (Lines{"transmit set filter_low=150 filter_high=3100   "}));
    g_allowtxbwoverride = 0;
    SetF6000TxFilterForMode();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, PowerRingKeepsTheLastSixSequenceNumbers) {
    int seqs[7];
    // The index moves on before it stores and wraps after six: calls one to five fill slots 1 to
    // 5, the sixth goes to slot 0 and the seventh to slot 1 again.
    for (int i = 0; i < 7; ++i) {
        SetF6000Power(50 + i);
        seqs[i] = g_flexseq;
    }
    EXPECT_EQ(Sent().back(), "transmit set rfpower 56");
    // The first went to slot 1; the seventh overwrote it.
    EXPECT_EQ(g_f6kpowerseq[1], seqs[6]);
    EXPECT_EQ(g_f6kpowerseq[0], seqs[5]);
}

TEST_F(FlexSettings, InterlockOutputsAndDelay) {
    g_f6ktxloop = 1;
    g_f6ktxloopb = 2;
    radio_freq = 14.0;
    SetHFBTxOut(1);
    EXPECT_EQ(Sent(), (Lines{"interlock tx2_enabled=1", "interlock tx1_enabled=0"}));
    // At 144 MHz the HF output switch does nothing, and the output numbers 0 and 4 lie outside the
    // usable range. A single expectation covers all three calls.
    radio_freq = 144.0;
    SetHFBTxOut(0);
    SetF6000TxOut(0, 1);
    SetF6000TxOut(4, 1);
    EXPECT_TRUE(Sent().empty());
    // A stored delay of -1 holds the command back even though the call itself passes 5.
    g_f6ktxdelay = -1;
    SetF6000TxDelay(5);
    EXPECT_TRUE(Sent().empty());
    g_f6ktxdelay = 5;
    SetF6000TxDelay(5);
    EXPECT_EQ(Sent(), (Lines{"interlock tx_delay=05"}));
    g_rememberband = 0;
    SetF6000TxDelay(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FlexSettings, CwFunctions) {
    // One speed setting makes two commands, because the key and the text sender of the radio each
    // have their own speed.
    SetF6000CWWPM(28);
    SetF6000CWPitch(600);
    SetF6000Delay(150);
    SetF6000CWST(40);
    SetF6000CWXMSG();
    // Each character sent carries a running number, here 1 and 2. A blank travels as the character
    // 0x7F, and a line feed sends nothing.
    SetF6000CWCHAR('K');
    SetF6000CWCHAR(' ');
    SetF6000CWCHAR('\n');
    SetF6000CWXCLEAR();
    EXPECT_EQ(Sent(), (Lines{"cw wpm 28", "cwx wpm 28", "cw pitch 600", "cw break_in_delay 150",
                             "transmit set mon_gain_cw=40", "sub cwx all", "cwx send \"K\" 1",
                             "cwx send \"\x7f\" 2", "cwx clear"}));
    // The delay is remembered because the mode builder sends it again when a slice goes to CW.
    EXPECT_EQ(g_f6kdelay, 150);
    SetF6000Xmit(1);
    SetF6000Tune(0);
    SetF6000VOX(1);
    SetF6000VoxDelay(20);
    EXPECT_EQ(Sent(),
              (Lines{"xmit 1", "transmit tune 0", "transmit set vox_enable=1", "transmit set vox_delay=20"}));
}

TEST_F(FlexSettings, TheModeBuilderSetsTheSliceModeOfItsVfo) {
    g_k2 = 75;
    g_slicemode = 2;
    g_f6kdelay = 30;
    // The last argument is the destination: 1 reaches the slice of VFO A and 10 that of VFO B.
    setmodek2('2', '2', 1);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 mode=LSB"}));
    setmodek2('1', '1', 10);
    EXPECT_EQ(Sent(), (Lines{"slice set 1 mode=USB"}));
    setmodek2('3', '3', 1);
    EXPECT_EQ(Sent(), (Lines{"slice set 0 mode=CW", "cw break_in_delay 30"}));
    // Destination 3 names no slice: only the break-in delay of CW.
    setmodek2('2', '2', 3);
    EXPECT_TRUE(Sent().empty());
    // The mode is still CW from the step before, so the call without a slice stored nothing
    // either.
    EXPECT_EQ(slicetbl[0].mode, std::string("CW"));
}

}  // namespace

namespace {

TEST_F(FlexSettings, SliceTableMessageRoundTripAndBoundedTexts) {
    g_f6kmodel = 6600;
    g_dspversion = 3435;
    std::strcpy(slicetbl[2].client_handle, "0x1A2B3C4D");
    slicetbl[2].vexaassign = 5;
    unsigned char msg[kSliceTableBytes];
    // The message holds the model at 0, the version at 4, eight four-byte in_use values from 8,
    // eight assignments from 40, pan ids of 12 bytes each from 72, and client handles of 11 bytes
    // each from 168. Slice 2's handle is therefore at 168 + 22.
    EncodeSliceTable(msg);
    // Little-endian fields at their offsets.
    EXPECT_EQ(msg[0] | msg[1] << 8, 6600);
    EXPECT_EQ(msg[4] | msg[5] << 8, 3435);
    EXPECT_EQ(msg[8], 1);              // in_use of slice 0
    EXPECT_EQ(msg[40 + 4 * 3], 0xFF);  // vexaassign -1 of slice 3
    EXPECT_STREQ(reinterpret_cast<char*>(msg + 72 + 12), "0x40000001");
    EXPECT_STREQ(reinterpret_cast<char*>(msg + 168 + 22), "0x1A2B3C4D");
    // The table is emptied so that whatever is found in it later can have come only from the
    // message.
    for (auto& s : slicetbl) s = F6KSlice{};
    g_operatorclient = 1;
    g_f6kmodel = 0;
    // A partner's slot without its NUL and an assignment out of range are kept within bounds.
    std::memset(msg + 72 + 12 * 4, 'x', 12);
    msg[40 + 4 * 4] = 99;
    // 25, the letter Z, is the highest assignment accepted and 26 the first refused. All four
    // bytes are written, since an encoded -1 would leave 0xFF in the upper three.
    const unsigned char pastZ[4] = {26, 0, 0, 0}, letterZ[4] = {25, 0, 0, 0};
    std::memcpy(msg + 40 + 4 * 5, pastZ, 4);
    std::memcpy(msg + 40 + 4 * 6, letterZ, 4);
    ReceiveSliceTable(msg, kSliceTableBytes);
    EXPECT_EQ(g_f6kmodel, 6600);
    EXPECT_EQ(slicetbl[1].vexaassign, 1);
    EXPECT_STREQ(slicetbl[1].panid, "0x40000001");
    EXPECT_STREQ(slicetbl[2].client_handle, "0x1A2B3C4D");
    EXPECT_EQ(slicetbl[2].vexaassign, 5);
    // The 12 bytes without an end mark are cut to 11 characters, which leaves room for the NUL.
    EXPECT_EQ(std::string(slicetbl[4].panid), std::string(11, 'x'));
    EXPECT_EQ(slicetbl[4].vexaassign, -1);
    EXPECT_EQ(slicetbl[5].vexaassign, -1);
    EXPECT_EQ(slicetbl[6].vexaassign, 25);
    slicetbl[0].in_use = 7;
    // A short message is dropped whole: in_use of slice 0 lies at offset 8, well inside these 100
    // bytes, yet the 7 stays.
    ReceiveSliceTable(msg, 100);
    EXPECT_EQ(slicetbl[0].in_use, 7);
}

}  // namespace

namespace {

TEST_F(FlexSettings, DataModePredicates) {
    struct Case {
        char mode;
        int rtty, rtty2, lower;
    };
    // Modes '5' and '7' look at g_rttymode, '8' and '9' at g_rttymode2. For '5' and '8' a flag of
    // 0 means lower, for '7' and '9' a flag of 1 does; a mode that is not digital gives -1.
    for (const Case& c : {Case{'5', 0, 0, 1}, Case{'5', 1, 0, 0}, Case{'8', 0, 0, 1}, Case{'8', 0, 1, 0},
                          Case{'7', 1, 0, 1}, Case{'7', 0, 0, 0}, Case{'9', 0, 1, 1}, Case{'1', 0, 0, -1}}) {
        g_rttymode = c.rtty;
        g_rttymode2 = c.rtty2;
        EXPECT_EQ(IsTCIDigitalLower(c.mode), c.lower) << c.mode;
    }
    g_mode = '5';
    g_rttylabel = "FT4";
    EXPECT_EQ(IsFT8Mode(), 1);
    g_rttylabel = "RTTY";
    EXPECT_EQ(IsFT8Mode(), 0);
    // g_rttylabel still says RTTY, so the answer for mode '8' must come from the second label.
    g_mode = '8';
    g_rttylabel2 = "FT8";
    EXPECT_EQ(IsFT8Mode(), 1);
}

TEST_F(FlexSettings, ReceiveEqualiserFollowsTheModeWhenAsked) {
    g_f6krxeqbymode = 1;
    g_mode = '3';
    SetF6000Mode(0, "CW");
    const auto sent = Sent();
    // Nine commands are the mode itself and then the eight equaliser bands.
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[0], "slice set 0 mode=CW");
    EXPECT_EQ(sent[1], "eq RXsc 63Hz=0");
}

TEST_F(FlexSettings, OlderFirmwareStartsWithTheTransverterOutputsOff) {
    // The outputs are switched off in the order of the transverter table, not of the output
    // numbers: entry 2 names output 3 and entry 5 names output 1.
    g_usertransverters[2].f6000txout = 3;
    g_usertransverters[5].f6000txout = 1;
    g_dspversion = 2100;
    F6000Init1();
    const auto sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], "interlock tx3_enabled=0");
    EXPECT_EQ(sent[1], "interlock tx1_enabled=0");
    // With this newer version the outputs are not switched off first; the subscriptions lead.
    g_dspversion = 3400;
    F6000Init1();
    EXPECT_EQ(Sent().front(), "sub client all");
}

}  // namespace
