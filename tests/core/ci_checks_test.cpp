// The source checks CI runs (.ci/check_panel_reach), each run on a small tree of
// planted lines: every form it must catch fails it and is named in its report; the allowed forms pass.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    int status = -1;
    std::string output;
};

class CiChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ci_checks_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / ".ci");
    }
    void TearDown() override { fs::remove_all(root); }
    // Runs the named check over a tree holding only `file` with `text` (besides what `extra` adds).
    CheckRun Run(const std::string& check, const std::string& file, const std::string& text,
                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
        fs::remove_all(root / "src");
        const fs::path script = root / ".ci" / check;
        fs::copy_file(fs::path(RIGDESK_SOURCE_DIR) / ".ci" / check, script,
                      fs::copy_options::overwrite_existing);
        auto put = [&](const std::string& name, const std::string& body) {
            const fs::path p = root / name;
            fs::create_directories(p.parent_path());
            std::ofstream(p) << body;
        };
        put(file, text);
        for (const auto& [name, body] : extra) put(name, body);
        CheckRun r;
        FILE* pipe = ::popen(("bash '" + script.string() + "' 2>&1").c_str(), "r");
        if (!pipe) return r;
        char chunk[512];
        while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) r.output.append(chunk, n);
        const int st = ::pclose(pipe);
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
    for (size_t i = 1; i < caught.size(); ++i)
        files.emplace_back("src/radio/reply/planted" + std::to_string(i) + ".cpp", caught[i] + "\n");
    const CheckRun r = Run("check_panel_reach", "src/radio/reply/planted0.cpp", caught[0] + "\n", files);
    EXPECT_NE(r.status, 0);
    for (size_t i = 0; i < caught.size(); ++i)
        EXPECT_NE(r.output.find("src/radio/reply/planted" + std::to_string(i) + ".cpp:"), std::string::npos)
            << caught[i] << "\n"
            << r.output;
}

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

}  // namespace
