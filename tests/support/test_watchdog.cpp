// A test that runs far longer than any test should is named, and the stacks of all its threads printed,
// before the test runner's own time limit kills it without a word: a rare hang then shows where it hung.
// Linked into every test program as an object of its own, so it needs no call from the tests.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Below the runner's 120 s, with room for the debugger to attach and print.
constexpr int kDefaultLimitSeconds = 90;

int LimitSeconds() {
    if (const char* s = std::getenv("RIGDESK_TEST_WATCHDOG_S")) {
        const int v = std::atoi(s);
        if (v > 0) return v;
    }
    return kDefaultLimitSeconds;
}

void PrintAllStacks() {
    // The debugger is a child of this process: allow it to attach where attaching is limited to
    // ancestors.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const std::string pid = std::to_string(::getpid());
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execlp("gdb", "gdb", "-q", "-batch", "-nx", "-p", pid.c_str(), "-ex", "thread apply all bt",
                 nullptr);
        std::fprintf(stderr, "watchdog: no debugger to print the stacks\n");
        ::_exit(127);
    }
    if (child > 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

class Watchdog : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::lock_guard<std::mutex> lk(m_);
        m_name = std::string(info.test_suite_name()) + "." + info.name();
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(LimitSeconds());
        m_running = true;
        if (!m_thread.joinable()) m_thread = std::thread([this] { Watch(); });
        m_cv.notify_all();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lk(m_);
        m_running = false;
        m_cv.notify_all();
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { Stop(); }
    // Also when the program ends without the runner's end (an exit from within a test).
    ~Watchdog() override { Stop(); }

  private:
    void Stop() {
        {
            std::lock_guard<std::mutex> lk(m_);
            m_quit = true;
            m_cv.notify_all();
        }
        if (m_thread.joinable()) m_thread.join();
    }
    void Watch() {
        std::unique_lock<std::mutex> lk(m_);
        while (!m_quit) {
            if (!m_running) {
                m_cv.wait(lk);
                continue;
            }
            const auto deadline = m_deadline;
            if (m_cv.wait_until(lk, deadline) != std::cv_status::timeout || !m_running ||
                m_deadline != deadline)
                continue;
            std::fprintf(stderr, "\nwatchdog: %s still running after %d s; the stacks of its threads:\n",
                         m_name.c_str(), LimitSeconds());
            std::fflush(stderr);
            m_running = false;  // once per test
            lk.unlock();
            PrintAllStacks();
            lk.lock();
        }
    }

    std::mutex m_;
    std::condition_variable m_cv;
    std::thread m_thread;
    std::string m_name;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_quit = false;
};

// Registered before the runner starts; the runner owns and deletes the listener.
[[maybe_unused]] const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return true;
}();

}  // namespace
