// The MIDI input's byte decoding and its bounded queue to the window.
#include "platform/midi_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/wnd.h"
#include "support/app_fixture.h"

namespace {

// Counts the wake-up messages that reach the window and passes every other message to CWnd, so
// wakes shows how many posts a burst of input led to.
class Counter : public CWnd {
  public:
    int wakes = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_USER + 516) {
            ++wakes;
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class MidiInputTest : public testsupport::AppTest {};

TEST_F(MidiInputTest, RunningStatusRealTimeBytesAndSystemMessages) {
    platform::MidiInput in;
    // The clock byte 0xF8 may fall between messages without ending running status, so 0x11 0x3F
    // still pairs with 0xB0. After the system message, the lone 0x05 yields nothing.
    const unsigned char bytes[] = {0xB0, 0x11, 0x41, 0xF8, 0x11, 0x3F,  // running status across a clock byte
                                   0xF0, 0x7E, 0x01, 0xF7,              // a system message is dropped
                                   0x05,                                // a data byte without status
                                   0xC3, 0x07,                          // one data byte
                                   0x90, 0x21, 0x7F};
    in.Inject(bytes, sizeof bytes);
    // 0xC3 takes a single data byte, so its message is complete after 0x07 and the unused third
    // byte is packed as 0.
    const std::vector<DWORD> want = {
        platform::PackMidiShort(0xB0, 0x11, 0x41), platform::PackMidiShort(0xB0, 0x11, 0x3F),
        platform::PackMidiShort(0xC3, 0x07, 0), platform::PackMidiShort(0x90, 0x21, 0x7F)};
    EXPECT_EQ(in.Drain(), want);
    // Draining empties the queue, so a message is handed out once.
    EXPECT_TRUE(in.Drain().empty());
}

TEST_F(MidiInputTest, TheQueueIsBoundedAndWakesTheWindowOncePerBatch) {
    Counter wnd;
    wnd.CreateEx(0, nullptr, "midi", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    platform::MidiInput in;
    in.Start(&wnd, WM_USER + 516);  // no device: only the window is remembered
    std::vector<unsigned char> bytes;
    // The mask keeps the data byte below 0x80, since a higher value would be read as a status
    // byte; i = 128 gives 0. The test overflows the queue only while kQueueCapacity is below 300.
    for (int i = 0; i < 300; ++i)
        bytes.insert(bytes.end(), {0xB0, 0x11, static_cast<unsigned char>(i & 0x7F)});
    in.Inject(bytes.data(), static_cast<int>(bytes.size()));
    // Runs the posted wake-up without moving the clock on.
    advance(0);
    EXPECT_EQ(wnd.wakes, 1);
    EXPECT_EQ(in.Drain().size(), static_cast<size_t>(platform::MidiInput::kQueueCapacity));
    // Messages beyond the capacity are counted as dropped, so queued and dropped together make up
    // all 300.
    EXPECT_EQ(in.Dropped(), 300 - platform::MidiInput::kQueueCapacity);
    // Three bytes are one whole message; coming after the drain, it starts a new batch and must
    // wake the window again.
    in.Inject(bytes.data(), 3);
    advance(0);
    EXPECT_EQ(wnd.wakes, 2);
    wnd.DestroyWindow();
}

TEST_F(MidiInputTest, StopAndCloseWithoutADeviceAreHarmless) {
    platform::MidiInput in;
    // Neither a start nor an open came before, so both calls must cope with having nothing to
    // release.
    in.Stop();
    in.Close();
    EXPECT_FALSE(in.IsOpen());
}

}  // namespace
