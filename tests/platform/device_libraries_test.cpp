// The libraries of MIDI controllers, FTDI relay boards and HID devices are opened when such a device is first
// looked for, not with the program; one that cannot be opened reads as no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/midi_input.h"
#include "platform/shared_library.h"
#include "platform/usb_devices.h"

namespace {

// Whether the process has a library of that name mapped now.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find(name) != std::string::npos;
}

// Each test runs in a process of its own, so nothing earlier has looked for a device.
TEST(DeviceLibraries, OpenedByTheFirstLookForTheirDevice) {
    const struct {
        const char* library;
        void (*look)();
    } cases[] = {
        {"libasound.so", [] { (void)platform::MidiInputDevices(); }},
        {"libftdi1.so", [] { (void)FtdiDescriptions(); }},
        {"libhidapi-hidraw.so", [] { HidCloseDevice(HidOpenDevice(kDelcomVendor, kDelcomProduct)); }},
    };
    for (const auto& c : cases) EXPECT_FALSE(Mapped(c.library)) << c.library << " mapped before any look";
    for (const auto& c : cases) {
        c.look();
        EXPECT_TRUE(Mapped(c.library)) << c.library << " not opened by the look for its device";
    }
}

TEST(DeviceLibraries, AMissingLibraryOrFunctionBindsNothing) {
    const platform::SharedLibrary missing("librigdesk-no-such-library.so.0");
    EXPECT_FALSE(missing.loaded());
    int (*fn)(int) = [](int v) { return v; };
    EXPECT_FALSE(missing.Bind(fn, "abs"));
    EXPECT_EQ(fn, nullptr);

    const platform::SharedLibrary c("libc.so.6");
    ASSERT_TRUE(c.loaded());
    EXPECT_FALSE(c.Bind(fn, "rigdesk_no_such_function"));
    ASSERT_TRUE(c.Bind(fn, "abs"));
    EXPECT_EQ(fn(-7), 7);
}

}  // namespace
