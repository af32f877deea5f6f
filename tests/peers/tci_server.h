// A small TCI server for tests: a real WebSocket server on loopback, running on its own thread.
// On each connection it sends a few state lines and "READY;", records every text message it receives,
// and can push messages of any size, close its clients, or refuse the upgrade.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace peers {

class TciServer {
  public:
    struct Options {
        bool refuseUpgrade = false;
        std::vector<std::string> greeting = {"protocol:ExpertSDR3,1.8;", "device:SunSDR2PRO;", "trx_count:2;",
                                             "vfo:0,0,14074000;", "READY;"};
    };
    TciServer();
    explicit TciServer(Options options);
    ~TciServer();
    TciServer(const TciServer&) = delete;
    TciServer& operator=(const TciServer&) = delete;

    int port() const;
    void setRefuseUpgrade(bool refuse);

    int upgradedCount() const;  // connections accepted so far
    int refusedCount() const;   // upgrades refused so far
    int openCount() const;      // connections open now
    std::vector<std::string> received() const;
    // Close codes that clients sent when they closed (in order of their closing).
    std::vector<std::uint16_t> clientCloseCodes() const;

    // Sends one text message to every open client.
    void push(const std::string& text);
    // Sends one text message to every open client in WebSocket frames of frameBytes bytes each (cut
    // wherever the byte count falls, also inside a UTF-8 character).
    void pushFragmented(const std::string& text, int frameBytes);
    // Writes bytes as they are to every upgraded connection's socket: frames made by hand, to interleave
    // control frames with the fragments of a message.
    void pushRaw(const std::string& bytes);
    // Pings every open client with the payload; pongs() lists the payloads that came back.
    void ping(const std::string& payload);
    std::vector<std::string> pongs() const;
    // Closes every open client with the code.
    void closeAll(std::uint16_t code = 1000);
    // Stops the server as a hung TCI server stops: its thread waits and reads nothing more (the
    // connections' buffers fill) until resume() or the end. Only the counters and lists that need no
    // work of that thread (received(), openCount() ...) answer meanwhile.
    void stall();
    void resume();

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace peers
