#include "core/programs.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/trace_log.h"
#include "platform/process.h"

namespace {
std::string Absolute(const std::string& base, const std::string& name) {
    std::filesystem::path p(name);
    if (p.is_absolute()) return p.lexically_normal().string();
    std::filesystem::path b(base);
    if (!b.is_absolute()) b = std::filesystem::path(platform::CurrentDir()) / b;
    return (b / p).lexically_normal().string();
}

// A file this user may start.
bool Runnable(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::is_regular_file(st)) return false;
    using std::filesystem::perms;
    return (st.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

// A program named without a folder is looked for as a program start on Windows looks for it: in the folder
// it is started in first, then in each folder of the PATH in turn (an empty entry names none; a relative
// one is taken from the start folder). Not found anywhere, it stays in the start folder, where starting it
// fails and says so.
std::string FindProgram(const std::string& name, const std::string& base) {
    const std::string here = Absolute(base, name);
    if (name.find('/') != std::string::npos || Runnable(here)) return here;
    const char* path = std::getenv("PATH");
    std::istringstream entries(path ? path : "");
    std::string entry;
    while (std::getline(entries, entry, ':')) {
        if (entry.empty()) continue;
        const std::string candidate = Absolute(Absolute(base, entry), name);
        if (Runnable(candidate)) return candidate;
    }
    return here;
}
}  // namespace

std::vector<std::string> ProgramArgv(const std::string& command, const std::string& folder) {
    std::vector<std::string> argv;
    std::istringstream words(command);
    std::string w;
    while (words >> w) argv.push_back(w);
    if (argv.empty()) return argv;
    argv[0] = FindProgram(argv[0], folder.empty() ? platform::CurrentDir() : folder);
    return argv;
}

long StartUserProgram(const std::string& command, const std::string& folder) {
    const std::vector<std::string> argv = ProgramArgv(command, folder);
    if (argv.empty()) return -1;
    const std::string dir = folder.empty() ? std::string() : Absolute(platform::CurrentDir(), folder);
    const long pid = platform::StartProcess(argv, dir);
    if (pid < 0) WriteTrace("could not start " + argv[0]);
    return pid;
}

long StartSockhub() { return platform::StartProcess({platform::ExecutableDir() + "/sockhub"}); }

long OpenDocument(const std::string& name, std::string* found) {
    // The working folder first (an operator's own copy), then the program's folder, where the build puts
    // the guide and an installation keeps it.
    std::string path;
    std::error_code ec;
    for (const std::string& folder : {platform::CurrentDir(), platform::ExecutableDir()}) {
        const std::string candidate = Absolute(folder, name);
        if (std::filesystem::is_regular_file(candidate, ec)) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) {
        WriteTrace("no document " + name);
        return kNoDocument;
    }
    if (found) *found = path;
    const long pid = platform::OpenDocumentFile(path);
    if (pid < 0) {
        WriteTrace("no document viewer for " + path);
        return kNoViewer;
    }
    return pid;
}
