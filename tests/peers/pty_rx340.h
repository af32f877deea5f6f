// A Ten-Tec RX-340 receiver (and, with rx400 set, the RX-400) on a pseudo-terminal, written from the
// receiver's public command forms: every command ends with CR; "$" + address digit selects the receiver.
//  Settings: "F" + MHz ("F07.100000"), "*F1" + ten digits of Hz (RX-400), "B" BFO in kHz, "P" passband
//  offset in kHz, "I" bandwidth in kHz, "D" + detector digit, "M" + AGC digit, "O" blanker, "N" notch.
//  Queries: "X" or "TX" answer the S-meter as "X" + three digits of dB + CR ("S3" + value + CR on the
//  RX-400); "V" answers "V" + four version characters + CR; "J" answers the status report, "F" + frequency,
//  "I" + bandwidth, "D" + detector, "M" + AGC, "P" + passband, "N" + notch, "O" + blanker, "Q" + squelch,
//  "K" + preamplifier/attenuator and more fields, ending with CR; "S3", "S4" and "S5" start the built-in
//  test of level 1 to 3, whose report ends with CR.
// The test pumps it (deterministic under the manual clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace peers {

class PtyRx340 {
  public:
    PtyRx340();
    ~PtyRx340();
    PtyRx340(const PtyRx340&) = delete;
    PtyRx340& operator=(const PtyRx340&) = delete;
    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }

    // Reads what the program sent and answers the queries; the number of commands handled.
    int Pump();
    // Writes bytes to the program as they are.
    void Inject(const std::string& bytes);
    // Every command received (without its CR), in order.
    const std::vector<std::string>& Commands() const { return m_commands; }
    // The commands that begin with prefix.
    std::vector<std::string> CommandsStartingWith(const std::string& prefix) const;

    // The frequency last set, Hz (0 before the first).
    std::int64_t FrequencyHz() const { return m_hz; }
    // The S-meter in dB as the "X" answer carries it.
    void SetMeterDb(int db) { m_db = db; }
    // Tunes as if the knob on the front were turned (the next status report carries it).
    void SetFrequencyHz(std::int64_t hz) { m_hz = hz; }
    void SetDetector(char digit) { m_detector = digit; }
    void SetAgc(char digit) { m_agc = digit; }
    void SetBandwidthKhz(const std::string& text) { m_bandwidth = text; }
    // The noise-blanker level and the squelch (the receiver's own units) the next status report carries.
    void SetBlanker(int level) { m_blanker = level; }
    void SetSquelch(int value) { m_squelch = value; }
    // The built-in-test reports answered to S3, S4 and S5 (each without its CR).
    void SetBiteReport(int level, const std::string& text) { m_bite[level - 1] = text; }
    // The status report the "J" query answers.
    std::string StatusReport() const;
    void SetRx400(bool on) { m_rx400 = on; }

  private:
    void Handle(const std::string& cmd);

    int m_master = -1;
    std::string m_path;
    std::string m_in;
    std::vector<std::string> m_commands;
    std::int64_t m_hz = 0;
    int m_db = 30;
    int m_blanker = 0;
    int m_squelch = 0;
    char m_detector = '7';
    char m_agc = '2';
    std::string m_bandwidth = "02.40";
    std::string m_bite[3] = {"PASS", "B2 PASS", "B3  1:3"};
    bool m_rx400 = false;
};

}  // namespace peers
