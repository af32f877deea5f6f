// The bytes through each live simulated serial line, counted on the device's side, so that a test stepping
// the program's clock can wait for the bytes in flight on the pseudo-terminal (until the other side has them)
// instead of sleeping a while and hoping they got there.
#pragma once

#include <cstddef>
#include <string>

namespace peers {

// The device side of a line opened, and closed (master: the pseudo-terminal's master descriptor).
void LineOpened(int master, const std::string& path);
void LineClosed(int master);
// Bytes the device read from the line, and wrote to it.
void LineRead(int master, std::size_t n);
void LineWrote(int master, std::size_t n);
// Waits, at most maxUs, until every byte the program has written to the line at `path` is readable by the
// device or read; and until every byte the device wrote is readable by the program or read (at once while
// the program has no port open on it).
void AwaitToDevice(const std::string& path, int maxUs);
void AwaitToProgram(const std::string& path, int maxUs);

// The modem lines at the device's end of the line at `path`, as a real device would see and drive them (the
// serial port's stand-ins for a pseudo-terminal's lines): the program's RTS and DTR, both off while the
// program has no port open on it; and the CTS and DSR the device gives the program.
struct ModemLines {
    bool open = false, rts = false, dtr = false;
};
ModemLines ProgramLines(const std::string& path);
void DriveLines(const std::string& path, bool cts, bool dsr = false);

}  // namespace peers
