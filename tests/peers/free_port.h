// Ports for the programs under test to bind, handed out so that test processes running side by side never
// get the same one.
#pragma once

namespace peers {

// A port of the given socket type (SOCK_STREAM or SOCK_DGRAM) from below the system's ephemeral range, so
// no socket bound to port 0 is given it before the program binds it. The port opens a block of
// kPortBlock ports (a program may use the ports just above the one it is given) that this process claims
// in a lock file other test processes look at: the programs bind with SO_REUSEADDR, and two of them sharing
// a UDP port would take each other's datagrams. Once every block is claimed, a block this process claimed
// before is handed out again when its first port is free (its test is over). 0 when none is free.
constexpr int kPortBlock = 128;
int ReservePort(int type);

}  // namespace peers
