// The files the operator names in the settings, written by the whole program as the radio, the keyer, the
// clock or the operator make it write them: the S-meter record, the CW text file (from the keyer's paddle
// text, and emptied from the CW keyboard panel) and the LDG1000's antenna file. A symbolic link planted at
// such a name is neither followed nor touched, and is reported in the trace and the event log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <regex>
#include <string>

#include "core/main_win.h"
#include "memories/memories.h"
#include "peers/pty_winkeyer.h"
#include "platform/input_sim.h"
#include "support/radio_fixture.h"

namespace {

struct OperatorFile {
    const char* kind;
    const char* name;      // the file's name in the program's folder
    const char* settings;  // OPERATING STATUS lines naming it (and what makes it written)
    const char* ports;     // INTERFACE lines besides the radio's and the keyer's ports
    std::function<void(class OperatorFiles&)> drive;
    const char* written;  // what the file holds once written, as a regular expression
};

class OperatorFiles : public RadioRoadTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
  public:
    void Start(const std::string& settings, const std::string& ports) {
        radio_ = &radio;
        radio.SetMode(3);
        Open("[OPERATING STATUS]\nKENWOOD=9\nK1EL KEYER=1\n" + settings +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nK1EL COMPORT=" + keyer.path() + "\n" + ports);
        RunBoth(3000);
    }
    void RunBoth(int ms) {
        RunAlso(ms, [this] { keyer.Pump(); });
        keyer.Pump(5);
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Elecraft};
    peers::PtyWinKeyer keyer;
};

void Nothing(OperatorFiles&) {}

// The operator sends "TEST" on the paddles: the keyer breaks in and hands the letters back.
void Paddles(OperatorFiles& t) {
    t.keyer.Inject(std::string(1, '\xC2'));
    t.RunBoth(50);
    t.keyer.Inject("TEST");
    t.RunBoth(50);
    t.keyer.Inject(std::string(1, '\xC0'));
    t.RunBoth(50);
}

// The operator ticks "Clear File" on the CW keyboard panel.
void ClearFile(OperatorFiles& t) {
    ASSERT_NE(g_cwpanel, nullptr);
    CWnd* box = g_cwpanel->GetDlgItem(CCWPanel::kClearFile);
    ASSERT_NE(box, nullptr);
    g_cwpanel->ShowWindow(SW_SHOW);
    platform::SimulateMouse(box, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    platform::SimulateMouse(box, WM_LBUTTONUP, CPoint(3, 3));
    t.RunBoth(1000);
}

const OperatorFile kFiles[] = {
    // Recorded every second while recording is on.
    {"S-meter record", "smeter.log", "SMETER FILE=smeter.log\nSM RECORD=1\n", "", Nothing,
     "([0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]+\n)+"},
    {"CW text from the keyer", "cwtext.txt", "CW FILE NAME=cwtext.txt\n", "", Paddles, "TEST"},
    {"CW text emptied from the panel", "cwtext.txt", "CW FILE NAME=cwtext.txt\n", "", ClearFile, " "},
    // The antenna for the start frequency is chosen at start: every frequency is antenna 2's.
    {"LDG1000 antenna file", "antfile.txt",
     "LDG1000=1\nLDG1000 ANTENNA FILE=antfile.txt\nANT 1 LOW=0.01\nANT 1 HIGH=1000\nANT RANGE 1=2\n",
     "LDG COAX COMPORT=COM99\n", Nothing, "antenna2\r\n"},
};

TEST_P(OperatorFiles, ALinkAtTheNameIsLeftAloneAndReported) {
    const OperatorFile& f = kFiles[std::get<0>(GetParam())];
    const bool linked = std::get<1>(GetParam());
    SCOPED_TRACE(f.kind);
    ASSERT_TRUE(keyer.ok());
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    dir.write("elsewhere/precious.txt", "precious");
    if (linked) {
        ASSERT_EQ(::symlink(dir.file("elsewhere/precious.txt").c_str(), dir.file(f.name).c_str()), 0);
    }
    Start(f.settings, f.ports);
    ASSERT_NO_FATAL_FAILURE(f.drive(*this));
    RunBoth(1100);

    EXPECT_EQ(dir.read("elsewhere/precious.txt"), "precious");
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file(f.name).c_str(), &st), 0) << "the file was not written";
    const std::string report = std::string("\"") + f.name + "\" is a symbolic link: left alone";
    if (linked) {
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
        EXPECT_EQ(Count(report), 1);
        EXPECT_NE(dir.read("eventlog.txt").find(report), std::string::npos) << dir.read("eventlog.txt");
    } else {
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_TRUE(std::regex_match(dir.read(f.name), std::regex(f.written))) << dir.read(f.name);
        EXPECT_EQ(Count(report), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, OperatorFiles,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kFiles))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "_linked" : "_plain");
                         });

}  // namespace
