// A simulated Flex 6000 for tests, on its own thread: a TCP API server on loopback that answers every
// command line "C<seq>|..." with "R<seq>|0|", replays the status lines of a short recorded session when a
// client connects, follows "slice tune" with the slice's status line, reports each "cwx send" character sent,
// and streams meter datagrams to the port a client names with "client udpport". Also builds discovery
// datagrams in both forms.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace peers {

class FlexRadio {
  public:
    struct Options {
        // Firmware 3.x sessions list a GUI client and give slices their index letters and owners.
        std::string handle = "0x1A2B3C4D";
        std::vector<std::string> session;  // empty: the recorded 3.x session below
        int meterNumber = 7;               // VFO A slice's S-meter in the stream
        int meterValue = -9600;            // its reading (1/128 dBm)
        bool sliceFilter = true;           // slice 0's report on "sub slice all" carries its filter edges
    };
    FlexRadio();
    explicit FlexRadio(Options options);
    ~FlexRadio();
    FlexRadio(const FlexRadio&) = delete;
    FlexRadio& operator=(const FlexRadio&) = delete;

    int port() const;
    int connections() const;  // connections accepted so far
    bool connected() const;   // a client is connected now
    // The command texts received (without "C<seq>|"), and the whole lines.
    std::vector<std::string> commands() const;
    std::vector<std::string> lines() const;
    int meterPort() const;  // the port named by "client udpport"; 0 before
    int metersSent() const;
    // Sends one status line to the client (a line feed is added).
    void push(const std::string& line);
    // While held, the radio's reports of tunes are kept back (as on a slow network) until release(), which
    // sends them after anything pushed meanwhile.
    void holdTuneReports();
    void releaseTuneReports();
    // While silent, "cwx send" characters are taken but not reported sent ("cwx sent <n>"), as when the
    // radio's keyer is busy.
    void silenceCw(bool silent);
    // Goes away: the client is closed and no new connection is taken until comeBack().
    void goAway();
    void comeBack();
    // Closes the client's connection but goes on taking new ones.
    void dropConnection();

    // The recorded session of a 3.x radio with the given client handle.
    static std::vector<std::string> RecordedSession(const std::string& handle);
    // Discovery datagrams (at least 151 bytes).
    static std::string BinaryDiscovery(uint32_t ipHostOrder, int port, int model);
    static std::string TextDiscovery(const std::string& ip, int port, const std::string& model,
                                     const std::string& version,
                                     const std::string& serial = "1234-5678-9012-3456");

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace peers
