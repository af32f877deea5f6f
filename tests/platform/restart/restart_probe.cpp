// A program on the application layer that asks for its own restart on its first run. Each run appends a
// line to "runs.txt" in the folder it was started in: its working folder and its arguments; its exit adds
// "exit". The first run then moves to "/" before it ends, so the second run shows where a restart starts.
// With RESTART_PROBE_FDS set, each run also appends to "fds.txt" whether descriptor 50 (handed to the
// probe by its starter) and 60 (opened by the first run itself) are open; the first run then opens 60.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/restart.h"

namespace {

std::vector<std::string> g_args;
std::string g_runs;  // the record file, by its full path

class ProbeApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        char cwd[4096];
        const std::string here = ::getcwd(cwd, sizeof cwd) ? cwd : "?";
        g_runs = here + "/runs.txt";
        std::ifstream before(g_runs);
        const bool first = !before.good();
        std::ofstream out(g_runs, std::ios::app);
        out << here;
        for (const auto& a : g_args) out << '|' << a;
        out << '\n';
        if (std::getenv("RESTART_PROBE_FDS")) {
            std::ofstream(here + "/fds.txt", std::ios::app) << "inherited=" << (::fcntl(50, F_GETFD) >= 0)
                                                            << " own=" << (::fcntl(60, F_GETFD) >= 0) << '\n';
            const int own = ::open("/dev/null", O_RDONLY);
            if (first && own >= 0) ::dup2(own, 60);
            if (own >= 0) ::close(own);
        }
        if (first) {
            platform::RequestRestart();
            if (::chdir("/") != 0) return FALSE;
        }
        return FALSE;
    }
    int ExitInstance() override {
        std::ofstream(g_runs, std::ios::app) << "exit\n";
        return 0;
    }
};

ProbeApp g_probe;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) g_args.emplace_back(argv[i]);
    return AfxWinMain(argc, argv);
}
