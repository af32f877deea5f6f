// With a K3 as the radio, a logging program that asks for the status report ("IF;") gets the K3's own
// report, byte for byte, while the radio is below 30 MHz; above, the program's own K3-form record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_win.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class LoggingPortK3Report : public RadioRoadTest {
  protected:
    // A K3 woken and answering at 14.200 MHz, with a logging program on THP1. The radio then falls
    // silent so that the only status reports are the ones a test makes it send.
    void OpenStation(const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(logger.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=9\nTHP=1\nTHP LOG=1\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + logger.path() + "\n");
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 2000));
        Run(300);
        ASSERT_NE(THPidCommDev[1], INVALID_HANDLE_VALUE);
        ASSERT_EQ(Hz(radio_freq), 14200000);
        radio.SetSilent(true);
        logger.Collect(20);
        logger.Clear();
    }
    // The radio reports its status unasked; the program has taken it once its VFO A shows the frequency.
    void RadioReports(const std::string& report, long long hz) {
        radio.Inject(report);
        ASSERT_TRUE(RunUntil([hz] { return Hz(radio_freq) == hz; }, 1000)) << report;
        Run(100);
    }
    std::vector<std::string> Ask(const std::string& text) {
        logger.Clear();
        logger.Send(text);
        RunUntil(
            [&] {
                logger.Collect(1);
                return !Only(logger.Texts(), "IF").empty();
            },
            1000);
        Run(100);
        logger.Collect(30);
        return Only(logger.Texts(), "IF");
    }
    // A K3 status report: the frequency, five blanks, the RIT/XIT offset, RIT and XIT on, a blank, the
    // memory channel, transmit, mode, VFO, scan, split, band change, data mode, "1", a blank and ";".
    static std::string K3Report(const std::string& freq11, const std::string& offset, char vfo, char data) {
        return "IF" + freq11 + "     " + offset + "00" + " " + "00" + "0" + "2" + vfo + "0" + "0" + "0" +
               data + "1" + " " + ";";
    }

    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyLogger logger;
};

TEST_F(LoggingPortK3Report, BelowThirtyMegahertzTheLoggerGetsTheK3sOwnReportAndKeepsGettingIt) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    const std::string report = K3Report("00014200000", "+0120", '1', '2');
    ASSERT_EQ(report.size(), 38u);
    ASSERT_NO_FATAL_FAILURE(RadioReports(report, 14200000));
    EXPECT_EQ(Ask("IF;"), std::vector<std::string>{report});
    // A logging program's own status text is answered as a query is, and does not take the radio's place.
    EXPECT_EQ(Ask(K3Report("00007000000", "-0050", '0', '0')), std::vector<std::string>{report});
    EXPECT_EQ(Ask("IF;"), std::vector<std::string>{report}) << "kept from one read of the radio to the next";
}

// Both sides of 30 MHz: the K3's report passes below; from 30 MHz up the logger gets the program's record
// (its frequency, five blanks, "-0000", RIT and XIT off, the mode digit, split, "011", a blank).
TEST_F(LoggingPortK3Report, FromThirtyMegahertzUpTheProgramsOwnRecordAnswers) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    const struct {
        const char* freq11;
        long long hz;
        const char* answer;  // empty: the radio's report itself
    } rows[] = {
        {"00029600000", 29600000, ""},
        {"00030000000", 30000000, "IF00030000000     -000000 0002000011 ;"},
        {"00050100000", 50100000, "IF00050100000     -000000 0002000011 ;"},
        {"00014074000", 14074000, ""},
    };
    for (const auto& row : rows) {
        const std::string report = K3Report(row.freq11, "+0040", '0', '0');
        ASSERT_NO_FATAL_FAILURE(RadioReports(report, row.hz));
        const std::string want = *row.answer ? row.answer : report;
        EXPECT_EQ(Ask("IF;"), std::vector<std::string>{want}) << row.freq11;
    }
}

}  // namespace

namespace {

// With an S-meter file named, the K3's IF offset ("FI") goes to the logging ports as "ZZIO": the offset from
// 5000, less the CW pitch in CW and plus it in CW-R, with its sign turned.
struct IfOffsetCase {
    const char* name;
    int mode;  // the K3's mode digit
    const char* expected;
};

class LoggingPortK3IfOffset : public LoggingPortK3Report,
                              public ::testing::WithParamInterface<IfOffsetCase> {};

TEST_P(LoggingPortK3IfOffset, ReachesTheLoggerWithThePitchOfTheMode) {
    radio.SetMode(GetParam().mode);
    ASSERT_NO_FATAL_FAILURE(OpenStation("SMETER FILE=smeter.txt\nBFO=600\nDIRECTIQ MAIN OFFSET=0\n"));
    radio.Inject("FI5200;");
    Run(300);
    logger.Collect(30);
    EXPECT_EQ(Only(logger.Texts(), "ZZIO"), std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Modes, LoggingPortK3IfOffset,
                         ::testing::Values(IfOffsetCase{"Cw", 3, "ZZIO+00400;"},
                                           IfOffsetCase{"CwReverse", 7, "ZZIO-00800;"}),
                         [](const ::testing::TestParamInfo<IfOffsetCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
