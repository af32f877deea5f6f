// The WebSocket client: the RFC 6455 handshake and frames over a TCP socket on a thread of its own,
// handing whole received messages to the blocking receiver through a mutex and a condition variable.
// The toolkit's own WebSocket decodes every text frame alone and drops a connection whose character is
// split between two fragments, which the protocol allows; so the frames are read here (ws_frames.cpp)
// and a message's text is checked once it is whole.
#include "platform/websocket.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/internal/event_thread.h"
#include "platform/ws_frames.h"

namespace platform {

namespace {
struct Chunk {
    QByteArray data;
    qsizetype pos = 0;
    bool text = true;
    bool last = true;
};
}  // namespace

UpgradeAnswer ReadUpgradeAnswer(const std::string& received, const std::string& key, std::size_t maxHead) {
    UpgradeAnswer a;
    const QByteArray in = QByteArray::fromStdString(received);
    const qsizetype end = in.indexOf("\r\n\r\n");
    if (end < 0) {
        if (received.size() > maxHead) {
            a.state = UpgradeAnswer::Refused;
            a.error = "upgrade answer too long";
        }
        return a;
    }
    const QByteArray head = in.left(end);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    QByteArray upgrade, connection, accept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "upgrade") upgrade = value.toLower();
        if (name == "connection") connection = value.toLower();
        if (name == "sec-websocket-accept") accept = value;
    }
    const QByteArray want =
        QCryptographicHash::hash(QByteArray::fromStdString(key) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                 QCryptographicHash::Sha1)
            .toBase64();
    a.state = UpgradeAnswer::Refused;
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.1") || status[1] != "101") {
        a.error = "upgrade refused: " + lines.value(0).trimmed().toStdString();
    } else if (upgrade != "websocket" || !connection.contains("upgrade")) {
        a.error = "upgrade answer without the WebSocket upgrade";
    } else if (accept != want) {
        a.error = "upgrade answer with a wrong accept key";
    } else {
        a.state = UpgradeAnswer::Accepted;
        a.rest = received.substr(static_cast<std::size_t>(end) + 4);
    }
    return a;
}

struct WebSocketClient::Impl {
    static constexpr qsizetype kMaxHeadBytes = 8192;
    static constexpr int kCloseWaitMs = 1000;

    std::unique_ptr<EventThread> thread = std::make_unique<EventThread>();
    QObject* ctx = thread->ctx();  // lives on `thread`; owns the socket
    QTcpSocket* sock = nullptr;    // touched only on `thread`
    QTimer* closeTimer = nullptr;
    QByteArray key;     // the handshake's nonce, base64
    QByteArray inHead;  // the upgrade answer while it arrives
    bool upgraded = false;
    bool closeSent = false;
    bool closeReceived = false;
    ws::FrameReader reader{kMaxMessageBytes};

    mutable std::mutex m;
    std::condition_variable cv;
    std::deque<Chunk> queue;
    std::size_t queued = 0;
    bool ended = false;     // the connection is over (in order or not)
    bool broken = false;    // it ended by an error
    bool shutdown = false;  // Shutdown was called
    std::uint16_t closeStatus = 0;
    std::string error;

    // Texts handed to SendText and not yet written to the socket, and what the socket holds unwritten
    // (updated on `thread`): together the send queue.
    std::atomic<std::size_t> textsWaiting{0};
    std::atomic<std::size_t> socketBacklog{0};
    // Held while a text moves from waiting to the socket and while the two are read together: a reader then
    // sees the frame in exactly one of them, never in both (past the bound) nor in neither.
    std::mutex countMutex;
    std::atomic<bool> sendFull{false};

    std::atomic<bool> started{false};
    std::atomic<bool> open{false};
    bool reported = false;  // done() called (thread of the socket only)
    std::function<void(bool)> done;

    void Report(bool ok) {
        if (reported) return;
        reported = true;
        if (done) done(ok);
    }

    void SetError(const std::string& text) {
        std::lock_guard<std::mutex> lk(m);
        if (error.empty()) error = text;
    }

    void Push(QByteArray data, bool text, bool last) {
        std::lock_guard<std::mutex> lk(m);
        if (ended) return;
        queued += static_cast<std::size_t>(data.size());
        if (queued > kMaxQueuedBytes) {
            // The receiver cannot keep up: drop the connection rather than grow without bound.
            if (error.empty()) error = "receive queue overflow";
            broken = true;
            ended = true;
            cv.notify_all();
            QMetaObject::invokeMethod(
                ctx,
                [this] {
                    if (sock) sock->abort();
                },
                Qt::QueuedConnection);
            return;
        }
        queue.push_back(Chunk{std::move(data), 0, text, last});
        cv.notify_all();
    }

    // Sends one frame from this client (on `thread`).
    void SendFrame(int opcode, const std::string& payload) {
        if (!sock || sock->state() != QAbstractSocket::ConnectedState) return;
        std::uint8_t mask[4];
        const quint32 r = QRandomGenerator::system()->generate();
        for (int i = 0; i < 4; ++i) mask[i] = static_cast<std::uint8_t>(r >> (8 * i));
        const std::string f = ws::ClientFrame(opcode, payload, mask);
        sock->write(f.data(), static_cast<qint64>(f.size()));
        socketBacklog = static_cast<std::size_t>(sock->bytesToWrite());
    }

    // The server stopped taking what is sent: the connection is dropped rather than grow without bound.
    void SendOverflow() {
        {
            std::lock_guard<std::mutex> lk(m);
            if (ended) return;
            sendFull = true;
            if (error.empty()) error = "send queue full";
            broken = true;
            ended = true;
            if (closeStatus == 0) closeStatus = 1006;
            cv.notify_all();
        }
        open = false;
        QMetaObject::invokeMethod(
            ctx,
            [this] {
                if (sock) sock->abort();
            },
            Qt::QueuedConnection);
    }

    // Sends the close frame once; the server answers with its own and ends the connection.
    void SendClose(std::uint16_t status) {
        if (closeSent) return;
        closeSent = true;
        SendFrame(ws::kClose, ws::ClosePayload(status));
    }

    void Ended() {
        const bool wasOpen = open.exchange(false);
        {
            std::lock_guard<std::mutex> lk(m);
            if (!wasOpen && error.empty()) error = sock ? sock->errorString().toStdString() : "closed";
            if (!ended) {
                ended = true;
                // A connection that ends without a close frame ended abnormally.
                if (closeStatus == 0) closeStatus = closeReceived ? 1005 : 1006;
                if (wasOpen && !closeReceived && !shutdown) broken = true;
            }
            cv.notify_all();
        }
        Report(false);  // only matters when the upgrade never completed
    }

    // The server's answer to the upgrade request; true once it is complete and right.
    bool ReadUpgrade() {
        const UpgradeAnswer a = ReadUpgradeAnswer(inHead.toStdString(), key.toStdString(), kMaxHeadBytes);
        if (a.state == UpgradeAnswer::Incomplete) return false;
        inHead.clear();
        if (a.state == UpgradeAnswer::Refused) {
            SetError(a.error);
            sock->abort();
            return false;
        }
        upgraded = true;
        open = true;
        Report(true);
        if (!a.rest.empty()) Frames(a.rest.data(), a.rest.size());
        return true;
    }

    // Frames from the server after the upgrade.
    void Frames(const char* p, std::size_t n) {
        std::vector<ws::Event> events;
        const bool ok = reader.Feed(p, n, &events);
        for (ws::Event& e : events) {
            switch (e.kind) {
                case ws::Event::Text:
                case ws::Event::Binary:
                    Push(QByteArray(e.data.data(), static_cast<qsizetype>(e.data.size())),
                         e.kind == ws::Event::Text, true);
                    break;
                case ws::Event::Ping:
                    if (!closeSent) SendFrame(ws::kPong, e.data);
                    break;
                case ws::Event::Pong:
                    break;
                case ws::Event::Close: {
                    closeReceived = true;
                    {
                        std::lock_guard<std::mutex> lk(m);
                        if (closeStatus == 0 || !shutdown) closeStatus = e.status ? e.status : 1005;
                    }
                    SendClose(e.status);
                    // The server ends the TCP connection; should it not, the close timer does.
                    closeTimer->start(kCloseWaitMs);
                    return;
                }
            }
        }
        if (!ok) {
            SetError("protocol error: " + reader.errorText());
            {
                std::lock_guard<std::mutex> lk(m);
                broken = true;
                if (closeStatus == 0) closeStatus = reader.error();
            }
            SendClose(reader.error());
            sock->disconnectFromHost();  // after the close frame has gone out
        }
    }

    // Runs on `thread`.
    void Start(const QString& host, int port, int timeoutMs) {
        sock = new QTcpSocket(ctx);
        closeTimer = new QTimer(ctx);
        closeTimer->setSingleShot(true);
        QObject::connect(closeTimer, &QTimer::timeout, ctx, [this] { sock->abort(); });
        auto* timer = new QTimer(ctx);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, ctx, [this] {
            if (open) return;
            SetError("connection timed out");
            sock->abort();
            Report(false);
        });
        QObject::connect(sock, &QTcpSocket::connected, ctx, [this, host, port] {
            QByteArray nonce(16, Qt::Uninitialized);
            for (int i = 0; i < 16; i += 4) {
                const quint32 r = QRandomGenerator::system()->generate();
                for (int k = 0; k < 4; ++k) nonce[i + k] = static_cast<char>(r >> (8 * k));
            }
            key = nonce.toBase64();
            QByteArray req = "GET / HTTP/1.1\r\nHost: " + host.toUtf8() + ":" + QByteArray::number(port) +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                             "\r\nSec-WebSocket-Version: 13\r\n\r\n";
            sock->write(req);
        });
        QObject::connect(sock, &QTcpSocket::readyRead, ctx, [this, timer] {
            const QByteArray data = sock->readAll();
            if (!upgraded) {
                inHead += data;
                if (ReadUpgrade()) timer->stop();
                return;
            }
            Frames(data.constData(), static_cast<std::size_t>(data.size()));
        });
        QObject::connect(
            sock, &QTcpSocket::errorOccurred, ctx, [this, timer](QAbstractSocket::SocketError e) {
                if (e == QAbstractSocket::RemoteHostClosedError && (closeReceived || closeSent)) return;
                SetError(sock->errorString().toStdString());
                if (sock->state() ==
                    QAbstractSocket::UnconnectedState) {  // never connected: no disconnect follows
                    timer->stop();
                    Ended();
                }
            });
        QObject::connect(sock, &QTcpSocket::bytesWritten, ctx,
                         [this] { socketBacklog = static_cast<std::size_t>(sock->bytesToWrite()); });
        QObject::connect(sock, &QTcpSocket::disconnected, ctx, [this, timer] {
            timer->stop();
            closeTimer->stop();
            Ended();
        });
        if (host.isEmpty() || port <= 0 || port > 65535) {
            SetError("bad server address");
            Report(false);
            return;
        }
        timer->start(timeoutMs);
        sock->connectToHost(host, static_cast<quint16>(port));
    }
};

WebSocketClient::WebSocketClient() : d(std::make_unique<Impl>()) {}

WebSocketClient::~WebSocketClient() {
    Shutdown(WS_CLOSE_NORMAL);
    // Give the server a moment to answer the close frame, so that it sees an orderly close, then free
    // the socket on its own thread.
    QMetaObject::invokeMethod(
        d->ctx,
        [this] {
            if (d->sock && d->sock->state() != QAbstractSocket::UnconnectedState) {
                QEventLoop loop;
                QTimer limit;
                limit.setSingleShot(true);
                QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
                QObject::connect(d->sock, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
                limit.start(Impl::kCloseWaitMs);
                if (d->sock->state() != QAbstractSocket::UnconnectedState) loop.exec();
                d->sock->abort();
            }
            // The socket and timers go here, while what their handlers touch still exists.
            qDeleteAll(d->ctx->findChildren<QObject*>(Qt::FindDirectChildrenOnly));
            d->sock = nullptr;
        },
        Qt::BlockingQueuedConnection);
    d->thread.reset();
}

bool WebSocketClient::Open(const std::string& host, int port, int timeoutMs, std::function<void(bool)> done) {
    if (d->started.exchange(true)) return false;
    d->done = std::move(done);
    QString qhost = QString::fromStdString(host);
    QMetaObject::invokeMethod(
        d->ctx, [this, qhost, port, timeoutMs] { d->Start(qhost, port, timeoutMs); }, Qt::QueuedConnection);
    return true;
}

bool WebSocketClient::IsOpen() const { return d->open; }

std::string WebSocketClient::ErrorText() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->error;
}

bool WebSocketClient::SendText(const std::string& utf8) {
    if (!d->open) return false;
    {
        std::lock_guard<std::mutex> lk(d->m);
        if (d->shutdown || d->ended) return false;
    }
    // Counted as the whole frame the socket will hold, header and mask included, so the bound is one
    // on bytes waiting however small the texts are.
    const std::size_t len = utf8.size();
    const std::size_t n = len + 2 + 4 + (len < 126 ? 0 : len < 65536 ? 2 : 8);
    bool over = false;
    {
        std::lock_guard<std::mutex> lk(d->countMutex);
        over = d->textsWaiting + d->socketBacklog + n > kMaxSendBytes;
        if (!over) d->textsWaiting += n;
    }
    if (over) {
        d->SendOverflow();
        return false;
    }
    QMetaObject::invokeMethod(
        d->ctx,
        [this, utf8, n] {
            std::lock_guard<std::mutex> lk(d->countMutex);
            if (d->open && !d->closeSent) d->SendFrame(ws::kText, utf8);
            d->textsWaiting -= n;
        },
        Qt::QueuedConnection);
    return true;
}

bool WebSocketClient::SendQueueFull() const { return d->sendFull; }

std::size_t WebSocketClient::SendBacklog() const {
    std::lock_guard<std::mutex> lk(d->countMutex);
    return d->textsWaiting + d->socketBacklog;
}

int WebSocketClient::Receive(char* buf, std::size_t size, std::size_t* count, int* type) {
    std::unique_lock<std::mutex> lk(d->m);
    d->cv.wait(lk, [this] { return d->shutdown || !d->queue.empty() || d->ended; });
    *count = 0;
    if (d->shutdown) {
        *type = WS_CLOSE;
        return 0;
    }
    if (!d->queue.empty()) {
        Chunk& c = d->queue.front();
        std::size_t left = static_cast<std::size_t>(c.data.size() - c.pos);
        std::size_t n = std::min(left, size);
        if (n > 0) std::memcpy(buf, c.data.constData() + c.pos, n);
        c.pos += static_cast<qsizetype>(n);
        bool whole = c.pos >= c.data.size();
        bool messageEnds = whole && c.last;
        *count = n;
        *type = c.text ? (messageEnds ? WS_UTF8_MESSAGE : WS_UTF8_FRAGMENT)
                       : (messageEnds ? WS_BINARY_MESSAGE : WS_BINARY_FRAGMENT);
        if (whole) {
            d->queued -= static_cast<std::size_t>(c.data.size());
            d->queue.pop_front();
        }
        return 0;
    }
    if (d->broken) return -1;
    *type = WS_CLOSE;
    return 0;
}

std::uint16_t WebSocketClient::CloseStatus() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->closeStatus;
}

void WebSocketClient::Shutdown(std::uint16_t status) {
    {
        std::lock_guard<std::mutex> lk(d->m);
        if (d->shutdown) return;
        d->shutdown = true;
        if (d->closeStatus == 0) d->closeStatus = status;
        d->cv.notify_all();
    }
    QMetaObject::invokeMethod(
        d->ctx,
        [this, status] {
            if (!d->sock) return;
            if (d->upgraded && d->sock->state() == QAbstractSocket::ConnectedState) {
                d->SendClose(status);
                // The server answers and ends the connection; should it not, the close timer does.
                if (!d->closeTimer->isActive()) d->closeTimer->start(Impl::kCloseWaitMs);
            } else if (d->sock->state() != QAbstractSocket::ClosingState) {
                d->sock->abort();  // still connecting: nothing to close in order
            }
        },
        Qt::QueuedConnection);
}

}  // namespace platform
