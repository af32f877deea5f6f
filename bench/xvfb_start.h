// An X server of the bench's own (Xvfb, 1600x1000, no network), for the programs it measures.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Starts Xvfb with `extra` arguments after the usual ones; *pid is -1 and the result empty when there is no
// Xvfb or it did not start, else the result is the display name (":N") it chose.
inline std::string StartXvfb(pid_t* pid, std::vector<const char*> extra = {}) {
    *pid = -1;
    if (::access("/usr/bin/Xvfb", X_OK) != 0) return {};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<const char*> argv = {"/usr/bin/Xvfb", "-displayfd", "3",  "-screen", "0",
                                     "1600x1000x24",  "-nolisten",  "tcp"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(nullptr);
    if (posix_spawn(pid, argv[0], &fa, nullptr, const_cast<char**>(argv.data()), environ) != 0) *pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    std::string number;
    char c;
    while (*pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

// In a forked child: enters `dir`, adds `env` and runs `argv` (126: no such folder, 127: no such program).
[[noreturn]] inline void ExecIn(const std::string& dir, const std::vector<std::string>& env,
                                const std::vector<std::string>& argv) {
    if (::chdir(dir.c_str()) != 0) _exit(126);
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
}
