/*
 * Drives FTDI chips in bit-bang mode, HID devices and parallel ports, or one fake in place of them
 * all. While a fake is installed the openers hand out made-up handles, and later calls recognise
 * those by address or number and record into the fake. Real FTDI and HID calls go through function
 * tables bound at first use; a real handle comes only from an opener that found its table, so
 * later calls use the table unchecked. HidExchange moves one write and its reply to a worker
 * thread, and its owner polls for the result.
 */
#include "platform/usb_devices.h"

#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <libftdi1/ftdi.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/shared_library.h"

namespace {

FakeUsb* g_fake = nullptr;

// The device libraries' functions, loaded when a device of theirs is first looked for; nullptr when the
// library or one of its functions is missing, which reads as no such device.
#define RIGDESK_FTDI_FUNCTIONS(X) \
    X(ftdi_new)                   \
    X(ftdi_usb_find_all)          \
    X(ftdi_usb_get_strings)       \
    X(ftdi_list_free)             \
    X(ftdi_free)                  \
    X(ftdi_usb_open_dev)          \
    X(ftdi_set_baudrate)          \
    X(ftdi_set_bitmode)           \
    X(ftdi_usb_close)             \
    X(ftdi_write_data)
#define RIGDESK_HID_FUNCTIONS(X) \
    X(hid_init)                  \
    X(hid_open)                  \
    X(hid_write)                 \
    X(hid_read_timeout)          \
    X(hid_send_feature_report)   \
    X(hid_close)
// Each table member takes its type from the library's own header, so a pointer cannot drift from
// the function it is bound to.
#define RIGDESK_FIELD(f) decltype(&::f) f = nullptr;
struct FtdiFunctions {
    RIGDESK_FTDI_FUNCTIONS(RIGDESK_FIELD)
};
struct HidFunctions {
    RIGDESK_HID_FUNCTIONS(RIGDESK_FIELD)
};
#undef RIGDESK_FIELD
// Once one function is missing the rest are no longer looked up; BoundOnce then gives nullptr, so
// a half-filled table is never used.
#define RIGDESK_BIND(f) ok = ok && lib.Bind(table.f, #f);

const FtdiFunctions* Ftdi() {
    return platform::BoundOnce<FtdiFunctions>("libftdi1.so.2", [](const auto& lib, FtdiFunctions& table) {
        bool ok = true;
        RIGDESK_FTDI_FUNCTIONS(RIGDESK_BIND)
        return ok;
    });
}

const HidFunctions* Hid() {
    return platform::BoundOnce<HidFunctions>("libhidapi-hidraw.so.0",
                                             [](const auto& lib, HidFunctions& table) {
                                                 bool ok = true;
                                                 RIGDESK_HID_FUNCTIONS(RIGDESK_BIND)
                                                 return ok;
                                             });
}
#undef RIGDESK_BIND

// Handles of fake devices: distinct non-null addresses that no real device can have.
char g_fakeftdi;
char g_fakehid[4];
// Not negative, so it passes the fd < 0 tests that reject a failed open.
constexpr int kFakeParallelFd = 1 << 20;

// Compares addresses only and never reads through dev, so it can be asked about a real handle too.
bool IsFakeHid(void* dev) { return dev >= static_cast<void*>(&g_fakehid[0]) && dev <= &g_fakehid[3]; }

// What a real FTDI handle points to; it owns the context until FtdiClose.
struct FtdiDevice {
    ftdi_context* ctx = nullptr;
};

// Lists the FTDI devices of the default ids; the caller frees the list and the context.
int FtdiFind(ftdi_context** ctx, ftdi_device_list** list) {
    *ctx = nullptr;
    *list = nullptr;
    // Leaves both outputs null, so callers that test them before freeing make no call through a
    // missing table.
    if (!Ftdi()) return -1;
    *ctx = Ftdi()->ftdi_new();
    if (*ctx == nullptr) return -1;
    const int n = Ftdi()->ftdi_usb_find_all(*ctx, list, 0, 0);
    // A failed search reads as no devices, but the context exists by then and still has to be
    // freed.
    return n < 0 ? 0 : n;
}

bool g_hidinit = false;

}  // namespace

// Only the pointer is kept, so the fake must outlive its use; null brings the real devices back.
void InstallFakeUsb(FakeUsb* fake) { g_fake = fake; }

std::vector<std::string> FtdiDescriptions() {
    if (g_fake) {
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        return g_fake->ftdi;
    }
    std::vector<std::string> out;
    ftdi_context* ctx = nullptr;
    ftdi_device_list* list = nullptr;
    const int n = FtdiFind(&ctx, &list);
    int i = 0;
    for (ftdi_device_list* d = list; d != nullptr && i < n; d = d->next, ++i) {
        char manufacturer[128] = {}, description[128] = {}, serial[128] = {};
        // A device whose strings cannot be read still gets an entry, an empty one, so that
        // positions here match the index FtdiOpenBitbang counts in the same kind of list.
        if (Ftdi()->ftdi_usb_get_strings(ctx, d->dev, manufacturer, sizeof manufacturer, description,
                                         sizeof description, serial, sizeof serial) < 0)
            description[0] = 0;
        out.emplace_back(description);
    }
    if (list) Ftdi()->ftdi_list_free(&list);
    if (ctx) Ftdi()->ftdi_free(ctx);
    return out;
}

void* FtdiOpenBitbang(int index, int baud, int writeTimeoutMs) {
    if (g_fake) {
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        if (g_fake->ftdiOpenFails || index < 0 || index >= static_cast<int>(g_fake->ftdi.size()))
            return nullptr;
        return &g_fakeftdi;
    }
    ftdi_context* ctx = nullptr;
    ftdi_device_list* list = nullptr;
    const int n = FtdiFind(&ctx, &list);
    // A null context means the library is missing or gave none, and nothing needs freeing.
    if (ctx == nullptr) return nullptr;
    libusb_device* chosen = nullptr;
    int i = 0;
    for (ftdi_device_list* d = list; d != nullptr && i < n; d = d->next, ++i)
        if (i == index) chosen = d->dev;
    bool ok = chosen != nullptr && Ftdi()->ftdi_usb_open_dev(ctx, chosen) == 0;
    // The list is freed only after the open, because chosen points at a device that the list keeps
    // referenced.
    if (list) Ftdi()->ftdi_list_free(&list);
    if (ok) {
        // In milliseconds; zero or a negative value selects 5000.
        ctx->usb_write_timeout = writeTimeoutMs > 0 ? writeTimeoutMs : 5000;
        // The mask 0xFF makes all eight data pins outputs. If either setting fails, the device is
        // closed here and the context freed below.
        ok = Ftdi()->ftdi_set_baudrate(ctx, baud) == 0 &&
             Ftdi()->ftdi_set_bitmode(ctx, 0xFF, BITMODE_BITBANG) == 0;
        if (!ok) Ftdi()->ftdi_usb_close(ctx);
    }
    if (!ok) {
        Ftdi()->ftdi_free(ctx);
        return nullptr;
    }
    auto* dev = new FtdiDevice;
    dev->ctx = ctx;
    return dev;
}

int FtdiWriteByte(void* dev, BYTE value) {
    if (dev == nullptr) return -1;
    if (dev == &g_fakeftdi) {
        // A fake handle can outlast its fake; it then fails here instead of reaching libftdi as if
        // it were a real device.
        if (!g_fake) return -1;
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        if (g_fake->failWrites) return -1;
        g_fake->ftdiWritten.push_back(value);
        return 1;
    }
    unsigned char b = value;
    const int n = Ftdi()->ftdi_write_data(static_cast<FtdiDevice*>(dev)->ctx, &b, 1);
    // Anything but exactly one byte written, including zero, is a failure.
    return n == 1 ? 1 : -1;
}

void FtdiClose(void* dev) {
    if (dev == nullptr || dev == &g_fakeftdi) return;
    auto* d = static_cast<FtdiDevice*>(dev);
    Ftdi()->ftdi_usb_close(d->ctx);
    Ftdi()->ftdi_free(d->ctx);
    delete d;
}

void* HidOpenDevice(unsigned vendor, unsigned product) {
    if (g_fake) {
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        // The fake lists its devices as vendor in the high 16 bits and product in the low ones:
        // vendor 0x1234 with product 0x0001 is 0x12340001.
        for (unsigned id : g_fake->hid)
            if (id == ((vendor << 16) | product))
                return vendor == kDelcomVendor ? static_cast<void*>(&g_fakehid[0]) : &g_fakehid[1];
        return nullptr;
    }
    if (!Hid()) return nullptr;
    // The flag is set only on success, so a failed hid_init is tried again at the next open.
    if (!g_hidinit) {
        if (Hid()->hid_init() != 0) return nullptr;
        g_hidinit = true;
    }
    return Hid()->hid_open(static_cast<unsigned short>(vendor), static_cast<unsigned short>(product),
                           nullptr);
}

int HidWriteReport(void* dev, const BYTE* report, int len) {
    if (dev == nullptr || len <= 0) return -1;
    if (IsFakeHid(dev)) {
        if (!g_fake) return -1;
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        if (g_fake->failWrites) return -1;
        g_fake->hidWritten.emplace_back(report, report + len);
        return len;
    }
    return Hid()->hid_write(static_cast<hid_device*>(dev), report, static_cast<size_t>(len));
}

int HidReadReport(void* dev, BYTE* report, int len, int timeoutMs) {
    if (dev == nullptr || len <= 0) return -1;
    if (IsFakeHid(dev)) {
        int delay = 0;
        std::vector<BYTE> reply;
        // The settings are copied out under the lock, so the sleeps below do not hold up other
        // users of the fake.
        if (g_fake) {
            std::lock_guard<std::mutex> lock(g_fake->mutex);
            delay = g_fake->hidReplyDelayMs;
            reply = g_fake->hidReply;
        }
        // Mimics a read that times out: with a delay of 50 and a timeout of 20 it sleeps 20 ms and
        // returns 0. A delay equal to the timeout still delivers the reply.
        if (delay > timeoutMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return 0;
        }
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        // A reply longer than the caller's buffer is cut to len.
        const int n = std::min(len, static_cast<int>(reply.size()));
        if (n > 0) std::memcpy(report, reply.data(), static_cast<size_t>(n));
        return n;
    }
    return Hid()->hid_read_timeout(static_cast<hid_device*>(dev), report, static_cast<size_t>(len),
                                   timeoutMs);
}

int HidSendFeature(void* dev, const BYTE* report, int len) {
    if (dev == nullptr || len <= 0) return -1;
    // The fake keeps feature reports in the same list as ordinary writes, in the order sent.
    if (IsFakeHid(dev)) return HidWriteReport(dev, report, len);
    return Hid()->hid_send_feature_report(static_cast<hid_device*>(dev), report, static_cast<size_t>(len));
}

void HidCloseDevice(void* dev) {
    if (dev == nullptr || IsFakeHid(dev)) return;
    Hid()->hid_close(static_cast<hid_device*>(dev));
}

bool DelcomWritePorts(void* dev, BYTE port0, BYTE port1) {
    if (dev == nullptr) return false;
    // The fake records the two port values themselves, not the eight-byte command built below.
    if (IsFakeHid(dev)) {
        if (!g_fake) return false;
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        if (g_fake->failWrites) return false;
        g_fake->delcomWritten.emplace_back(port0, port1);
        return true;
    }
    // The chip's write command: major code 101 (write 8 bytes), minor code 10 (ports 0 and 1).
    const BYTE report[8] = {101, 10, port0, port1, 0, 0, 0, 0};
    return Hid()->hid_send_feature_report(static_cast<hid_device*>(dev), report, sizeof report) ==
           sizeof report;
}

// ---- HidExchange ----

HidExchange::HidExchange(void* dev) : m_dev(dev) {}

// The worker uses this object's members, so it must end before they are destroyed.
HidExchange::~HidExchange() { Wait(); }

// Starts one exchange and returns at once; false when there is no device or the previous exchange
// still runs. m_thread is touched outside the mutex, so Request, Wait and destruction belong on
// one thread.
bool HidExchange::Request(const std::vector<BYTE>& report, int replyLen, int timeoutMs) {
    if (m_dev == nullptr) return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tested and set under one lock, so two requests cannot both start.
        if (m_busy) return false;
        m_busy = true;
    }
    // The previous worker has ended (m_busy was clear); join it before starting the next.
    if (m_thread) {
        auto* old = static_cast<std::thread*>(m_thread);
        old->join();
        delete old;
        m_thread = nullptr;
    }
    void* dev = m_dev;
    // The report is captured by value because the caller's vector may be gone before the worker
    // reads it.
    m_thread = new std::thread([this, dev, report, replyLen, timeoutMs] {
        const int written = HidWriteReport(dev, report.data(), static_cast<int>(report.size()));
        std::vector<BYTE> reply;
        // A reply is awaited only after the whole report went out; a short or failed write leaves
        // it empty, as do a timeout and a failed read.
        if (written == static_cast<int>(report.size())) {
            reply.resize(static_cast<size_t>(replyLen));
            const int n = HidReadReport(dev, reply.data(), replyLen, timeoutMs);
            reply.resize(static_cast<size_t>(n > 0 ? n : 0));
        }
        // Locked only after the device calls, so Take never waits for the device. The result and
        // both flags change together, so whoever sees m_busy clear also finds the result in place.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_written = written;
        m_reply = std::move(reply);
        m_done = true;
        m_busy = false;
    });
    return true;
}

// Hands over each result once: false while none is ready, and false again after it was taken.
bool HidExchange::Take(int* written, std::vector<BYTE>* reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_done) return false;
    m_done = false;
    *written = m_written;
    *reply = std::move(m_reply);
    m_reply.clear();
    return true;
}

// Blocks until the worker has ended, at most about the write plus the read timeout. It must not
// hold m_mutex, which the worker needs to finish. The result stays for Take.
void HidExchange::Wait() {
    if (m_thread) {
        auto* t = static_cast<std::thread*>(m_thread);
        t->join();
        delete t;
        m_thread = nullptr;
    }
}

// ---- Parallel port ----

int ParallelOpen(const std::string& path, int* error) {
    if (g_fake) {
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        if (g_fake->parallelPresent) return kFakeParallelFd;
        if (error) *error = ENOENT;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return -1;
    }
    // The parallel port driver accepts register access only from a descriptor that has claimed the
    // port.
    if (::ioctl(fd, PPCLAIM) != 0) {
        // Saved before close, which may overwrite errno.
        if (error) *error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ParallelWrite(int fd, int registerOffset, BYTE value) {
    if (fd < 0) return false;
    if (fd == kFakeParallelFd) {
        if (!g_fake) return false;
        std::lock_guard<std::mutex> lock(g_fake->mutex);
        g_fake->parallelWritten.emplace_back(registerOffset, value);
        return true;
    }
    unsigned char b = value;
    // Offsets count from the port's base register: 0 is data, 2 is control. Others are refused on
    // a real port, while the fake records whichever offset it is given.
    if (registerOffset == 0) return ::ioctl(fd, PPWDATA, &b) == 0;
    if (registerOffset == 2) return ::ioctl(fd, PPWCONTROL, &b) == 0;
    return false;
}

void ParallelClose(int fd) {
    // The fake number is not an open descriptor, so it must not reach ioctl or close.
    if (fd < 0 || fd == kFakeParallelFd) return;
    ::ioctl(fd, PPRELEASE);
    ::close(fd);
}
