// Simulated tuning devices on pseudo-terminals, written from the devices' public message forms:
//  - a FlexControl knob: "F" identification, turns "U;"/"D;" (or "U05;" for five detents), button
//    events "S;" "C;" "L;" (knob tap, double, long) and "X1S;" .. "X3L;" (the three aux buttons); it
//    takes LED commands "Innn;".
//  - a serial tuning knob: encoder records "!", count high, count low, 0, CR and keypad records "U",
//    key, CR (the release with the key plus 0x80); it answers the program's "?V" and set-up texts.
// path() is the end the program opens.
#pragma once

#include <string>
#include <vector>

#include "peers/pty_logger.h"

namespace peers {

class PtyFlexControl {
  public:
    bool ok() const { return m_pty.ok(); }
    const std::string& path() const { return m_pty.path(); }
    // What the knob sends unasked after it is plugged in.
    void Announce() { m_pty.Send("F0100;"); }
    // Detents clockwise (positive) or counter-clockwise, as one event.
    void Turn(int detents);
    // Button 0 is the knob itself, 1 to 3 the aux buttons; kind 'S' single, 'C' double, 'L' long.
    void Press(int button, char kind);
    void Send(const std::string& bytes) { m_pty.Send(bytes); }
    // LED commands received ("I010;").
    std::vector<std::string> Leds();

  private:
    PtyLogger m_pty;
};

class PtyTuningKnob {
  public:
    bool ok() const { return m_pty.ok(); }
    const std::string& path() const { return m_pty.path(); }
    static std::string Encoder(int count);
    static std::string Key(int key, bool release);
    void Send(const std::string& bytes) { m_pty.Send(bytes); }
    // Every byte the program sent.
    std::string Received(int waitMs = 20);

  private:
    PtyLogger m_pty;
};

}  // namespace peers
