// Starting other programs: always an argument vector, never a shell.
#pragma once

#include <functional>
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
// One line on the program's standard error (a line end is added).
void WriteStandardError(const std::string& line);
// Opens a document file (an absolute path) with the desktop's viewer: the viewer's process id, or -1 when
// there is no viewer or it could not be started.
long OpenDocumentFile(const std::string& path);
// Tests: documents go to this function instead of a viewer (an empty function: the viewer again).
void SetOpenDocumentHook(std::function<long(const std::string&)> hook);
// Tests: the folder ExecutableDir reports (empty: the real one again).
void SetExecutableDirForTest(const std::string& dir);
}  // namespace platform
