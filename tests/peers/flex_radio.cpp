/*
 * Simulates the radio with one worker thread that runs a poll loop over the listening socket and a
 * single client. Received bytes are cut into lines, which Command records and answers; meter
 * datagrams leave through a separate UDP socket about every 50 ms once the client has named a
 * port. The test's thread never writes to the client itself: it sets atomic flags or queues lines
 * under the mutex, and the loop acts on them in a later round. The destructor stops and joins the
 * thread.
 */
#include "peers/flex_radio.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace peers {

namespace {
constexpr const char* kGuiHandle = "0x1A2B3C4D";
}

struct FlexRadio::Impl {
    Options opt;
    int listenFd = -1;
    // Atomic because connected() reads it from the test's thread while the worker changes it; -1
    // means no client.
    std::atomic<int> clientFd{-1};
    int port = 0;
    std::atomic<bool> stop{false};
    std::atomic<bool> away{false};
    std::atomic<bool> drop{false};
    std::atomic<bool> hold{false};
    std::atomic<bool> holdCw{false};
    std::atomic<int> accepted{0};
    std::atomic<int> meterPort{0};
    std::atomic<int> meters{0};
    mutable std::mutex m;
    // These four are shared with the test's thread and guarded by m; partial below belongs to the
    // worker alone.
    std::vector<std::string> cmds, lines, outbox, held;
    std::string partial;
    int meterFd = -1;
    std::thread th;

    // The first call binds port 0 and stores the port the system picked. A call after goAway()
    // finds that number in port and binds it again, so the client can return to the same place;
    // SO_REUSEADDR permits this while old connections linger in TIME_WAIT.
    void Listen() {
        listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listenFd, 4);
        socklen_t len = sizeof a;
        ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    void Send(const std::string& line) {
        // Lines sent with no client connected are dropped, not kept for the next one.
        if (clientFd < 0) return;
        // The send result is ignored because a lost client shows up in the loop's recv, and
        // MSG_NOSIGNAL keeps a closed socket from raising SIGPIPE.
        const std::string l = line + "\n";
        (void)!::send(clientFd, l.data(), l.size(), MSG_NOSIGNAL);
    }
    // Clearing partial keeps half a line from one client from being joined to the next one's first
    // line. Zeroing meterPort stops the meter stream until the new client names a port.
    void CloseClient() {
        if (clientFd >= 0) ::close(clientFd);
        clientFd = -1;
        partial.clear();
        meterPort = 0;
    }
    void Command(const std::string& line) {
        // "C12|sub slice all" gives seq "12" and text "sub slice all". A line without the C or the
        // bar is neither recorded nor answered.
        const size_t bar = line.find('|');
        if (line.empty() || line[0] != 'C' || bar == std::string::npos) return;
        const std::string seq = line.substr(1, bar - 1);
        const std::string text = line.substr(bar + 1);
        {
            // Recorded before the answer goes out, so a test that has seen the "R" line finds the
            // command in commands(). The lock ends before Send.
            std::lock_guard<std::mutex> g(m);
            cmds.push_back(text);
            lines.push_back(line);
        }
        Send("R" + seq + "|0|");
        // Slice 1 carries a client_handle different from slice 0's, so the two slices have
        // different owners.
        if (text == "sub slice all") {
            Send(std::string("S") + kGuiHandle + "|slice 0 in_use=1 RF_frequency=14.074000 client_handle=" +
                 kGuiHandle + " index_letter=A pan=0x40000000 mode=USB" +
                 (opt.sliceFilter ? " filter_lo=100 filter_hi=2900" : "") + " nr=1 nr_level=3");
            Send(std::string("S") + kGuiHandle +
                 "|slice 1 in_use=1 RF_frequency=7.150000 client_handle=0x99999999 index_letter=B "
                 "pan=0x40000001 "
                 "mode=LSB");
        } else if (text.rfind("slice tune ", 0) == 0) {
            // The prefix is 11 characters, so the slice number must be a single digit at 11 and
            // the frequency starts at 13. In "slice tune 0 14.074000 x" the next space is at 22,
            // and substr(13, 9) gives "14.074000"; with no further space the rest of the text is
            // taken.
            const int slice = text[11] - '0';
            const size_t sp = text.find(' ', 13);
            const std::string report = std::string("S") + kGuiHandle + "|slice " + std::to_string(slice) +
                                       " RF_frequency=" + text.substr(13, sp - 13);
            if (hold) {
                std::lock_guard<std::mutex> g(m);
                held.push_back(report);
            } else {
                Send(report);
            }
        } else if (text.rfind("cwx send ", 0) == 0 && !holdCw) {
            // The radio keys the character at once and reports the number of the last one sent.
            const size_t sp = text.rfind(' ');
            // The number is whatever follows the last space, so a command ending in " 5" is
            // reported as "cwx sent 5".
            Send(std::string("S") + kGuiHandle + "|cwx sent " + text.substr(sp + 1));
        } else if (text.rfind("client udpport ", 0) == 0) {
            // The prefix is 15 characters. Text that is not a number gives 0, which SendMeter
            // takes as no port.
            meterPort = std::atoi(text.c_str() + 15);
        }
    }
    void SendMeter() {
        const int p = meterPort;
        if (p <= 0) return;
        unsigned char d[24] = {};
        // Another meter first, then the slice's S-meter.
        d[16] = 0, d[17] = 1, d[18] = 0x12, d[19] = 0x34;
        // Number and value are written high byte first. The value passes through int16 to keep its
        // two's complement bits: -9600, which is -75 dBm in 1/128 steps, becomes 0xDA80 and goes
        // out as DA 80.
        d[20] = static_cast<unsigned char>(opt.meterNumber >> 8);
        d[21] = static_cast<unsigned char>(opt.meterNumber);
        const uint16_t v = static_cast<uint16_t>(static_cast<int16_t>(opt.meterValue));
        d[22] = static_cast<unsigned char>(v >> 8);
        d[23] = static_cast<unsigned char>(v);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(p));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Counts datagrams the system took whole, which does not prove that the client read them.
        if (::sendto(meterFd, d, sizeof d, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == sizeof d)
            ++meters;
    }
    void Run() {
        auto lastMeter = std::chrono::steady_clock::now();
        while (!stop) {
            {
                std::vector<std::string> out;
                {
                    // The queue is swapped out under the lock and sent without it, so a slow send
                    // does not hold up push() or commands().
                    std::lock_guard<std::mutex> g(m);
                    out.swap(outbox);
                }
                for (auto& l : out) Send(l);
            }
            // The exchange makes each drop request act once, whereas away stays in force until
            // comeBack().
            if (drop.exchange(false)) CloseClient();
            if (away) {
                // The listener first: a client reconnecting at once finds nobody.
                if (listenFd >= 0) ::close(listenFd), listenFd = -1;
                CloseClient();
                // There is no socket to poll while away, so this sleep keeps the loop from
                // spinning; stop is still checked each round.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if (listenFd < 0) Listen();
            // Without a client only the first entry is polled, and the second keeps its zero
            // revents. The 5 ms limit bounds how long flags, queued lines and the meter clock wait
            // on a quiet line.
            pollfd p[2] = {{listenFd, POLLIN, 0}, {clientFd, POLLIN, 0}};
            ::poll(p, clientFd >= 0 ? 2 : 1, 5);
            if (p[0].revents & POLLIN) {
                const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    // Only one client is served: a new connection closes the one before it.
                    CloseClient();
                    clientFd = fd;
                    ++accepted;
                    Send("V1.4.0.0");
                    Send("H5EED0001");
                    // The conditional yields a temporary vector, which the range-for keeps alive
                    // for the whole loop.
                    for (const auto& l : opt.session.empty() ? RecordedSession(opt.handle) : opt.session)
                        Send(l);
                }
            }
            if (clientFd >= 0 && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buf[1024];
                const ssize_t n = ::recv(clientFd, buf, sizeof buf, 0);
                // Zero is an orderly close and a negative result an error; both free the place for
                // a new client.
                if (n <= 0) {
                    CloseClient();
                } else {
                    partial.append(buf, static_cast<size_t>(n));
                    size_t nl;
                    // TCP keeps no line boundaries: one read may hold several commands or part of
                    // one. Complete lines are handled in order and the remainder waits in partial.
                    while ((nl = partial.find('\n')) != std::string::npos) {
                        const std::string line = partial.substr(0, nl);
                        partial.erase(0, nl + 1);
                        Command(line);
                    }
                }
            }
            if (std::chrono::steady_clock::now() - lastMeter > std::chrono::milliseconds(50)) {
                lastMeter = std::chrono::steady_clock::now();
                if (clientFd >= 0) SendMeter();
            }
        }
        CloseClient();
        if (listenFd >= 0) ::close(listenFd);
    }
};

FlexRadio::FlexRadio() : FlexRadio(Options{}) {}

FlexRadio::FlexRadio(Options options) : d(new Impl) {
    d->opt = std::move(options);
    d->meterFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Listening starts before the thread and before the constructor returns, so port() is already
    // valid and an early client waits in the backlog.
    d->Listen();
    d->th = std::thread([this] { d->Run(); });
}

FlexRadio::~FlexRadio() {
    d->stop = true;
    // The join comes before meterFd is closed, since the loop still sends on it; the loop closes
    // the client and the listener itself.
    d->th.join();
    if (d->meterFd >= 0) ::close(d->meterFd);
}

int FlexRadio::port() const { return d->port; }
int FlexRadio::connections() const { return d->accepted; }
bool FlexRadio::connected() const { return d->clientFd >= 0; }
int FlexRadio::meterPort() const { return d->meterPort; }
int FlexRadio::metersSent() const { return d->meters; }

std::vector<std::string> FlexRadio::commands() const {
    std::lock_guard<std::mutex> g(d->m);
    return d->cmds;
}
std::vector<std::string> FlexRadio::lines() const {
    std::lock_guard<std::mutex> g(d->m);
    return d->lines;
}

void FlexRadio::push(const std::string& line) {
    std::lock_guard<std::mutex> g(d->m);
    d->outbox.push_back(line);
}

void FlexRadio::holdTuneReports() { d->hold = true; }
void FlexRadio::releaseTuneReports() {
    std::lock_guard<std::mutex> g(d->m);
    d->hold = false;
    // Held reports go through the outbox and not straight to Send, because the worker alone writes
    // to the client.
    d->outbox.insert(d->outbox.end(), d->held.begin(), d->held.end());
    d->held.clear();
}

void FlexRadio::silenceCw(bool silent) { d->holdCw = silent; }
void FlexRadio::goAway() { d->away = true; }
void FlexRadio::comeBack() { d->away = false; }
void FlexRadio::dropConnection() { d->drop = true; }

std::vector<std::string> FlexRadio::RecordedSession(const std::string& handle) {
    return {
        "M10000001|Client connected from IP 127.0.0.1",
        "S" + handle + "|client " + handle +
            " connected local_ptt=1 client_id=7B6C5D4E-1111-2222-3333-444455556666 program=SmartSDR-Win "
            "station=SHACK-PC",
        "S0|meter 7.src=SLC#7.num=0#7.nam=LEVEL#7.low=-150.0#7.hi=20.0#7.desc=Signal strength of signals in "
        "the "
        "filter passband#7.unit=dBm#7.fps=10#",
    };
}

// The address goes in lowest byte first and the port highest byte first: 0x0A0B0C0D becomes 0D 0C
// 0B 0A, and port 4992 (0x1380) becomes 13 80. The model follows as decimal text from byte 21,
// ended by the zero fill.
std::string FlexRadio::BinaryDiscovery(uint32_t ip, int port, int model) {
    std::string d(160, '\0');
    d[0] = static_cast<char>(ip & 0xFF);
    d[1] = static_cast<char>((ip >> 8) & 0xFF);
    d[2] = static_cast<char>((ip >> 16) & 0xFF);
    d[3] = static_cast<char>((ip >> 24) & 0xFF);
    d[4] = static_cast<char>((port >> 8) & 0xFF);
    d[5] = static_cast<char>(port & 0xFF);
    const std::string m = std::to_string(model);
    std::memcpy(d.data() + 21, m.data(), m.size());
    return d;
}

std::string FlexRadio::TextDiscovery(const std::string& ip, int port, const std::string& model,
                                     const std::string& version, const std::string& serial) {
    // The text starts at byte 34, after the binary part. The result is padded to 160 bytes when
    // shorter and never cut.
    std::string d(34, '\0');
    d[21] = '0';  // no binary model here
    d += "discovery_protocol_version=3.0.0.2 model=" + model + " serial=" + serial + " version=" + version +
         " nickname=Shack callsign=N0CALL ip=" + ip + " port=" + std::to_string(port) + " status=Available";
    if (d.size() < 160) d.resize(160, '\0');
    return d;
}

}  // namespace peers
