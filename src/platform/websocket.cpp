// The WebSocket client: QWebSocket on a thread of its own, handing received frames to the blocking
// receiver through a mutex and a condition variable.
#include "platform/websocket.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace platform {

namespace {
struct Chunk {
    QByteArray data;
    qsizetype pos = 0;
    bool text = true;
    bool last = true;
};
}  // namespace

struct WebSocketClient::Impl {
    QThread thread;
    QObject* ctx = nullptr;    // lives on `thread`; owns the socket
    QWebSocket* ws = nullptr;  // touched only on `thread`

    mutable std::mutex m;
    std::condition_variable cv;
    std::deque<Chunk> queue;
    std::size_t queued = 0;
    bool ended = false;     // the connection is over (in order or not)
    bool broken = false;    // it ended by an error
    bool shutdown = false;  // Shutdown was called
    std::uint16_t closeStatus = 0;
    std::string error;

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
                    if (ws) ws->abort();
                },
                Qt::QueuedConnection);
            return;
        }
        queue.push_back(Chunk{std::move(data), 0, text, last});
        cv.notify_all();
    }

    // Runs on `thread`.
    void Start(const QString& host, int port, int timeoutMs) {
        ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, ctx);
        ws->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        ws->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        auto* timer = new QTimer(ctx);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, ctx, [this] {
            if (open) return;
            SetError("connection timed out");
            ws->abort();
            Report(false);
        });
        QObject::connect(ws, &QWebSocket::connected, ctx, [this, timer] {
            timer->stop();
            open = true;
            Report(true);
        });
        QObject::connect(ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), ctx,
                         [this](QAbstractSocket::SocketError) {
                             SetError(ws->errorString().toStdString());
                             std::lock_guard<std::mutex> lk(m);
                             if (open) broken = true;
                         });
        QObject::connect(ws, &QWebSocket::disconnected, ctx, [this, timer] {
            timer->stop();
            bool wasOpen = open.exchange(false);
            {
                std::lock_guard<std::mutex> lk(m);
                if (!wasOpen && error.empty()) error = ws->errorString().toStdString();
                if (!ended) {
                    ended = true;
                    if (closeStatus == 0) closeStatus = static_cast<std::uint16_t>(ws->closeCode());
                }
                cv.notify_all();
            }
            Report(false);  // only matters when the upgrade never completed
        });
        QObject::connect(ws, &QWebSocket::textFrameReceived, ctx,
                         [this](const QString& frame, bool last) { Push(frame.toUtf8(), true, last); });
        QObject::connect(ws, &QWebSocket::binaryFrameReceived, ctx,
                         [this](const QByteArray& frame, bool last) { Push(frame, false, last); });
        QUrl url;
        url.setScheme("ws");
        url.setHost(host);
        url.setPort(port);
        url.setPath("/");
        if (!url.isValid() || host.isEmpty() || port <= 0 || port > 65535) {
            SetError("bad server address");
            Report(false);
            return;
        }
        timer->start(timeoutMs);
        ws->open(url);
    }
};

WebSocketClient::WebSocketClient() : d(std::make_unique<Impl>()) {
    d->ctx = new QObject;
    d->ctx->moveToThread(&d->thread);
    d->thread.start();
}

WebSocketClient::~WebSocketClient() {
    Shutdown(WS_CLOSE_NORMAL);
    // Give the server a moment to answer the close frame, so that it sees an orderly close, then free
    // the socket on its own thread.
    QMetaObject::invokeMethod(
        d->ctx,
        [this] {
            if (d->ws && d->ws->state() != QAbstractSocket::UnconnectedState) {
                QEventLoop loop;
                QTimer limit;
                limit.setSingleShot(true);
                QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
                QObject::connect(d->ws, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
                limit.start(1000);
                if (d->ws->state() != QAbstractSocket::UnconnectedState) loop.exec();
                d->ws->abort();
            }
            delete d->ctx;  // and the socket with it
            d->ctx = nullptr;
            d->ws = nullptr;
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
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
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QMetaObject::invokeMethod(
        d->ctx,
        [this, text] {
            if (d->ws && d->open) d->ws->sendTextMessage(text);
        },
        Qt::QueuedConnection);
    return true;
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
            if (!d->ws) return;
            if (d->ws->state() == QAbstractSocket::ConnectedState)
                d->ws->close(static_cast<QWebSocketProtocol::CloseCode>(status));
            else if (d->ws->state() != QAbstractSocket::ClosingState)
                d->ws->abort();  // still connecting: nothing to close in order
        },
        Qt::QueuedConnection);
}

}  // namespace platform
