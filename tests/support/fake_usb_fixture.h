// The whole main window with simulated USB boards and parallel port in place of the real ones; the test
// sets up the devices it needs in `fake`.
#pragma once

#include "platform/usb_devices.h"
#include "support/main_window_fixture.h"

class FakeUsbTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallFakeUsb(&fake);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        InstallFakeUsb(nullptr);
    }
    FakeUsb fake;
};

// Simulated USB boards and parallel port for one block of a test that runs on another fixture; the real
// ones come back when the block ends.
struct ScopedFakeUsb {
    ScopedFakeUsb() { InstallFakeUsb(&fake); }
    ~ScopedFakeUsb() { InstallFakeUsb(nullptr); }
    ScopedFakeUsb(const ScopedFakeUsb&) = delete;
    ScopedFakeUsb& operator=(const ScopedFakeUsb&) = delete;
    FakeUsb fake;
};
