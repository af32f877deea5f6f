// The device side of a simulated serial device: a pseudo-terminal whose far end is in raw mode before
// the program opens it, so no byte is translated on the way.
#pragma once

#include <string>

namespace peers {

// The non-blocking master of a new pseudo-terminal, its far end's path in *path; -1 when none could be made.
int OpenRawPtyMaster(std::string* path);
// Writes all of bytes to fd, stopping at the first failed write.
void WriteAll(int fd, const std::string& bytes);

}  // namespace peers
