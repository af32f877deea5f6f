/*
 * Runs a WebSocket server on its own event thread so that a test can script what a client meets:
 * greetings, refusals, fragments, raw bytes, pings, closes and a server that stops responding.
 * Calls that touch sockets are posted to that thread and block until done, except stall(). What
 * clients send is recorded there and read back by the test through counters and copies. A new
 * connection goes from the TCP server to the WebSocket server, and joins the client list once the
 * upgrade succeeds.
 */
#include "peers/tci_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/internal/event_thread.h"

namespace peers {

// State shared by the test's thread and the server thread. The Qt objects belong to the server
// thread, while the atomics may be read from either.
struct TciServer::Impl {
    Options options;
    // Declared before ctx, whose initialiser uses it; members are initialised in declaration
    // order.
    std::unique_ptr<platform::EventThread> thread = std::make_unique<platform::EventThread>();
    QObject* ctx = thread->ctx();
    QWebSocketServer* server = nullptr;
    // Connections are taken on a plain TCP server and handed to the WebSocket server for the upgrade, so
    // that a test can also write raw bytes to them.
    QTcpServer* tcp = nullptr;
    std::vector<QTcpSocket*> raw;      // server thread only
    std::vector<QWebSocket*> clients;  // server thread only
    std::atomic<int> port{0};
    std::atomic<bool> refuse{false};
    std::atomic<int> upgraded{0};
    std::atomic<int> refused{0};
    std::atomic<int> open{0};
    // Guards received, closeCodes and pongs, which the server thread appends to while the test
    // copies them.
    mutable std::mutex m;
    std::vector<std::string> received;
    std::vector<std::uint16_t> closeCodes;
    std::vector<std::string> pongs;
    std::mutex stallMutex;
    std::condition_variable stallCv;
    bool stalled = false;

    // Has to run on the server thread, because the objects created here take ctx as parent and a
    // parent must live in the same thread.
    void Start() {
        server = new QWebSocketServer("tci-peer", QWebSocketServer::NonSecureMode, ctx);
        QObject::connect(server, &QWebSocketServer::originAuthenticationRequired, ctx,
                         [this](QWebSocketCorsAuthenticator* auth) {
                             // Read at each handshake, so a change made by the test applies to
                             // later connections and leaves open ones alone.
                             if (refuse) {
                                 auth->setAllowed(false);
                                 ++refused;
                             }
                         });
        QObject::connect(server, &QWebSocketServer::newConnection, ctx, [this] {
            while (QWebSocket* ws = server->nextPendingConnection()) {
                ++upgraded;
                ++open;
                clients.push_back(ws);
                QObject::connect(ws, &QWebSocket::pong, ctx, [this](quint64, const QByteArray& payload) {
                    std::lock_guard<std::mutex> lk(m);
                    pongs.push_back(payload.toStdString());
                });
                QObject::connect(ws, &QWebSocket::textMessageReceived, ctx, [this](const QString& text) {
                    std::lock_guard<std::mutex> lk(m);
                    received.push_back(text.toStdString());
                });
                // The close code is read while the socket still exists. Deletion is deferred
                // because this handler runs inside a signal of that same socket.
                QObject::connect(ws, &QWebSocket::disconnected, ctx, [this, ws] {
                    {
                        std::lock_guard<std::mutex> lk(m);
                        closeCodes.push_back(static_cast<std::uint16_t>(ws->closeCode()));
                    }
                    std::erase(clients, ws);
                    --open;
                    ws->deleteLater();
                });
                // Sent after the handlers are connected, so a client's reply to the greeting is
                // recorded.
                for (const auto& line : options.greeting) ws->sendTextMessage(QString::fromStdString(line));
            }
        });
        tcp = new QTcpServer(ctx);
        QObject::connect(tcp, &QTcpServer::newConnection, ctx, [this] {
            while (QTcpSocket* s = tcp->nextPendingConnection()) {
                raw.push_back(s);
                // The WebSocket server takes ownership of the socket on handover, so its
                // destruction is the cue to forget the pointer. The pointer is only compared here,
                // not followed.
                QObject::connect(s, &QObject::destroyed, ctx, [this, s] { std::erase(raw, s); });
                server->handleConnection(s);
            }
        });
        tcp->listen(QHostAddress::LocalHost, 0);
        // The system picked the port. Storing it here, within the constructor's blocking call,
        // makes port() valid as soon as construction ends.
        port = tcp->serverPort();
    }
};

TciServer::TciServer() : TciServer(Options{}) {}

TciServer::TciServer(Options options) : d(std::make_unique<Impl>()) {
    d->options = std::move(options);
    // Set before the server starts listening, so even the first handshake obeys the option.
    d->refuse = d->options.refuseUpgrade;
    QMetaObject::invokeMethod(
        d->ctx, [this] { d->Start(); }, Qt::BlockingQueuedConnection);
}

TciServer::~TciServer() {
    // A stalled server thread could not run the blocking call below, and the destructor would wait
    // forever.
    resume();
    QMetaObject::invokeMethod(
        d->ctx,
        [this] {
            // A copy: an abort's disconnect handler takes the client out of the list.
            const std::vector<QWebSocket*> open = d->clients;
            for (QWebSocket* ws : open) ws->abort();
            // Qt objects must be deleted in their own thread, so this happens before the thread
            // ends. Direct children suffice, since deleting each one takes its own children along.
            qDeleteAll(d->ctx->findChildren<QObject*>(Qt::FindDirectChildrenOnly));
        },
        Qt::BlockingQueuedConnection);
    d->thread.reset();
}

int TciServer::port() const { return d->port; }
void TciServer::setRefuseUpgrade(bool refuse) { d->refuse = refuse; }
int TciServer::upgradedCount() const { return d->upgraded; }
int TciServer::refusedCount() const { return d->refused; }
int TciServer::openCount() const { return d->open; }

std::vector<std::string> TciServer::received() const {
    // The lock covers the copying, so the caller gets a stable list while the server thread goes
    // on appending.
    std::lock_guard<std::mutex> lk(d->m);
    return d->received;
}

std::vector<std::uint16_t> TciServer::clientCloseCodes() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->closeCodes;
}

void TciServer::push(const std::string& text) {
    QString q = QString::fromStdString(text);
    // Blocking, so the text has been handed to the sockets on return. During a stall this call
    // waits until another thread calls resume().
    QMetaObject::invokeMethod(
        d->ctx,
        [this, q] {
            for (QWebSocket* ws : d->clients) ws->sendTextMessage(q);
        },
        Qt::BlockingQueuedConnection);
}

void TciServer::pushFragmented(const std::string& text, int frameBytes) {
    QString q = QString::fromStdString(text);
    QMetaObject::invokeMethod(
        d->ctx,
        [this, q, frameBytes] {
            for (QWebSocket* ws : d->clients) {
                // The frame size is a lasting setting of the socket, so it is put back for later
                // messages. With frameBytes 4, a ten-byte text leaves as frames of 4, 4 and 2
                // bytes.
                const quint64 was = ws->outgoingFrameSize();
                ws->setOutgoingFrameSize(static_cast<quint64>(frameBytes));
                ws->sendTextMessage(q);
                ws->setOutgoingFrameSize(was);
            }
        },
        Qt::BlockingQueuedConnection);
}

void TciServer::pushRaw(const std::string& bytes) {
    QByteArray b(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QMetaObject::invokeMethod(
        d->ctx,
        [this, b] {
            // Written beneath the WebSocket layer without any framing, so a test can send
            // malformed frames. It also reaches connections whose upgrade has not completed.
            for (QTcpSocket* s : d->raw)
                if (s->state() == QAbstractSocket::ConnectedState) s->write(b);
        },
        Qt::BlockingQueuedConnection);
}

void TciServer::ping(const std::string& payload) {
    QByteArray b(payload.data(), static_cast<qsizetype>(payload.size()));
    QMetaObject::invokeMethod(
        d->ctx,
        [this, b] {
            for (QWebSocket* ws : d->clients) ws->ping(b);
        },
        Qt::BlockingQueuedConnection);
}

std::vector<std::string> TciServer::pongs() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->pongs;
}

void TciServer::closeAll(std::uint16_t code) {
    QMetaObject::invokeMethod(
        d->ctx,
        [this, code] {
            for (QWebSocket* ws : d->clients) ws->close(static_cast<QWebSocketProtocol::CloseCode>(code));
        },
        Qt::BlockingQueuedConnection);
}

void TciServer::stall() {
    {
        std::lock_guard<std::mutex> lk(d->stallMutex);
        // A second stall before resume() does nothing, so one stall does not queue two waits.
        if (d->stalled) return;
        d->stalled = true;
    }
    // Queued without blocking: the posted function holds the server thread until resume(), so
    // waiting for it here would lock up the test. stall() may therefore return before the thread
    // has stopped.
    QMetaObject::invokeMethod(
        d->ctx,
        [this] {
            std::unique_lock<std::mutex> lk(d->stallMutex);
            // The condition also covers a resume() that comes before this function runs: the flag
            // is already false and the wait ends at once.
            d->stallCv.wait(lk, [this] { return !d->stalled; });
        },
        Qt::QueuedConnection);
}

void TciServer::resume() {
    {
        // Changed under the mutex so that the waiter cannot test the flag and then miss the
        // notification before it sleeps.
        std::lock_guard<std::mutex> lk(d->stallMutex);
        d->stalled = false;
    }
    d->stallCv.notify_all();
}

}  // namespace peers
