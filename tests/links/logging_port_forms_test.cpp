// A logging program's command whose parameters are not of its command's form is refused as the radio would
// refuse it: the logging program is told "?;" and the radio gets nothing. Well-formed commands still pass,
// and a stream of garbage on the logging port never keys the radio.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/tick_state.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class LoggingPortForms : public RadioRoadTest {
  protected:
    // A TS-590S woken and answering at 14.200 MHz USB, with a logging program on THP1.
    void OpenStation() {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(logger.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n[INTERFACE]\nCOMPORT=" + radio.path() +
             "\nTHP COMPORT=" + logger.path() + "\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(THPidCommDev[1], INVALID_HANDLE_VALUE);
        ASSERT_EQ(Hz(radio_freq), 14200000);
        Run(2000);  // the start's own tuning settles first
        logger.Collect(20);
        logger.Clear();
        Forget();
    }
    // The logging program sends text; everything it is told back within ms of program time.
    std::vector<std::string> Send(const std::string& text, int ms = 300) {
        logger.Clear();
        logger.Send(text);
        Run(ms);
        logger.Collect(30);
        return logger.Texts();
    }
    // The commands the radio got since the last look that set something (its polls are queries: "XX;" or
    // the S-meter's "SM0;"; "RX;" unkeys).
    std::vector<std::string> Sets() {
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            if ((c.size() > 3 && c != "SM0;") || c == "RX;") out.push_back(c);
        return out;
    }
    static int Refusals(const std::vector<std::string>& texts) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), std::string("?;")));
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
};

// Key, frequency, mode and power commands out of their form: each is answered "?;" alone, and the radio
// hears nothing of it.
TEST_F(LoggingPortForms, AMalformedCommandIsAnsweredWithAQuestionMarkAndNeverReachesTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    const std::string malformed[] = {
        "TX111111111111111111111111111111;",
        "TX9;",
        "TXx;",
        std::string("TX\0;", 4),
        "TX1 ;",
        "FA12;",
        "FAabcdefghijk;",
        "FA000140740001;",
        "FA-0014074000;",
        "FA0001407400 ;",
        "FB12;",
        "FB000140740000000000;",
        "MD99;",
        "MDx;",
        "MD8;",
        "MD0;",
        "MD$x;",
        "MD$8;",
        "PC1234;",
        "PCabc;",
        "PB9;",
        // Playback and switch commands have no query form: their bare letters are refused too.
        "PB;",
        "SW;",
        "RX12;",
        // Every other command of the port, its parameter out of the form of its answer.
        "SW1;",
        "SB2x;",
        "FI1;",
        "BW12;",
        "IS12;",
        "IC1;",
        "FW1;",
        "TQ1;",
        "AIx;",
        "MXx;",
        "LKx;",
        "RM1;",
        "PT1;",
        "SH1;",
        "SL1;",
        "K3xx;",
        "ID1;",
        "SM00;",
        "DTx;",
        "IF1;",
        "PAx;",
        "RA1;",
        "CW1;",
        "FRx;",
        "FTx;",
        "BG1;",
        "RD1;",
        "RU1;",
        "rd1;",
        "ru1;",
    };
    for (const std::string& cmd : malformed) {
        const auto told = Send(cmd);
        EXPECT_EQ(Refusals(told), 1) << cmd << " -> " << logger.Raw();
        EXPECT_EQ(Only(told, "TX"), std::vector<std::string>{}) << cmd;
        EXPECT_EQ(Sets(), std::vector<std::string>{}) << cmd;
        EXPECT_EQ(Hz(radio_freq), 14200000) << cmd;
    }
}

// Well-formed commands of the same kinds still act, and are not refused.
TEST_F(LoggingPortForms, WellFormedKeyFrequencyAndModeCommandsStillReachTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    const struct {
        const char* cmd;
        const char* radioGets;
        const char* loggerGets;
    } rows[] = {
        {"MD1;", "MD1;", "MD1;"},
        {"TX;", "TX0;", "TX0;"},
        {"RX;", "RX;", "RX0;"},
        {"TX1;", "TX1;", "TX0;"},  // data transmit
        {"RX;", "RX;", "RX0;"},
        {"FA00014074000;", "FA00014074000;", nullptr},
        {"FA00007074000;", "FA00007074000;", nullptr},
    };
    for (const auto& r : rows) {
        const auto told = Send(r.cmd, 1500);
        EXPECT_EQ(Refusals(told), 0) << r.cmd << " -> " << logger.Raw();
        const auto sets = Fresh();
        EXPECT_TRUE(std::find(sets.begin(), sets.end(), std::string(r.radioGets)) != sets.end())
            << r.cmd << " radio got " << ::testing::PrintToString(sets);
        if (r.loggerGets != nullptr) {
            EXPECT_TRUE(std::find(told.begin(), told.end(), std::string(r.loggerGets)) != told.end())
                << r.cmd << " -> " << logger.Raw();
        }
    }
    EXPECT_EQ(Hz(radio_freq), 7074000);
    // Well-formed commands at the edges of their forms are taken, not refused.
    for (const char* ok : {"RX0;", "RX1;", "PB0;", "SWT11;", "SWH16;", "MD9;", "MD$5;"}) {
        EXPECT_EQ(Refusals(Send(ok)), 0) << ok << " -> " << logger.Raw();
    }
    // A command the port does not know is ignored, as before: neither answered nor refused.
    const auto unknown = Send("K;KY CQ TEST;");
    EXPECT_EQ(Refusals(unknown), 0) << logger.Raw();
    EXPECT_EQ(Only(unknown, "KY"), std::vector<std::string>{});
    // Queries of every kind are answered, never refused.
    for (const char* q : {"FA;", "FB;", "MD;", "MD$;", "PC;", "IF;"}) {
        const auto told = Send(q);
        EXPECT_EQ(Refusals(told), 0) << q << " -> " << logger.Raw();
        EXPECT_FALSE(Only(told, std::string(q).substr(0, 2)).empty()) << q << " -> " << logger.Raw();
    }
}

// Garbage from a fixed seed, thick with the letters of the key, frequency and mode commands, digits and
// ";" (the well-formed key and playback commands taken out of it): the radio is never keyed, and the
// logging program is told of the commands refused.
TEST_F(LoggingPortForms, GarbageOnTheLoggingPortNeverKeysTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    std::mt19937 rng(69);
    const char* pieces[] = {"TX", "RX", "FA", "FB", "MD", "PC", "PB", ";", ";", "0", "1", "2", "3", "9", "$"};
    std::string garbage;
    while (garbage.size() < 6000) {
        const unsigned pick = rng() % 20;
        if (pick < std::size(pieces))
            garbage += pieces[pick];
        else
            garbage += static_cast<char>(rng() % 256);
    }
    // A well-formed key or playback command is the logging program's own wish, not garbage.
    for (const char* keying : {"TX;", "TX0;", "TX1;", "TX2;", "PB"}) {
        for (size_t at = garbage.find(keying); at != std::string::npos; at = garbage.find(keying, at))
            garbage[at + 1] = 'Y';
    }
    std::string told;
    for (size_t at = 0; at < garbage.size(); at += 100) {
        logger.Send(garbage.substr(at, 100));
        Run(30);
        told += logger.Take(5);
    }
    Run(500);
    told += logger.Take(30);
    const auto all = radio.Received();
    EXPECT_EQ(Only(all, "TX"), std::vector<std::string>{});
    EXPECT_GT(std::count(told.begin(), told.end(), '?'), 20) << told;
}

}  // namespace
