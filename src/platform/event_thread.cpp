#include "platform/internal/event_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <future>

namespace platform {

EventThread::EventThread() {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] {
        QEventLoop loop;
        auto* ctx = new QObject;
        loop_ = &loop;
        ctx_ = ctx;
        ready.set_value();
        loop.exec();
        delete ctx;  // with the sockets and timers made under it, here on their own thread
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    started.wait();
}

EventThread::~EventThread() {
    QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
    thread_.join();
}

}  // namespace platform
