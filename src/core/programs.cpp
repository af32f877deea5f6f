#include "core/programs.h"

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
}  // namespace

std::vector<std::string> ProgramArgv(const std::string& command, const std::string& folder) {
    std::vector<std::string> argv;
    std::istringstream words(command);
    std::string w;
    while (words >> w) argv.push_back(w);
    if (argv.empty()) return argv;
    argv[0] = Absolute(folder.empty() ? platform::CurrentDir() : folder, argv[0]);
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

long OpenDocument(const std::string& name) {
    const std::string path = Absolute(platform::CurrentDir(), name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        WriteTrace("no document " + path);
        return kNoDocument;
    }
    const std::string viewer = "/usr/bin/xdg-open";
    if (!std::filesystem::exists(viewer, ec)) {
        WriteTrace("no document viewer for " + name);
        return kNoViewer;
    }
    const long pid = platform::StartProcess({viewer, path});
    return pid < 0 ? kNoViewer : pid;
}
