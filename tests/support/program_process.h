// The real rigdesk program run as a child process in the present working folder, watched through its
// trace log and ended with SIGTERM as a session manager would.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// In a forked child: runs the program, which is killed when the test process ends however it ends
// (a test killed on time-out must not leave a program reopening ports that later tests own).
[[noreturn]] void ExecProgramChild(const std::string& binary);

class ProgramProcess {
  public:
    // The rigdesk binary of this build (RIGDESK_BUILD_DIR); empty when unknown or missing.
    static std::string Binary();
    // Starts the program; false when it could not be started. With ignoreHangup the program inherits an
    // ignored SIGHUP, as under nohup. With errorFile its standard error goes to that file.
    bool Start(const std::string& binary, bool ignoreHangup = false, const std::string& errorFile = "");
    // Runs the program as that user and group (no supplementary groups) from the next Start: an operator's
    // rights, for a test running as root, to whom no folder is read-only.
    void RunAs(uid_t uid, gid_t gid) {
        m_uid = uid;
        m_gid = gid;
    }
    pid_t pid() const { return m_pid; }
    // True once the trace file holds the text; false when the program ended first or time ran out.
    bool WaitForTrace(const std::string& traceFile, const std::string& text, int ms);
    // Sends SIGTERM and waits for the end; false when it had to be killed. The status is in status().
    bool Terminate(int ms);
    bool Ended();
    int status() const { return m_status; }
    // The largest resident size the program reached, in kilobytes (known once it ended).
    long maxResidentKb() const { return m_maxrss; }
    ~ProgramProcess();

  private:
    pid_t m_pid = -1;
    uid_t m_uid = static_cast<uid_t>(-1);
    gid_t m_gid = static_cast<gid_t>(-1);
    bool m_ended = false;
    int m_status = 0;
    long m_maxrss = 0;
    void Reap(int options);
};

}  // namespace testsupport
