// Starting other programs: always an argument vector, never a shell.
#pragma once

#include <string>
#include <vector>

namespace platform {
// Starts argv[0] (a path) with the arguments, detached, in the given working folder (empty: the present one).
// Returns the process id, or -1 when it could not be started.
long StartProcess(const std::vector<std::string>& argv, const std::string& workdir = std::string());
// True while the process runs (a finished process that nobody has reaped yet counts as ended).
bool ProcessAlive(long pid);
// The folder of the running executable (companion programs are found beside it).
std::string ExecutableDir();
// The present working folder.
std::string CurrentDir();
}  // namespace platform
