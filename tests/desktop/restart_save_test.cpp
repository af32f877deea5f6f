// The real program on an X display, driven as the operator drives it: another radio is picked in the
// settings window's model list and the offered restart taken while the settings folder is read-only. The
// restart is called off with the reason, and the program goes on; once the folder is writable again, the
// same choice taken again restarts the program on the new radio.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/main_win.h"
#include "core/trace_log.h"
#include "platform/input_sim.h"
#include "platform/profile.h"
#include "settingswin/settings_window.h"
#include "support/program_process.h"
#include "x_desktop.h"

namespace {

using namespace xdesktop;

constexpr const char* kSettings = "[OPERATING STATUS]\nKENWOOD=9\n[INTERFACE]\nCOMPORT=COM0\n";  // a K3
constexpr uid_t kNobody = 65534;

std::string Tail(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The position of a window on the screen, as xdotool gives it.
CPoint WindowPosition(unsigned long long id) {
    const std::string shell = Output({"/usr/bin/xdotool", "getwindowgeometry", "--shell", std::to_string(id)});
    auto value = [&](const char* key) {
        const size_t at = shell.find(key);
        return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + std::strlen(key));
    };
    return CPoint(value("X="), value("Y="));
}

int WindowWidth(unsigned long long id) {
    const std::string shell = Output({"/usr/bin/xdotool", "getwindowgeometry", "--shell", std::to_string(id)});
    const size_t at = shell.find("WIDTH=");
    return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + 6);
}

std::string WindowName(unsigned long long id) {
    return Output({"/usr/bin/xdotool", "getwindowname", std::to_string(id)});
}

class RestartSave : public XDesktopTest {
  protected:
    // Where the Kenwood/Flex/Elecraft/Yaesu model list stands in the program's frame at a first start with
    // these settings: this same program is opened here once, maximised as a first start opens, and closed
    // without saving.
    CPoint ModelListInFrame() {
        CWinApp app;
        app.m_pMainWnd = new CMainWin;
        CMainWin* main = static_cast<CMainWin*>(app.m_pMainWnd);
        const unsigned long long id = platform::NativeWindowId(main);
        CPoint at(-1, -1);
        if (PumpUntil([&] { return ActiveWindow() == id && main->IsZoomed() && WindowWidth(id) >= kScreenWidth - 50; })) {
            Pump(1000);  // the panes take their places
            CComboBox* models = g_transops ? g_transops->KenwoodModelList() : nullptr;
            if (models && models->IsWindowVisible()) {
                CRect r;
                models->GetWindowRect(&r);
                const CPoint frame = WindowPosition(id);
                at = CPoint(r.left + 20 - frame.x, r.top + 8 - frame.y);
            }
        }
        main->DestroyPanels();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        CloseTraceLog();
        CloseEventLog();
        std::remove(m_dir->file("comms.txt").c_str());
        std::remove(m_dir->file("eventlog.txt").c_str());
        return at;
    }
    // The program's frame once it has the focus and fills the screen; 0 when it never does.
    unsigned long long Frame() {
        const std::string pid = std::to_string(m_run.pid()) + "\n";
        unsigned long long id = 0;
        PumpUntil(
            [&] {
                const unsigned long long active = ActiveWindow();
                if (active && Output({"/usr/bin/xdotool", "getwindowpid", std::to_string(active)}) == pid &&
                    WindowWidth(active) >= kScreenWidth - 50)
                    id = active;
                return id != 0;
            },
            60000);
        return id;
    }
    // The operator opens the model list with a click and takes an entry with keys (none: the one shown).
    void PickModel(unsigned long long frame, const CPoint& inFrame, const char* key) {
        const CPoint origin = WindowPosition(frame);
        Output({"/usr/bin/xdotool", "mousemove", std::to_string(origin.x + inFrame.x),
                std::to_string(origin.y + inFrame.y), "click", "1"});
        Pump(1000);  // the list drops
        if (*key) Output({"/usr/bin/xdotool", "key", key});
        Output({"/usr/bin/xdotool", "key", "Return"});
    }
    // Waits for a box over the frame and answers it with keys.
    bool Answer(unsigned long long frame, const char* keys) {
        unsigned long long box = 0;
        if (!PumpUntil([&] { return (box = ActiveWindow()) != 0 && box != frame; }, 30000)) return false;
        Pump(300);
        Output({"/usr/bin/xdotool", "key", "--clearmodifiers", keys});
        return true;
    }
    std::string Trace() const { return m_dir->read("comms.txt"); }

    testsupport::ProgramProcess m_run;
};

TEST_F(RestartSave, ARadioChangeWhoseSaveFailsKeepsTheProgramRunningAndRestartsOnceTheFolderIsWritable) {
    const std::string program = testsupport::ProgramProcess::Binary();
    ASSERT_FALSE(program.empty()) << "RIGDESK_BUILD_DIR does not hold the program";
    m_dir->write("talvane.ini", kSettings);
    const CPoint models = ModelListInFrame();
    ASSERT_GE(models.x, 0) << "the model list is not shown at a first start";
    const std::string folder = m_dir->path();
    if (::geteuid() == 0) {
        // Root writes into any folder: the program runs with an operator's rights, in a folder of his.
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
        m_run.RunAs(kNobody, kNobody);
    }
    ASSERT_TRUE(m_run.Start(program, false, m_dir->file("stderr.txt")));
    ASSERT_TRUE(m_run.WaitForTrace(m_dir->file("comms.txt"), "OnTimer called 206", 75000))
        << Tail(Trace(), 3000);
    unsigned long long frame = Frame();
    ASSERT_NE(frame, 0u) << "the frame never got the focus";
    const std::string before = m_dir->read("talvane.ini");
    EXPECT_EQ(WindowName(frame).find("K3 Dual"), std::string::npos) << WindowName(frame);

    // The operator has made the settings folder read-only; he picks the K3 Dual below the K3 and takes the
    // restart.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    PickModel(frame, models, "Down");
    ASSERT_TRUE(Answer(frame, "alt+y")) << "no restart question";
    ASSERT_TRUE(m_run.WaitForTrace(m_dir->file("comms.txt"), "restart called off", 30000)) << Tail(Trace(), 3000);
    ASSERT_TRUE(Answer(frame, "Return")) << "no box saying why";
    Pump(3000);
    ASSERT_FALSE(m_run.Ended()) << "the program ended; its trace ends:\n" << Tail(Trace(), 3000);
    EXPECT_TRUE(PumpUntil([&] { return ActiveWindow() == frame; })) << "the frame has the focus again";
    EXPECT_EQ(m_dir->read("talvane.ini"), before);
    const std::string said = m_dir->read("stderr.txt");
    EXPECT_NE(said.find("Your settings could not be saved, so the program was not restarted."), std::string::npos)
        << said;
    EXPECT_EQ(WindowName(frame).find("K3 Dual"), std::string::npos) << "not restarted";

    // The folder writable again, the operator takes the same entry again: the restart is offered again,
    // and Yes starts the program on the new radio.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    PickModel(frame, models, "");
    ASSERT_TRUE(Answer(frame, "alt+y")) << "the restart was not offered again";
    std::string name;
    EXPECT_TRUE(PumpUntil(
        [&] {
            const unsigned long long active = ActiveWindow();
            name = active ? WindowName(active) : "";
            return name.find("K3 Dual") != std::string::npos;
        },
        60000))
        << "no frame of the new radio, the active window is \"" << name << "\"; the trace begins:\n"
        << Trace().substr(0, 3000);
    EXPECT_FALSE(m_run.Ended()) << "restarted in the same process";
    EXPECT_EQ(platform::GetProfileText("OPERATING STATUS", "KENWOOD", "", m_dir->file("talvane.ini")), "10");
    EXPECT_TRUE(m_run.Terminate(20000));
    ::chmod(folder.c_str(), 0755);
}

}  // namespace
