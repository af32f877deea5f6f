// The source checks CI runs (.ci/check_panel_reach, .ci/check_model_literals, .ci/check_core_floor), each run
// on a small tree of planted lines: every form it must catch fails it and is named in its report; the allowed
// forms pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "support/source_dir.h"

namespace {

namespace fs = std::filesystem;

// Result of one script run. A status of -1 means the script could not be started or was ended by a
// signal; otherwise it is the exit code.
struct CheckRun {
    // Since -1 also differs from 0, a script that never ran would satisfy a bare "not zero" test,
    // so the catching tests also look for file names in the report.
    int status = -1;
    // Holds stdout and stderr together, in the order the pipe delivered them.
    std::string output;
};

// Gives each test an empty tree with its own .ci folder. Run fills the tree, copies one check into
// it and reports how that check ended.
class CiChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests within one process
        // get the same path, which is why it is cleared before use.
        root = fs::temp_directory_path() / ("ci_checks_" + std::to_string(::getpid()));
        // Removing a path that does not exist is no error, so this also holds for the first test.
        fs::remove_all(root);
        fs::create_directories(root / ".ci");
    }
    void TearDown() override { fs::remove_all(root); }
    // Runs the named check over a tree holding only `file` with `text` (besides what `extra` adds).
    CheckRun Run(const std::string& check, const std::string& file, const std::string& text,
                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        // A second Run in the same test starts without the planted sources of the first; the .ci
        // folder stays, and its script is overwritten below.
        fs::remove_all(root / "src");
        const fs::path script = root / ".ci" / check;
        // The script is copied into the tree because the command below neither changes folder nor
        // passes root: the script's own path is what ties it to the planted tree.
        fs::copy_file(fs::path(testsupport::SourceDir()) / ".ci" / check, script,
                      fs::copy_options::overwrite_existing);
        // Creates the missing parent folders first, since an ofstream does not. The temporary
        // stream closes at the end of its statement, so the text is on disk before the script
        // starts.
        auto put = [&](const std::string& name, const std::string& body) {
            const fs::path p = root / name;
            fs::create_directories(p.parent_path());
            std::ofstream(p) << body;
        };
        put(file, text);
        // Written after the main file, so an extra entry of the same name would replace it.
        for (const auto& [name, body] : extra) put(name, body);
        CheckRun r;
        // The quotes keep a temporary path with spaces as one word for the shell, and 2>&1 brings
        // error messages into the report.
        FILE* pipe = ::popen(("bash '" + script.string() + "' 2>&1").c_str(), "r");
        if (!pipe) return r;
        // The pipe is read until fread returns 0 and only then closed, so a long report cannot
        // block the script. Appending by count needs no terminator in the buffer.
        char chunk[512];
        while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) r.output.append(chunk, n);
        const int st = ::pclose(pipe);
        // pclose returns a wait status, not an exit code: a script that exits with 1 gives 1 here,
        // one killed by a signal gives -1.
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }
    fs::path root;
};

TEST_F(CiChecks, PanelReachCatchesControlsLookedUpThroughAnyPanelPointer) {
    const std::vector<std::string> caught = {
        "void f(CSwlPanel* p) { if (CSlider* s = p->Slider(2387)) s->SetPos(1); }",
        "void f() { CSwlPanel* p = g_swlpanel; if (CWnd* w = p->Control(320)) w->ShowWindow(0); }",
        "void f(CSwlPanel* panel) { panel->OnSliderMessage(2387, 4); }",
        "void f() { auto* q = g_swlpanel; q->Button(122); }",
        "CSwlPanel* Panel() { return g_swlpanel; }\nvoid f() { Panel()->Control(5) ; }",
        "void f() { g_swlpanel->Slider(2359); }",
        "void f() { g_swlpanel->OnSliderMessage(2359, 3); }",
        "void f(CSwlPanel* panel) { int v = panel->m_vfoa; }",
        "void f() { g_swlpanel->GetDlgItem(320); }",
    };
    // One file per planted line, all checked in one run: each must be named in the report.
    std::vector<std::pair<std::string, std::string>> files;
    // Starts at 1 because caught[0] goes in as Run's main file; the nine lines thus become
    // planted0.cpp to planted8.cpp.
    for (size_t i = 1; i < caught.size(); ++i)
        files.emplace_back("src/radio/reply/planted" + std::to_string(i) + ".cpp", caught[i] + "\n");
    const CheckRun r = Run("check_panel_reach", "src/radio/reply/planted0.cpp", caught[0] + "\n", files);
    // One caught line is enough to make the status nonzero, so the loop below asks for every file
    // by name.
    EXPECT_NE(r.status, 0);
    // The colon after ".cpp" ties the match to a path used as a report prefix. On a miss, the
    // planted line and the whole report are printed.
    for (size_t i = 0; i < caught.size(); ++i)
        EXPECT_NE(r.output.find("src/radio/reply/planted" + std::to_string(i) + ".cpp:"), std::string::npos)
            << caught[i] << "\n"
            << r.output;
}

// The counterpart of the test above: a check that flagged every pointer call or every GetDlgItem
// would fail here. The same p->Slider(2387) that is caught under src/radio passes under src/panel.
TEST_F(CiChecks, PanelReachLetsEntryPointsAndOtherWindowsPass) {
    const CheckRun r =
        Run("check_panel_reach", "src/radio/reply/planted.cpp",
            "void f(CSwlPanel* p) { p->ShowSliderPos(2387, 1); p->MoveSlider(2387, 1); }\n"
            "void g() { g_swlpanel->ShowControlText(320, \"Sm 1\"); }\n"
            "void h() { if (CWnd* item = g_dialogbar.GetDlgItem(1244)) item->SetWindowText(\"x\"); }\n"
            "void i() { if (CWnd* e = g_cwpanel->GetDlgItem(5075)) e->SetWindowText(\"x\"); }\n",
            {{"src/radio/reply/amp.cpp", "void f(CAMPPanel* p) { p->Button(3); }\n"},
             // The panel itself may reach its own controls.
             {"src/panel/planted.cpp", "void f(CSwlPanel* p) { p->Slider(2387); }\n"}});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(CiChecks, ModelLiteralsCatchOrderingsBareNumbersAndTheTablesNumbers) {
    // Orderings are planted with the variable on either side of the operator, and bare numbers as
    // an assignment, a comparison and a table field.
    const std::vector<std::string> caught = {
        "void f() { if (g_k2 > model::kTs950) g(); }",
        "void f() { if (g_slicemode >= slicemode::kNetwork) g(); }",
        "void f() { if (model::kK3 <= g_k2) g(); }",
        "void f() { if (g_yaesu < yaesu::kFt2000) g(); }",
        "void f() { g_yaesu = 20; }",
        "void f() { if (x) g_tentec = 2; }",
        "const Row kRows[] = {{.n = 14, .k2 = 80, .yaesu = 10}};",
        "void f() { if (g_k2 == 75) g(); }",
    };
    std::vector<std::pair<std::string, std::string>> files;
    // Index 0 is again the main file, so the eight lines fill planted0.cpp to planted7.cpp.
    for (size_t i = 1; i < caught.size(); ++i)
        files.emplace_back("src/radio/command/planted" + std::to_string(i) + ".cpp", caught[i] + "\n");
    const CheckRun r = Run("check_model_literals", "src/radio/command/planted0.cpp", caught[0] + "\n", files);
    EXPECT_NE(r.status, 0);
    for (size_t i = 0; i < caught.size(); ++i)
        EXPECT_NE(r.output.find("src/radio/command/planted" + std::to_string(i) + ".cpp:"), std::string::npos)
            << caught[i] << "\n"
            << r.output;
}

// m_k2 and g_k2count are compared with bare numbers here and must pass, so the check has to match
// the whole name g_k2 and not a part of it. The orderings in model_codes.h pass because of the
// file they stand in.
TEST_F(CiChecks, ModelLiteralsLetNamesAndGroupPredicatesPass) {
    const CheckRun r =
        Run("check_model_literals", "src/radio/command/planted.cpp",
            "void f() { if (model::IsTs570DOrLater(g_k2) && !slicemode::IsNetwork(g_slicemode)) g(); }\n"
            "void h() { g_k2 = model::kK3; if (g_yaesu == yaesu::kNone) g_tentec = tentec::kDefault; }\n"
            "const Row kRows[] = {{.n = 14, .k2 = model::kYaesuGroup, .maxwatts = 100}};\n"
            "void i(CWnd* p) { if (p->m_k2 > 3 && g_k2count > 4) g(); }\n",
            {{"src/shared/model_codes.h",
              "constexpr bool IsK3Class(int c) { return c >= kK3; }\n"
              "inline bool IsK3Group() { return g_k2 >= model::kK3; }\n"}});
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(CiChecks, CoreFloorCatchesEveryIncludeOfAFolderAbove) {
    // The spellings vary on purpose: a relative climb, spaces after the hash, angle brackets, and
    // a path that begins with core/ but leaves it through "..".
    const std::vector<std::pair<std::string, std::string>> caught = {
        {"src/core/planted0.cpp", "#include \"panel/swl_panel.h\""},
        {"src/core/planted1.h", "#pragma once\n#include \"frame/anything.h\""},
        {"src/core/settings/planted2.cpp", "#include \"../../radio/reply/radio_reply.h\""},
        {"src/core/planted3.cpp", "#  include \"settingswin/settings_window.h\""},
        {"src/core/planted4.cpp", "#include <net/net_radios.h>"},
        {"src/core/settings/planted5.cpp", "#include \"sockhub/sockhub.h\""},
        {"src/core/planted6.cpp", "#include \"core/../hardware/surfaces.h\""},
        {"src/core/planted7.cpp", "#include \"links/outside_links.h\""},
        {"src/core/planted8.cpp", "#include \"memories/memories.h\""},
        {"src/core/planted9.cpp", "#include \"widgets/widgets.h\""},
    };
    // Of the headers named by the planted includes, this one alone exists in the tree; the other
    // includes must be caught although their target is absent.
    std::vector<std::pair<std::string, std::string>> files = {{"src/net/net_radios.h", "#pragma once\n"}};
    for (size_t i = 1; i < caught.size(); ++i) files.emplace_back(caught[i].first, caught[i].second + "\n");
    const CheckRun r = Run("check_core_floor", caught[0].first, caught[0].second + "\n", files);
    EXPECT_NE(r.status, 0);
    // Files differ in folder and extension here, so the expected report prefix is taken from the
    // case itself.
    for (const auto& [file, line] : caught)
        EXPECT_NE(r.output.find(file + ":"), std::string::npos) << line << "\n" << r.output;
}

// "../trace_log.h" is climbed from src/core/settings and so still ends inside src/core; the
// include of a panel header in a comment line must not count either.
TEST_F(CiChecks, CoreFloorLetsTheFoundationAndTheFloorsAbovePass) {
    const CheckRun r = Run(
        "check_core_floor", "src/core/planted.cpp",
        "#include \"core/trace_log.h\"\n#include \"platform/clock.h\"\n#include \"shared/model_codes.h\"\n"
        "#include \"trace_log.h\"\n#include <sys/stat.h>\n#include <vector>\n"
        "// #include \"panel/swl_panel.h\" is what the frame does\n",
        {{"src/core/settings/planted.cpp", "#include \"../trace_log.h\"\n#include \"settings_store.h\"\n"},
         // The floors above include whatever they need, the settings chains beside the main window too.
         {"src/frame/planted.cpp", "#include \"panel/swl_panel.h\"\n#include \"net/net_radios.h\"\n"},
         {"src/frame/settings/planted.cpp", "#include \"settingswin/settings_window.h\"\n"},
         {"src/panel/planted.cpp", "#include \"radio/reply/radio_reply.h\"\n"}});
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
