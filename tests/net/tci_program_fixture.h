// The whole program set to a SunSDR, with the real sockhub it starts itself between it and TCI test
// servers: waits that run the program's clock and the real sockets together, and what it shows.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>

#include "net/tci_client.h"
#include "peers/tci_server.h"
#include "peers/udp_peer.h"
#include "platform/process.h"
#include "platform/strprintf.h"
#include "support/main_window_fixture.h"

class TciProgram : public MainWindowTest {
  protected:
    void TearDown() override {
        // The bridge this program started ends with the link.
        if (g_udpwritesock != INVALID_SOCKET) CloseSockhubLink();
        const long pid = g_sockhubpid;
        peers::PumpUntil([pid] { return !platform::ProcessAlive(pid); }, 10000);
        MainWindowTest::TearDown();
    }
    // A SunSDR on ExpertSDR3 that reports its state once connected.
    static peers::TciServer::Options SunSdr() {
        peers::TciServer::Options options;
        options.greeting = {
            "protocol:ExpertSDR3,1.8;", "device:SunSDR2PRO;",  "trx_count:2;", "vfo:0,0,14074000;",
            "modulation:0,usb;",        "sql_enable:0,false;", "READY;"};
        return options;
    }
    // The program on the TCI radio at serverPort, reaching it through a sockhub of its own; bridgeLines
    // join the bridge's settings file.
    void OpenSunSdr(int serverPort, const std::string& bridgeLines = "") {
        const int sendPort = peers::FreeUdpPort();
        int receivePort = peers::FreeUdpPort();
        while (receivePort == sendPort) receivePort = peers::FreeUdpPort();
        // sockhub listens where the program sends and answers where it listens.
        dir.write("sockhub.ini", strprintf("[OPERATING STATUS]\nFROM TVN PORT=%d\nTO TVN PORT=%d\n"
                                           "MAIN PC IP=127.0.0.1\nTCI IP=127.0.0.1\n",
                                           sendPort, receivePort) +
                                     bridgeLines);
        Open(strprintf(
            "[OPERATING STATUS]\nKENWOOD=34\nSOCKHUB SEND PORT=%d\nSOCKHUB RECEIVE PORT=%d\nTCI PORT=%d\n",
            sendPort, receivePort, serverPort));
    }
    bool RunUntil(const std::function<bool()>& pred, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return pred();
            peers::PumpFor(3);
            advance(10);
        }
        return true;
    }
    bool ServerGot(const peers::TciServer& server, const std::string& text) {
        const auto r = server.received();
        return std::find(r.begin(), r.end(), text) != r.end();
    }
    // Lines equal to text in the trace files (the trace moves to a second file when the first is full).
    int TraceCount(const std::string& text) const {
        int n = 0;
        for (const char* f : {"comms.txt", "comms2.txt", "comms3.txt"}) {
            if (!dir.exists(f)) continue;
            std::istringstream in(dir.read(f));
            std::string line;
            while (std::getline(in, line))
                n += line.size() > 6 && line.compare(6, std::string::npos, text) == 0;
        }
        return n;
    }
    std::string Status() {
        CWnd* item = g_dialogbar.GetDlgItem(1244);
        return item ? item->GetWindowTextString() : "";
    }
};
