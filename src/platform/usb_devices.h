// Station devices reached over USB and the parallel port: FTDI relay boards in bit-bang mode (libftdi1), the
// Delcom USB I/O relay board and other HID devices (hidapi), and the PC parallel port through the kernel's
// ppdev driver with the operator's own group rights. Nothing here installs a driver or raises a privilege:
// a device the operator cannot reach is simply not found.
//
// Tests stand a FakeUsb in for the real buses (InstallFakeUsb): opens then find the fake's devices and every
// write is recorded there.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/wintypes.h"

// ---- FTDI boards in bit-bang mode ----

// Descriptions of the FTDI devices attached, in bus order; empty when none (or libftdi finds no bus).
std::vector<std::string> FtdiDescriptions();
// Opens the device at that index of FtdiDescriptions() in asynchronous bit-bang mode (all eight pins
// outputs) at the baud rate; nullptr on failure.
void* FtdiOpenBitbang(int index, int baud, int writeTimeoutMs);
// Writes one byte to the pins; the count written (1), or -1.
int FtdiWriteByte(void* dev, BYTE value);
void FtdiClose(void* dev);

// ---- HID devices ----

// Opens the first HID device with that vendor and product id; nullptr when none can be opened.
void* HidOpenDevice(unsigned vendor, unsigned product);
int HidWriteReport(void* dev, const BYTE* report, int len);  // bytes written, -1 on failure
// Reads one input report, waiting at most timeoutMs; bytes read, 0 on time-out, -1 on failure.
int HidReadReport(void* dev, BYTE* report, int len, int timeoutMs);
int HidSendFeature(void* dev, const BYTE* report, int len);  // bytes written, -1 on failure
void HidCloseDevice(void* dev);

// The Delcom USB I/O chip: vendor 0x0FC5, product 0x1B03. Writes port 0 and port 1 in one feature report;
// true when the board took it.
inline constexpr unsigned kDelcomVendor = 0x0FC5;
inline constexpr unsigned kDelcomProduct = 0x1B03;
bool DelcomWritePorts(void* dev, BYTE port0, BYTE port1);

// One HID request and reply run off the user-interface thread: Request() hands the output report to a
// worker that writes it and waits for the input report; Take() gives the last completed input report (and
// forgets it), so the caller never waits on the device.
class HidExchange {
  public:
    explicit HidExchange(void* dev);
    ~HidExchange();
    HidExchange(const HidExchange&) = delete;
    HidExchange& operator=(const HidExchange&) = delete;
    // Starts one exchange unless one is still running; false when it could not start (busy or closed).
    bool Request(const std::vector<BYTE>& report, int replyLen, int timeoutMs);
    // The written count of the last exchange's output report and its input report (empty when none came).
    bool Take(int* written, std::vector<BYTE>* reply);
    // Waits for a running exchange to end (tests and shut-down).
    void Wait();

  private:
    void* m_dev;
    std::mutex m_mutex;
    bool m_busy = false, m_done = false;
    int m_written = 0;
    std::vector<BYTE> m_reply;
    void* m_thread = nullptr;
};

// ---- Parallel port ----

// Opens and claims the parallel port (a ppdev device such as "/dev/parport0"); -1 with *error set to the
// errno when it cannot (no such port, or the operator is not in the port's group).
int ParallelOpen(const std::string& path, int* error);
// Writes the data register (offset 0 from the port's base) or the control register (offset 2); false on
// failure.
bool ParallelWrite(int fd, int registerOffset, BYTE value);
void ParallelClose(int fd);

// ---- Stand-in devices for tests ----

struct FakeUsb {
    std::mutex mutex;
    // FTDI devices by description; the bytes written in bit-bang mode; writes fail while failWrites is set.
    std::vector<std::string> ftdi;
    std::vector<BYTE> ftdiWritten;
    bool ftdiOpenFails = false;
    bool failWrites = false;
    // HID devices present as (vendor << 16 | product).
    std::vector<unsigned> hid;
    // Delcom port writes, each as port 0 then port 1.
    std::vector<std::pair<BYTE, BYTE>> delcomWritten;
    // Reports written to other HID devices, and the input report each write is answered with.
    std::vector<std::vector<BYTE>> hidWritten;
    std::vector<BYTE> hidReply;
    int hidReplyDelayMs = 0;
    // Parallel-port writes as (register offset, value); the port opens only when parallelPresent is set.
    bool parallelPresent = false;
    std::vector<std::pair<int, BYTE>> parallelWritten;
};
// Installs the stand-in (nullptr removes it).
void InstallFakeUsb(FakeUsb* fake);
