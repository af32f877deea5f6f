/*
 * Runs the program as a forked child and follows it by polling, its end through wait4 and its
 * progress by rereading the trace file. Every exit is collected in Reap, which sets m_ended; the
 * other methods test that flag before they signal, so a pid already collected is not signalled.
 */
#include "support/program_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {
// Checks every 20 ms and once more at the end: 100 ms gives five sleeps and six checks, under 20
// ms a single check.
bool WaitFor(const std::function<bool()>& done, int ms) {
    for (int i = 0; i < ms / 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A file that can't be opened reads as empty, so polling may begin before the trace exists.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string ProgramProcess::Binary() {
    const char* buildDir = std::getenv("RIGDESK_BUILD_DIR");
    if (!buildDir) return "";
    const std::string program = std::string(buildDir) + "/rigdesk";
    return std::filesystem::exists(program) ? program : "";
}

void ExecProgramChild(const std::string& binary) {
    const pid_t parent = getppid();
    // The setting survives execl but a change of user clears it, so Start switches identity first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test ended before the signal was armed
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// True means only that the fork worked; a failed exec shows later as exit status 127.
bool ProgramProcess::Start(const std::string& binary, bool ignoreHangup, const std::string& errorFile) {
    m_pid = fork();
    if (m_pid < 0) return false;
    if (m_pid == 0) {
        if (ignoreHangup) signal(SIGHUP, SIG_IGN);
        // The user goes last, because without root the groups can no longer be changed.
        if (m_uid != static_cast<uid_t>(-1) && (setgroups(0, nullptr) != 0 || setgid(m_gid) != 0 || setuid(m_uid) != 0))
            _exit(126);
        if (!errorFile.empty()) {
            const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
            close(fd);
        }
        ExecProgramChild(binary);
    }
    return true;
}

void ProgramProcess::Reap(int options) {
    rusage usage{};
    // With WNOHANG a running child gives 0 and nothing changes.
    if (wait4(m_pid, &m_status, options, &usage) != m_pid) return;
    m_ended = true;
    m_maxrss = usage.ru_maxrss;
}

bool ProgramProcess::Ended() {
    if (!m_ended && m_pid > 0) Reap(WNOHANG);
    return m_ended;
}

bool ProgramProcess::WaitForTrace(const std::string& traceFile, const std::string& text, int ms) {
    // The wait also stops when the program ends, so both conditions are tested again.
    WaitFor([&] { return Ended() || ReadAll(traceFile).find(text) != std::string::npos; }, ms);
    return !Ended() && ReadAll(traceFile).find(text) != std::string::npos;
}

bool ProgramProcess::Terminate(int ms) {
    if (m_pid <= 0) return false;
    if (!Ended()) kill(m_pid, SIGTERM);
    if (WaitFor([this] { return Ended(); }, ms)) return true;
    kill(m_pid, SIGKILL);
    Reap(0);
    return false;
}

ProgramProcess::~ProgramProcess() {
    if (m_pid > 0 && !Ended()) {
        kill(m_pid, SIGKILL);
        Reap(0);
    }
}

}  // namespace testsupport
