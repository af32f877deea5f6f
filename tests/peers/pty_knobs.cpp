/*
 * Turns a test's knob movements and key presses into the devices' byte messages and reads back
 * what the program wrote, all through a PtyLogger. PtyTuningKnob's Encoder and Key only build
 * records; the test passes them to Send.
 */
#include "peers/pty_knobs.h"

#include <cstdio>
#include <cstdlib>

namespace peers {

void PtyFlexControl::Turn(int detents) {
    if (detents == 0) return;
    const char dir = detents > 0 ? 'U' : 'D';
    const int n = std::abs(detents);
    if (n == 1) {
        m_pty.Send(std::string(1, dir) + ";");
        return;
    }
    char text[8];
    // Turn(-5) sends "D05;". The field has two digits, so a turn must stay below 100 detents.
    std::snprintf(text, sizeof text, "%c%02d;", dir, n % 100);
    m_pty.Send(text);
}

void PtyFlexControl::Press(int button, char kind) {
    if (button == 0)
        m_pty.Send(std::string(1, kind) + ";");
    else {
        char text[24];
        std::snprintf(text, sizeof text, "X%d%c;", button, kind);
        m_pty.Send(text);
    }
}

std::vector<std::string> PtyFlexControl::Leds() {
    m_pty.Collect(20);
    std::vector<std::string> out;
    for (const auto& t : m_pty.Texts())
        if (!t.empty() && t[0] == 'I') out.push_back(t);
    return out;
}

std::string PtyTuningKnob::Encoder(int count) {
    const auto v = static_cast<unsigned short>(static_cast<short>(count));
    // Encoder(-2) gives '!', FF, FE, 0, CR; the initializer list keeps the zero byte, at which a C
    // string would end.
    return std::string{'!', static_cast<char>(v >> 8), static_cast<char>(v & 0xFF), 0, '\r'};
}

std::string PtyTuningKnob::Key(int key, bool release) {
    return std::string{'U', static_cast<char>(release ? key + 0x80 : key), '\r'};
}

std::string PtyTuningKnob::Received(int waitMs) {
    m_pty.Collect(waitMs);
    return m_pty.Raw();
}

}  // namespace peers
