// The radio's memory channels read into a ".cdf" file and written back, through the real serial code:
// an Omni VII answering its channel records and a Yaesu answering "MR", each read, cleared and restored
// from the file written; a Ten-Tec radio that stops answering ends the read instead of hanging in it.
#include "radio/command/memory_transfer.h"

#include <gtest/gtest.h>

#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"
#include "support/ui_script.h"

namespace {

using Channel = peers::TenTecCore::Channel;

bool SameChannel(const Channel& a, const Channel& b) {
    return a.hz == b.hz && a.modes == b.modes && a.width == b.width && a.label == b.label;
}

// Starts a read (2476) or a write (2477) of the file at path, over the first `last` channels.
void StartTransfer(int command, const std::string& path, int last) {
    testsupport::FileDialogScript files;
    files.choose(path);
    g_mainwin->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    ASSERT_EQ(g_savemem, 1);
    g_memory_transfer_last = last;
}

class TenTecMemories : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    void SetUp() override {
        RecordRadioTest::SetUp();
        NewRadio("VER 1020-588");
    }
    void Open350OrOmni(const std::string& selection, int stepMs = 40) {
        OpenRadio(selection + "OMNI VII MEMORY TIMER=" + std::to_string(stepMs) + "\n");
        Run(300);
        ASSERT_EQ(g_radioawake, 1);
    }
    void Start(int command, const std::string& file, int last) {
        StartTransfer(command, dir.file(file), last);
    }
    // Runs until the transfer ended (or the limit passed).
    void RunTransfer(int limitMs) {
        for (int t = 0; t < limitMs && g_savemem; t += 10) Run(10);
        Run(100);
    }
};

class OmniMemories : public TenTecMemories {
  protected:
    void SetUp() override {
        TenTecMemories::SetUp();
        Open350OrOmni("OMNI7=1\n");
    }
};

TEST_F(OmniMemories, ChannelsReadIntoTheFileAndWrittenBackRoundTrip) {
    const Channel usb{14123456, "11", std::string(1, '\x13'), ""};  // 2.4 kHz: Omni VII code 19
    const Channel cw{7050000, "33", std::string(1, '\x1f'), ""};    // 500 Hz: code 31
    radio.core().SetChannel(0, usb);
    radio.core().SetChannel(3, cw);
    Start(2476, "radio.cdf", 5);
    EXPECT_EQ(g_muted, 1) << "the receiver is muted while the channels are recalled";
    EXPECT_EQ(g_swlpanel->Button(114)->GetBiState(), 1) << "\"SvMem\" is lit while the channels are read";
    EXPECT_EQ(g_swlpanel->Button(40143)->GetBiState(), 0);
    RunTransfer(20000);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(g_swlpanel->Button(114)->GetBiState(), 0);
    EXPECT_EQ(dir.read("radio.cdf"), "Memory 000,14.123456,USB,2400,,\nMemory 003, 7.050000,CW,500,,\n");
    EXPECT_EQ(g_memory_transfer_file, nullptr);
    EXPECT_EQ(g_muted, 0);
    EXPECT_GE(Count("InitializeRadio"), 2) << "the radio is initialised again after the read";

    const auto before = radio.core().Channels();
    radio.core().SetChannel(0, Channel{});
    radio.core().SetChannel(3, Channel{});
    Start(2477, "radio.cdf", 100);
    EXPECT_EQ(g_swlpanel->Button(40143)->GetBiState(), 1)
        << "\"RsMem\" is lit while the channels are written";
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(g_swlpanel->Button(40143)->GetBiState(), 0);
    const auto after = radio.core().Channels();
    for (int n : {0, 3}) {
        ASSERT_TRUE(after.count(n)) << n;
        EXPECT_TRUE(SameChannel(after.at(n), before.at(n)))
            << n << ": " << after.at(n).hz << " " << after.at(n).modes << " " << int(after.at(n).width[0]);
    }
    EXPECT_EQ(g_muted, 0);
    EXPECT_EQ(radio.RawReceived().find("EVA\r"), std::string::npos) << "the RX-350's VFO A command";
}

// Each mode code a channel answers with is named in the file as the memory list names it.
TEST_F(OmniMemories, EachModeCodeOfAChannelReadIsNamedInTheFile) {
    const std::string width(1, '\x13');  // 2.4 kHz
    const struct {
        const char* modes;
        const char* text;
    } rows[] = {{"00", "AM"}, {"22", "LSB"}, {"44", "FM"}, {"55", "SAM"}, {"77", "SAM"}, {"88", "RTTY"}};
    std::string expected;
    int n = 0;
    for (const auto& r : rows) {
        radio.core().SetChannel(n, Channel{14100000 + 1000 * n, r.modes, width, ""});
        expected += "Memory 00" + std::to_string(n) + ",14.10" + std::to_string(n) + "000," + r.text + ",2400,,\n";
        ++n;
    }
    Start(2476, "modes.cdf", n);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(dir.read("modes.cdf"), expected);
}

TEST_F(OmniMemories, WrittenLinesFollowTheirNamesAndWidthRules) {
    // Widths: kHz below 10, the default for none, the widest and the narrowest rows, a width read as a whole
    // number first; a name outside the channels keeps the running number; a frequency no record can carry
    // skips its line; the last line has no line end and is still stored.
    dir.write("in.cdf",
              "Memory 004,14.200000,LSB,2.4,,\n"
              "\n"
              "memory 009,21.300000,CW,,,\n"
              "Memory 999,3.500000,AM,20000,,\n"
              "Memory 040,fourteen,USB,2400,,\n"
              "Memory 041,1e300,USB,2400,,\n"
              "Memory 019,10.100000,USB,0.5,,\n"
              "Memory 012,7.050000\n"
              "Memory 099,28.400000,USB,2400,,\n"
              "Memory 011,1.900000,FM,50,,");
    radio.core().EnableMemories();
    Start(2477, "in.cdf", 100);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    const auto ch = radio.core().Channels();
    ASSERT_EQ(ch.size(), 7u);
    EXPECT_EQ(ch.at(4).hz, 14200000);
    EXPECT_EQ(ch.at(4).modes, "22");
    EXPECT_EQ(ch.at(4).width, std::string(1, '\x13')) << "2.4 is 2400 Hz";
    EXPECT_EQ(ch.at(9).modes, "33");
    EXPECT_EQ(ch.at(9).width, std::string(1, '\x06')) << "no width is 6000 Hz";
    EXPECT_EQ(ch.at(10).hz, 3500000) << "a name past the last channel takes the next number";
    EXPECT_EQ(ch.at(10).width, std::string(1, '\0')) << "12 kHz and wider is the first row";
    EXPECT_EQ(ch.at(11).hz, 1900000);
    EXPECT_EQ(ch.at(11).modes, "44");
    EXPECT_EQ(static_cast<int>(ch.at(11).width[0]), 37) << "below 301 Hz the last row";
    EXPECT_EQ(ch.at(19).hz, 10100000);
    EXPECT_EQ(ch.at(19).width, ch.at(9).width) << "0.5 is the whole number 0: the default, as no width";
    EXPECT_EQ(ch.at(12).hz, 7050000) << "a line that ends after its frequency";
    EXPECT_EQ(ch.at(12).modes, "00") << "no mode is AM";
    EXPECT_EQ(ch.at(12).width, ch.at(9).width);
    ASSERT_TRUE(ch.count(99)) << "the last channel is one of the channels a name may give";
    EXPECT_EQ(ch.at(99).hz, 28400000);
    // The unended last line is the end of the file: the write ends after its store.
    EXPECT_EQ(Count("Done 2"), 1);
    EXPECT_EQ(Count("Done"), 0);
    EXPECT_EQ(Count("Done 3"), 1);
}

TEST_F(OmniMemories, ARadioThatStopsAnsweringEndsTheReadAndUnmutes) {
    radio.core().SetChannel(0, Channel{14100000, "11", std::string(1, '\x13'), ""});
    radio.core().SetChannel(1, Channel{14200000, "11", std::string(1, '\x13'), ""});
    Start(2476, "radio.cdf", 5);
    // The first channel is read whole, then the radio falls silent.
    for (int t = 0; t < 5000 && dir.read("radio.cdf").empty(); t += 10) {
        Settle();
        advance(10);
    }
    radio.core().Mute(true);
    Run(2000);
    EXPECT_EQ(g_savemem, 2) << "still waiting within the time limit";
    Run(kMemoryReplyTimeoutMs);
    EXPECT_EQ(g_savemem, 0);
    EXPECT_EQ(g_memory_transfer_state, 0);
    EXPECT_EQ(g_memory_transfer_file, nullptr);
    EXPECT_EQ(g_muted, 0);
    EXPECT_EQ(dir.read("radio.cdf"), "Memory 000,14.100000,USB,2400,,\n") << "what was read is kept";
    EXPECT_EQ(Count("Memory Read Stopped: No Reply"), 1);
    EXPECT_NE(dir.read("eventlog.txt").find("Radio memory read stopped: no reply for channel 1"),
              std::string::npos);
    // Nothing more happens afterwards.
    const size_t sent = radio.core().Commands().size();
    Run(3000);
    for (size_t i = sent; i < radio.core().Commands().size(); ++i)
        EXPECT_NE(radio.core().Commands()[i].substr(0, 2), "*R");
}

// ---- RX-350: channel labels ----

class Rx350Memories : public TenTecMemories {
  protected:
    void SetUp() override {
        TenTecMemories::SetUp();
        radio.core().SetRx350(true);
        radio.core().EnableMemories();
        // Firmware that keeps its channels on a closing store.
        Open350OrOmni("RX350 ONLY=1\nDSP VERSION=1140\n");
    }
};

TEST_F(Rx350Memories, LabelsAreWrittenAndReadWithTheirChannels) {
    dir.write("in.cdf", "Memory 005,9.580000,AM,6000,,\nMemory 006 NET,6.195000,USB,2400,,\n");
    const size_t from = radio.RawReceived().size();
    Start(2477, "in.cdf", 100);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    const std::string& raw = radio.RawReceived();
    EXPECT_LT(raw.find("EVA\r", from), raw.find("*S", from)) << "the write first puts the receiver on VFO A";
    std::vector<std::string> labels, stores;
    for (const std::string& c : radio.core().Commands()) {
        if (c.rfind("*T", 0) == 0) labels.push_back(c);
        if (c.rfind("*S", 0) == 0) stores.push_back(c);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"*T\r", "*TNET\r"}));
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0], std::string("*S\x05\r", 4));
    EXPECT_EQ(stores[1], std::string("*S\x06\r", 4));

    Start(2476, "out.cdf", 8);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    const std::string out = dir.read("out.cdf");
    // The label record's first byte becomes the blank before the label, even for an empty label.
    EXPECT_NE(out.find("Memory 005 , 9.580000,AM,6000,,\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Memory 006 NET, 6.195000,USB,2400,,\n"), std::string::npos) << out;
}

// An RX-350 whose firmware keeps its channels on a closing store: a file whose last line has no line end
// ends there, that line's channel stored like every other, and the radio is sent the closing store "S" 255;
// a file whose last line ends gets no closing store.
TEST_F(Rx350Memories, AnUnendedLastLineIsStoredAndClosesTheWrite) {
    ASSERT_GT(g_dspversion, 1130);
    const std::string lines = "Memory 005,9.580000,AM,6000,,\nMemory 006,6.195000,USB,2400,,";
    const std::string s5("*S\x05\r", 4), s6("*S\x06\r", 4), closing("*S\xff\r", 4);
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "the last line ends" : "no line end after the last line");
        dir.write("in.cdf", lines + (ended ? "\n" : ""));
        const size_t before = radio.core().Commands().size();
        Start(2477, "in.cdf", 100);
        RunTransfer(30000);
        ASSERT_EQ(g_savemem, 0);
        std::vector<std::string> stores;
        const std::vector<std::string>& sent = radio.core().Commands();
        for (size_t i = before; i < sent.size(); ++i)
            if (sent[i].rfind("*S", 0) == 0) stores.push_back(sent[i]);
        EXPECT_EQ(stores,
                  ended ? (std::vector<std::string>{s5, s6}) : (std::vector<std::string>{s5, s6, closing}));
        EXPECT_EQ(radio.core().Channels().at(6).hz, 6195000) << "the last line's channel is kept";
    }
}

// The RX-350's SAM sub-modes and RTTY go out with mode codes of their own, not as AM.
TEST_F(Rx350Memories, SamSubModesAndRttyAreWrittenWithTheirOwnCodes) {
    dir.write("in.cdf",
              "Memory 001,9.580000,SAMB,6000,,\nMemory 002,9.590000,SAMU,6000,,\n"
              "Memory 003,9.600000,SAML,6000,,\nMemory 004,9.610000,RTTY,6000,,\n");
    const size_t before = radio.core().Commands().size();
    Start(2477, "in.cdf", 100);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    std::vector<std::string> modes;
    const std::vector<std::string>& sent = radio.core().Commands();
    for (size_t i = before; i < sent.size(); ++i)
        if (sent[i].rfind("*M", 0) == 0) modes.push_back(sent[i]);
    EXPECT_EQ(modes, (std::vector<std::string>{"*M55\r", "*M66\r", "*M77\r", "*M88\r"}));
}

// ---- Yaesu ----

class YaesuMemories : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 15);
        Run(3000);
    }
    void Start(int command, const std::string& file, int last) {
        StartTransfer(command, dir.file(file), last);
    }
    void RunTransfer(int limitMs) {
        for (int t = 0; t < limitMs && g_savemem; t += 10) Run(10);
        Run(100);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
};

TEST_F(YaesuMemories, ChannelsReadAndRestoredRoundTrip) {
    radio.SetMemory(1, "MW00114200000+000000200000;");
    radio.SetMemory(3, "MW00307030000+000000700000;");
    Start(2476, "yaesu.cdf", 4);
    // The Yaesu's "Mute" button shows the mute; its meter button stays as it was.
    EXPECT_EQ(g_swlpanel->Button(40143)->GetBiState(), 0);
    RunTransfer(10000);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(dir.read("yaesu.cdf"), "Memory 001,14.200000,USB,3000,,\nMemory 003, 7.030000,CW,3000,,\n");
    EXPECT_EQ(Count("Memory 2 Empty"), 1);
    EXPECT_EQ(Count("Memory 4 Empty"), 1);
    EXPECT_EQ(Count("Memory Read Complete"), 1);
    EXPECT_EQ(g_muted, 0);
    int asks2 = 0;
    for (const std::string& c : radio.Received()) asks2 += c == "MR002;";
    EXPECT_EQ(asks2, 2) << "an empty channel is asked twice";

    const auto before = radio.Memories();
    radio.SetMemory(1, "");
    radio.SetMemory(3, "");
    Start(2477, "yaesu.cdf", 99);
    RunTransfer(10000);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(radio.Memories(), before);
    EXPECT_EQ(Count("Memory Write Complete"), 1);
}

}  // namespace

namespace {

// ---- The radio's own 60 m memory channels ----

class SixtyMetreChannels : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21);
        Run(500);
        Forget();
    }
    std::vector<std::string> Select(int channel) {
        g_chan60num = channel;
        g_mainwin->SendMessage(WM_COMMAND, 5233, 0);
        Run(100);
        // The memory commands only: the meter polls go on meanwhile.
        std::vector<std::string> out;
        for (const std::string& c : Fresh())
            if (c.rfind("VM", 0) == 0 || c.rfind("MC", 0) == 0) out.push_back(c);
        return out;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(SixtyMetreChannels, MemoryModeIsEnteredOnceAndTheChannelCountsFromOnePlusFiveInCw) {
    g_mode = MODE_USB;
    EXPECT_EQ(Select(2), (std::vector<std::string>{"VM;", "MC503;"}));
    EXPECT_EQ(Select(3), (std::vector<std::string>{"MC504;"})) << "already in memory mode";
    g_mode = MODE_CW;
    EXPECT_EQ(Select(0), (std::vector<std::string>{"MC506;"}));
    setradiof();  // a frequency takes the radio out of its memory channel
    Run(100);
    Forget();
    const auto again = Select(1);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), "VM;");
}

}  // namespace

namespace {

// A restored RTTY channel carries the model's own RTTY mode character: '6', or 'C' on the FT-991 group and
// the FTdx-101, whose command has a ninth frequency digit.
struct YaesuRttyCase {
    const char* name;
    int kenwood;  // the model list's index
    bool nine;
    const char* command;
};

class YaesuRttyWrite : public RadioRoadTest, public ::testing::WithParamInterface<YaesuRttyCase> {};

TEST_P(YaesuRttyWrite, TheChannelIsWrittenWithTheModelsRttyCharacter) {
    const YaesuRttyCase& c = GetParam();
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
    ASSERT_TRUE(radio.ok());
    radio.SetNineDigits(c.nine);
    OpenWith(radio, c.kenwood);
    Run(3000);
    dir.write("rtty.cdf", "Memory 001,14.080000,RTTY,3000,,\n");
    StartTransfer(2477, dir.file("rtty.cdf"), 99);
    for (int t = 0; t < 10000 && g_savemem; t += 10) Run(10);
    Run(100);
    ASSERT_EQ(g_savemem, 0);
    EXPECT_EQ(Only(radio.Received(), "MW"), std::vector<std::string>{c.command});
}

INSTANTIATE_TEST_SUITE_P(Models, YaesuRttyWrite,
                         ::testing::Values(YaesuRttyCase{"Ft950", 15, false, "MW00114080000+000000600000;"},
                                           YaesuRttyCase{"Ft991", 27, true, "MW001014080000+000000C00000;"}),
                         [](const ::testing::TestParamInfo<YaesuRttyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// The RX-350's widest filter row is chosen from 8000 Hz up; 7999 Hz falls in a narrower row.
TEST_F(Rx350Memories, WidthsFromEightKilohertzUpSelectTheFirstRow) {
    dir.write("in.cdf", "Memory 001,9.580000,AM,8000,,\nMemory 002,9.590000,AM,7999,,\n");
    Start(2477, "in.cdf", 100);
    RunTransfer(30000);
    ASSERT_EQ(g_savemem, 0);
    std::vector<std::string> widths;
    for (const std::string& c : radio.core().Commands())
        if (c.rfind("*W", 0) == 0) widths.push_back(c);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], std::string("*W\0\r", 4)) << "row 1";
    EXPECT_NE(widths[1], std::string("*W\0\r", 4)) << "a row from row 2 on";
}

// A read the operator starts runs over the RX-350's channels up to the 128th (channel byte 127), no further.
TEST_F(Rx350Memories, AReadEndsAtTheHundredAndTwentyEighthChannel) {
    const Channel am{9580000, "00", std::string(1, '\x00'), ""};
    radio.core().SetChannel(127, am);
    radio.core().SetChannel(128, am);
    testsupport::FileDialogScript files;
    files.choose(dir.file("all.cdf"));
    g_mainwin->SendMessage(WM_COMMAND, 2476, 0);
    ASSERT_EQ(g_savemem, 1);
    RunTransfer(120000);
    ASSERT_EQ(g_savemem, 0);
    const std::string out = dir.read("all.cdf");
    EXPECT_NE(out.find("Memory 127"), std::string::npos) << out;
    EXPECT_EQ(out.find("Memory 128"), std::string::npos) << out;
}

}  // namespace

namespace {

// An FT-891 left in one of its 60 m memory channels is told "VM;" once more as the program closes: that
// command alone on the line, no stray byte after it.
class Ft891Closing : public RadioRoadTest {
  protected:
    peers::PtyRadio radio{peers::PtyRadio::Family::Yaesu};
};

TEST_F(Ft891Closing, ARadioInAMemoryChannelGetsOneCleanVmAtClose) {
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 29);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000));
    Run(500);
    g_mainwin->SendMessage(WM_COMMAND, 5233, 0);  // a 60 m channel
    Run(200);
    ASSERT_TRUE(Got("VM;")) << "in the memory channel";
    const size_t start = radio.RawReceived().size();
    g_mainwin->SendMessage(WM_CLOSE);
    for (int ms = 0; ms < 8000 && g_mainwin; ms += 100) Run(100);
    ASSERT_EQ(g_mainwin, nullptr) << "the program closed";
    const std::string raw = radio.RawReceived().substr(start);
    EXPECT_NE(raw.find("VM;"), std::string::npos) << raw;
    EXPECT_EQ(raw.find('\0'), std::string::npos) << "no stray byte on the line";
}

}  // namespace
