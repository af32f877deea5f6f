// MIDI input through the ALSA sequencer. A reader thread takes each short message off the sequencer and
// only puts it into a bounded queue and posts one wake-up message to the window; the window's thread
// drains the queue. Nothing on the reader thread waits for the window, so closing can never deadlock:
// Stop() ends and joins the reader before Close() lets go of the sequencer.
#pragma once

#include <string>
#include <vector>

#include "platform/wintypes.h"

class CWnd;

namespace platform {

struct MidiInputDevice {
    std::string name;  // the port's client name and port name, "DJControl Compact:DJControl Compact MIDI 1"
    int client = 0;
    int port = 0;
};

// Readable ports of the sequencer (the sequencer's own system ports left out); empty when there is no
// sequencer.
std::vector<MidiInputDevice> MidiInputDevices();

// A short message packed as the program handles it: status in bits 0-7, data1 in 8-15, data2 in 16-23.
inline DWORD PackMidiShort(int status, int data1, int data2) {
    return static_cast<DWORD>(status & 0xFF) | (static_cast<DWORD>(data1 & 0x7F) << 8) |
           (static_cast<DWORD>(data2 & 0x7F) << 16);
}

class MidiInput {
  public:
    static constexpr int kQueueCapacity = 256;

    MidiInput() = default;
    ~MidiInput();
    MidiInput(const MidiInput&) = delete;
    MidiInput& operator=(const MidiInput&) = delete;

    // Connects to the device; false with *error set (a negative system code) when the sequencer or the
    // port cannot be opened.
    bool Open(const MidiInputDevice& device, int* error);
    // Starts the reader: each message goes into the queue and `msg` is posted to `target` when the
    // queue was empty.
    void Start(CWnd* target, UINT msg);
    // Ends the reader and waits for it; then no more messages arrive.
    void Stop();
    void Close();
    bool IsOpen() const;

    // Takes the queued messages, oldest first.
    std::vector<DWORD> Drain();
    // Messages lost because the window did not drain the full queue in time.
    int Dropped() const;
    // Puts raw MIDI bytes through the reader's decoding, as if they had come from the device (status
    // bytes, running status and data bytes); used where no hardware exists.
    void Inject(const unsigned char* bytes, int len);
    // Puts sequencer event records (the system's event layout, one after another) through the decoding
    // the reader gives each event it takes off the sequencer; used where no hardware exists.
    void InjectEvents(const unsigned char* records, int len);

  private:
    struct Impl;
    Impl* m_impl = nullptr;
    Impl& impl();
};

}  // namespace platform
