// A program on the application layer that asks for its own restart on its first run. Each run appends a
// line to "runs.txt" in the folder it was started in: its working folder and its arguments; its exit adds
// "exit". The first run then moves to "/" before it ends, so the second run shows where a restart starts.
#include <unistd.h>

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
