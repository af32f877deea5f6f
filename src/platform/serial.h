// Serial ports over termios, non-blocking. A port name beginning with "/" is a device path; "COMn" is
// /dev/ttyS<n-1>; empty, "NONE" and "COM0" name no port. A pseudo-terminal has no modem lines; for one the
// port keeps stand-ins instead, so that a simulated device on its other end sees the lines as a real device
// would (SerialStandInOutputs, SerialStandInDrive).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/wintypes.h"

struct SerialSettings {
    int baud = 57600;
    int dataBits = 8;      // 7 or 8
    int parity = 0;        // 0 none, 2 even
    int stopBits = 1;      // 1 or 2
    bool ctsFlow = false;  // CTS output flow control with RTS handshake
};

// System error codes the openers report, with their Windows numbers.
inline constexpr DWORD kSerialNotFound = 2;
inline constexpr DWORD kSerialInUse = 5;
// The operator may not open the device (its mode and group deny this user); Windows has no such case.
inline constexpr DWORD kSerialForbidden = 0x20000005;

// The device path a port name means; empty when the name names no port.
std::string SerialDevicePath(const std::string& name);
// Opens the port for reading and writing, exclusively; INVALID_HANDLE_VALUE on failure with *error set to
// kSerialNotFound, kSerialInUse (another program holds it), kSerialForbidden or the errno.
HANDLE SerialOpen(const std::string& name, DWORD* error);
void SerialClose(HANDLE port);
// Called after every port that opens, on the thread that opened it (none when null): whoever reads the
// ports may sleep while none is open.
void SetSerialOpenedHook(void (*hook)());
bool SerialIsOpen(HANDLE port);
BOOL SerialConfigure(HANDLE port, const SerialSettings& settings);
BOOL SerialSetDtr(HANDLE port, int on);
BOOL SerialSetRts(HANDLE port, int on);
BOOL SerialModemStatus(HANDLE port, DWORD* status);
// Empties both directions.
BOOL SerialPurge(HANDLE port);
// Reads what is buffered, up to max bytes, without waiting: the count, 0 when nothing is there, -1 when the
// device is gone (adapter pulled, the other end of a pseudo-terminal closed).
int SerialRead(HANDLE port, void* buf, int max);
// Bytes received and not yet read (0 for a port that is not open).
int SerialBytesWaiting(HANDLE port);
// Writes the bytes, waiting at most timeoutMs for room; the count written, -1 when the device is gone.
// *error receives the errno of a failed or short write (0 otherwise).
int SerialWrite(HANDLE port, const void* buf, int len, int timeoutMs, DWORD* error);
// Bytes this process has handed to the device at `path` (over all its opens); a pseudo-terminal may pass
// them to its other end later, so a simulated radio can tell when it has seen all of them.
unsigned long long SerialBytesWritten(const std::string& path);
// Bytes from the device at `path` that this process has read, thrown away, or can read now (over all its
// opens); *open tells whether a port on it is open now. With SerialBytesWritten, a simulated device can wait
// for its bytes in flight instead of waiting a while.
unsigned long long SerialBytesArrived(const std::string& path, bool* open);
// When the write call that handed byte number `offset` (counted as SerialBytesWritten counts) to the device
// at `path` returned; none when that byte was not written yet or is older than the last 64 writes.
std::optional<std::chrono::steady_clock::time_point> SerialWriteMoment(const std::string& path,
                                                                       unsigned long long offset);
// When that write call was made. A call that found room handed its bytes over then, however late it returned
// (a pseudo-terminal's write may give the processor to the kernel's worker first); one that waited for room
// handed them over later.
std::optional<std::chrono::steady_clock::time_point> SerialWriteCallMoment(const std::string& path,
                                                                           unsigned long long offset);
// The stand-in modem lines of a pseudo-terminal at `path`. Outputs: RTS and DTR as the program last set them,
// both raised when a port opens on it and dropped when it closes; false (and both off) while no port is open
// on it. Inputs: CTS, DSR, RI and CD (MS_CTS_ON ...) as the device drives them, read by SerialModemStatus;
// all off until driven. A real serial port's lines are the device's own and are not touched by these.
bool SerialStandInOutputs(const std::string& path, bool* rts, bool* dtr);
void SerialStandInDrive(const std::string& path, DWORD inputs);
// The name of the group that owns the port's device; empty when there is none to tell.
std::string SerialDeviceGroup(const std::string& name);
// The device the handle was opened on.
std::string SerialName(HANDLE port);
