// Trace and event logs in a temporary working folder, under the manual clock.
#include "core/trace_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/dispatch.h"
#include "support/app_fixture.h"

using testsupport::AppTest;

class TraceLog : public AppTest {
  protected:
    void SetUp() override {
        testsupport::AppTest::SetUp();
        // Log lines start with the low 16 bits of the clock as five digits: 70000 - 65536 = 4464,
        // written as 04464. The manual clock stands still, so every line in these tests carries
        // the same stamp.
        platform::UseManualClock(70000);
    }
};

TEST_F(TraceLog, LineFormatHeaderAndFooter) {
    g_trace_level = 3;
    StartLogs();
    WriteTrace("SetFrequency 14.200");
    WriteTrace("closing log file\n");  // a caller's own line end is not doubled
    WriteEventLog("Flex connected");
    CloseTraceLog();
    // Written after the close, so it must not show up: "Log File End" stays the last line. The
    // same close also ends the event log with its own footer.
    WriteTrace("final exit\n");
    EXPECT_EQ(dir.read("comms.txt"),
              "Log File Begin\nV4.55   \n04464 SetFrequency 14.200\n04464 closing log file\nLog File End\n");
    EXPECT_EQ(dir.read("eventlog.txt"),
              "Event Log File Begin\nV4.55   \n04464 Flex connected\nEventLog File End\n");
}

TEST_F(TraceLog, LevelZeroRemovesTracesButKeepsTheEventLog) {
    dir.write("comms.txt", "old");
    dir.write("comms2.txt", "old");
    dir.write("comms3.txt", "old");
    g_trace_level = 0;
    StartLogs();
    WriteTrace("not written");
    WriteEventLog("event");
    CloseTraceLog();
    // The old file must be gone and the WriteTrace above must not have made a new one. The event
    // log does not depend on the trace level.
    EXPECT_FALSE(dir.exists("comms.txt"));
    EXPECT_FALSE(dir.exists("comms2.txt"));
    EXPECT_FALSE(dir.exists("comms3.txt"));
    EXPECT_NE(dir.read("eventlog.txt").find("04464 event\n"), std::string::npos);
}

TEST_F(TraceLog, RotatesPastTheLimitAlternatingTwoFiles) {
    g_trace_level = 1;
    StartLogs();
    // With stamp, number and line end a line is about 1000 bytes, so some 1000 lines fill a file.
    // Three rounds need about 3000, well under the cap of 5000 that stops the loop if no rotation
    // comes.
    const std::string chunk(990, 'x');
    int line = 0;
    // Writes until the log rotates; returns the text of the line that passed the limit.
    auto fillUntilRotation = [&] {
        // The rotation number changes within the write that passes the limit, so the text held
        // when the loop ends is the last line of the file just left.
        const int before = g_tracerotation;
        std::string text;
        while (g_tracerotation == before && line < 5000) {
            text = chunk + " " + std::to_string(++line);
            WriteTrace(text);
        }
        return text + "\n";
    };
    const std::string first = fillUntilRotation();
    EXPECT_EQ(g_tracerotation, 1);
    const std::string second = fillUntilRotation();
    EXPECT_EQ(g_tracerotation, 2);
    const std::string third = fillUntilRotation();
    // The number runs 0, 1, 2, 1: comms.txt is filled once, and from then on comms2.txt and
    // comms3.txt take turns.
    EXPECT_EQ(g_tracerotation, 1);
    WriteTrace("in comms2 again");
    CloseTraceLog();
    std::string c1 = dir.read("comms.txt"), c2 = dir.read("comms2.txt"), c3 = dir.read("comms3.txt");
    // The line that passed the limit ends the file it passed.
    EXPECT_GT(c1.size(), 1000000u);
    // The file may pass the limit by at most its last line, about 1000 bytes. A rotated file gets
    // no footer, so it ends with that line.
    EXPECT_LT(c1.size(), 1001100u);
    EXPECT_EQ(c1.substr(c1.size() - first.size()), first);
    EXPECT_EQ(c3.substr(c3.size() - third.size()), third);
    // comms2 was passed by the second round and then started afresh by the third rotation.
    EXPECT_EQ(c2, "04464 in comms2 again\nLog File End\n");
    // The second round went to comms2.txt, which the third rotation emptied, so its last line is
    // in neither file.
    EXPECT_EQ(c3.find(second), std::string::npos);
    EXPECT_EQ(g_tracelogopen, 0);
}

TEST_F(TraceLog, OpeningRemovesOldRotations) {
    dir.write("comms2.txt", "old");
    dir.write("comms3.txt", "old");
    g_trace_level = 2;
    StartLogs();
    // Unlike level 0, a nonzero level creates a new comms.txt, while rotations of an earlier run
    // are removed so that they cannot pass for this run's.
    EXPECT_TRUE(dir.exists("comms.txt"));
    EXPECT_FALSE(dir.exists("comms2.txt"));
    EXPECT_FALSE(dir.exists("comms3.txt"));
}

TEST_F(TraceLog, LevelThreePutsEveryLineInTheFileAtOnceAndRotatesByItsCountedSize) {
    g_trace_level = 3;
    StartLogs();
    WriteTrace("first");
    EXPECT_EQ(dir.read("comms.txt"), "Log File Begin\nV4.55   \n04464 first\n") << "on disk before the close";
    WriteEventLog("event");
    EXPECT_EQ(dir.read("eventlog.txt"), "Event Log File Begin\nV4.55   \n04464 event\n");
    const std::string chunk(990, 'y');
    int line = 0;
    while (g_tracerotation == 0 && line < 5000) WriteTrace(chunk + " " + std::to_string(++line));
    ASSERT_EQ(g_tracerotation, 1);
    // The stamp and line end are included, so taking this length off the file's size gives the
    // exact size before the last line. That size must not be over the limit, while the full size
    // must be.
    const std::string last = "04464 " + chunk + " " + std::to_string(line) + "\n";
    const std::string c1 = dir.read("comms.txt");
    EXPECT_GT(c1.size(), 1000000u);
    EXPECT_LE(c1.size() - last.size(), 1000000u) << "the file rotates after the line that passed the limit";
    EXPECT_EQ(c1.substr(c1.size() - last.size()), last);
    WriteTrace("next");
    // A file begun by rotation has no "Log File Begin" header; it starts directly with the next
    // line.
    EXPECT_EQ(dir.read("comms2.txt"), "04464 next\n");
    CloseTraceLog();
}

// A link planted under a log's name is neither followed nor truncated: its target keeps its bytes, the
// link stays, that log stays closed and the other log says why.
TEST_F(TraceLog, LinksAtTheLogsAreLeftAloneAndReported) {
    const struct {
        const char* link;
        const char* other;
    } cases[] = {{"comms.txt", "eventlog.txt"}, {"eventlog.txt", "comms.txt"}};
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The target is written anew for each case, so a change made in the first round cannot
        // hide or cause a failure in the second.
        dir.write("elsewhere/precious.txt", "precious");
        ASSERT_EQ(::symlink(dir.file("elsewhere/precious.txt").c_str(), dir.file(c.link).c_str()), 0);
        g_trace_level = 3;
        StartLogs();
        WriteTrace("a trace line");
        WriteEventLog("an event");
        CloseTraceLog();
        EXPECT_EQ(dir.read("elsewhere/precious.txt"), "precious");
        struct stat st {};
        // lstat looks at the link itself; stat would follow it and report the target as a plain
        // file.
        ASSERT_EQ(::lstat(dir.file(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        // The report has to reach the other log whichever of the two is blocked, so both
        // directions are tried.
        EXPECT_NE(dir.read(c.other).find(std::string("\"") + c.link + "\" is a symbolic link: left alone"),
                  std::string::npos)
            << dir.read(c.other);
        ::unlink(dir.file(c.link).c_str());
        ::unlink(dir.file(c.other).c_str());
    }
}
