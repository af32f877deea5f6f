// A K1EL WinKeyer on a pseudo-terminal, written from the published WinKeyer host protocol: it answers the
// host open with its version byte and a speed-pot query with the pot byte, echoes every text character it
// is given (serial echo), and lets the test press paddles, buttons or turn the pot. path() is the end the
// program opens as its keyer port. Pumped by the test (deterministic under the manual clock).
#pragma once

#include <string>
#include <vector>

namespace peers {

class PtyWinKeyer {
  public:
    explicit PtyWinKeyer(int version = 31);
    ~PtyWinKeyer();
    PtyWinKeyer(const PtyWinKeyer&) = delete;
    PtyWinKeyer& operator=(const PtyWinKeyer&) = delete;

    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }

    // Reads what the host sent, waiting up to waitMs for the first byte, and answers it.
    void Pump(int waitMs = 0);
    // Echo of text characters: on (default) the keyer confirms each one as it would after sending it.
    void SetEcho(bool on) { m_echo = on; }
    // Writes raw bytes to the host (status, pot, paddle characters).
    void Inject(const std::string& bytes);

    bool HostOpen() const { return m_open; }
    // Every byte received, and the text characters (below 0x80, outside commands) received.
    const std::string& Raw() const { return m_raw; }
    const std::string& Text() const { return m_text; }
    // Each command received as its bytes (command byte and parameters); text characters are not in it.
    const std::vector<std::string>& Commands() const { return m_commands; }
    int SpeedCommandValue() const { return m_speed; }
    void SetPot(int value) { m_pot = value; }
    void Clear() {
        m_raw.clear();
        m_text.clear();
        m_commands.clear();
    }

  private:
    void Take(unsigned char b);
    void Out(const std::string& bytes);

    int m_master = -1;
    std::string m_path;
    int m_version;
    bool m_echo = true;
    bool m_open = false;
    int m_pot = 5;
    int m_speed = -1;
    std::string m_pending;  // a command whose parameters are still arriving
    size_t m_need = 0;
    std::string m_raw, m_text;
    std::vector<std::string> m_commands;
};

}  // namespace peers
