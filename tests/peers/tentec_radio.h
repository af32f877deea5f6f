// Simulated Ten-Tec and Kachina radios, written from the public record forms of these radios:
//
//  Ten-Tec (Jupiter, Omni VII): a set command is "*" + letter + data + CR, a query "?" + letter + CR (the
//  "C" settings: "?C" + two characters + CR). A query is answered with the letter, the value and CR:
//  "A"/"B" + 4 bytes of Hz (big-endian), "M" + receive and transmit mode codes, "W" + filter byte, "N" +
//  split byte, "S" + the S-meter, "T" + 17 meter bytes. "XX" + CR resets the radio, which answers with its
//  status record: " RADIO START" + CR from its radio program (the Omni VII adds " - REMOTE" in remote mode,
//  " - RADIO" in front-panel mode), " DSP START" + CR from its boot program, which "P1" + CR leaves for the
//  radio program (answering " RADIO START"). "?V" + CR gives the version record "VER nnnn-mmm" + CR.
//
//  Omni VII over UDP: the same records, each datagram from the program starting with the two pass-code
//  bytes (high byte first); datagrams with another pass code are ignored.
//
//  Kachina 505DSP: commands arrive framed as STX + command + ETX; the radio answers 0xFF (taken) or 0xFE
//  (refused), and its S-meter poll ("d" 0x00) with one S-meter byte (0x00 strongest, 0x7F none) first.
//
// All are pumped by the test (deterministic with the manual clock).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace peers {

// The command grammar and settings shared by the serial and the UDP Ten-Tec radio.
class TenTecCore {
  public:
    explicit TenTecCore(std::string version);
    // Takes one complete command off the front of in; false when in holds no complete command yet.
    static bool TakeCommand(std::string& in, std::string* cmd);
    // The answers to one command (none for a set command).
    std::vector<std::string> Handle(const std::string& cmd);

    std::int64_t FrequencyA() const;
    std::int64_t FrequencyB() const;
    void SetFrequencyA(std::int64_t hz);
    // The value bytes of a setting ("M", "W", "C1P" ...); empty when never set.
    std::string Value(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& bytes) { m_values[key] = bytes; }
    // The S-meter record ("S" + its bytes, without CR).
    void SetSMeterRecord(const std::string& rec) { m_srecord = rec; }
    // The next n read-backs of set values come back wrong (the last value byte changed).
    void WrongReadBacks(int n) { m_wrong = n; }
    // Queries other than "?S" and "?V" go unanswered.
    void Mute(bool on) { m_mute = on; }
    const std::vector<std::string>& Commands() const { return m_commands; }
    int Resets() const { return m_resets; }
    // The radio waits in its boot program until told "P1".
    void SetBootProgram(bool on) { m_boot = on; }
    // The Omni VII is controlled from its front panel instead of remotely.
    void SetFrontPanelMode(bool on) { m_frontpanel = on; }

    // Memory channels, by the channel byte of "*R" (recall into VFO A) and "*S" (store VFO A; 255 only
    // commits). An empty channel recalls as 15.000000 MHz. RX-350 mode answers "?T" with the channel
    // label ("T" + 15 label bytes, NUL-padded, + CR) instead of the meter record.
    struct Channel {
        std::int64_t hz = 0;
        std::string modes;  // the two mode codes
        std::string width;  // the filter byte
        std::string label;
    };
    // The Omni VII's CW buffer: "*C2K" + sequence byte + character + CR queues a character (kept in
    // CwText), "?C2K" + CR is answered "C2K" + the free room byte + CR.
    void SetCwRoom(int room) { m_cwroom = room; }
    const std::string& CwText() const { return m_cwtext; }

    // Memory commands are taken only once enabled ("*R" is another setting on some models).
    void EnableMemories() { m_memoryon = true; }
    void SetChannel(int number, const Channel& c) {
        m_memoryon = true;
        m_memory[number] = c;
    }
    const std::map<int, Channel>& Channels() const { return m_memory; }
    void SetRx350(bool on) { m_rx350 = on; }

  private:
    // The status record the radio program sends after a reset or a start.
    std::string StatusText() const;

    std::string m_version;
    bool m_boot = false;
    bool m_frontpanel = false;
    std::map<std::string, std::string> m_values;
    std::string m_srecord = "S0900";
    int m_wrong = 0;
    bool m_mute = false;
    int m_resets = 0;
    bool m_rx350 = false;
    bool m_memoryon = false;
    int m_cwroom = 30;
    std::string m_cwtext;
    std::map<int, Channel> m_memory;
    std::vector<std::string> m_commands;
};

// A Ten-Tec radio on a pseudo-terminal.
class PtyTenTec {
  public:
    explicit PtyTenTec(const std::string& version = "VER 1300-538");
    ~PtyTenTec();
    PtyTenTec(const PtyTenTec&) = delete;
    PtyTenTec& operator=(const PtyTenTec&) = delete;
    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }
    // Reads what the program sent and answers it; the number of commands handled.
    int Pump(int waitMs = 0);
    // Writes bytes to the program as they are (records the radio sends unasked).
    void Inject(const std::string& bytes);
    TenTecCore& core() { return m_core; }
    // Every byte the program sent, in order, also the records this radio does not take (a Talvane's).
    const std::string& RawReceived() const { return m_raw; }

  private:
    int m_master = -1;
    std::string m_path;
    std::string m_in;
    std::string m_raw;
    TenTecCore m_core;
};

// An Omni VII on UDP at 127.0.0.2:port, answering to the sender of each datagram.
class UdpOmni {
  public:
    UdpOmni(int port, int passcode, const std::string& version = "VER 1020-588");
    ~UdpOmni();
    UdpOmni(const UdpOmni&) = delete;
    UdpOmni& operator=(const UdpOmni&) = delete;
    bool ok() const { return m_fd >= 0; }
    // Reads the waiting datagrams and answers (or holds) them; the number of commands handled.
    int Pump();
    // Holds every answer until ReleaseHeld; reversed sends the held answers last-first.
    void Hold(bool on) { m_hold = on; }
    void ReleaseHeld(bool reversed);
    // Datagrams whose pass code was wrong.
    int Refused() const { return m_refused; }
    // Every datagram received, whole (pass code included).
    const std::vector<std::string>& Datagrams() const { return m_datagrams; }
    // Sends bytes to the program's port from the radio's own address.
    void SendToProgram(const std::string& bytes);
    TenTecCore& core() { return m_core; }

  private:
    int m_fd = -1;
    int m_port = 0;
    int m_passcode = 0;
    bool m_hold = false;
    int m_refused = 0;
    std::vector<std::string> m_held;
    std::vector<std::string> m_datagrams;
    std::uint32_t m_peeraddr = 0;
    int m_peerport = 0;
    TenTecCore m_core;
};

// A Kachina 505DSP on a pseudo-terminal.
class PtyKachina {
  public:
    PtyKachina();
    ~PtyKachina();
    PtyKachina(const PtyKachina&) = delete;
    PtyKachina& operator=(const PtyKachina&) = delete;
    bool ok() const { return m_master >= 0; }
    const std::string& path() const { return m_path; }
    int Pump(int waitMs = 0);
    // The next n commands are refused (0xFE).
    void Refuse(int n) { m_refuse = n; }
    // A silent radio takes every command and answers none.
    void SetSilent(bool on) { m_silent = on; }
    // The S-meter byte answered to the poll.
    void SetSMeterByte(unsigned char b) { m_smeter = b; }
    // Every framed command received (without STX and ETX), refused ones included.
    const std::vector<std::string>& Commands() const { return m_commands; }
    void Inject(const std::string& bytes);

  private:
    int m_master = -1;
    std::string m_path;
    std::string m_in;
    int m_refuse = 0;
    bool m_silent = false;
    unsigned char m_smeter = 0x7F;
    std::vector<std::string> m_commands;
};

// The 4 bytes of a frequency in Hz, high byte first.
std::string HzBytes(std::int64_t hz);

}  // namespace peers
