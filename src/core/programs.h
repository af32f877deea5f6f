// Other programs the core starts: the configured start and exit programs, the companion sockhub and the
// help document. Each starts from an absolute path with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

// The argument vector of a configured program text: blank-separated words, the first made absolute
// against folder (or the working folder when folder is empty or relative); a first word without a folder
// that folder does not hold is looked for along the PATH. Empty when there is no program.
std::vector<std::string> ProgramArgv(const std::string& command, const std::string& folder);
// Starts a configured program in folder (the working folder when empty); the process id, -1 on failure.
long StartUserProgram(const std::string& command, const std::string& folder);
// Starts sockhub from beside this program's executable; the process id, -1 on failure.
long StartSockhub();
// Opens a document of the working folder, or else of the program's folder, with the desktop's viewer: the
// viewer's process id, or kNoDocument when neither folder holds it, kNoViewer when no viewer could be
// started. found (when given) receives the document's full path, when one was found.
constexpr long kNoViewer = -1;
constexpr long kNoDocument = -2;
long OpenDocument(const std::string& name, std::string* found = nullptr);
