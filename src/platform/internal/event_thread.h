// A thread that runs a Qt event loop for the objects made on it, and is joined (not merely waited for)
// when it is destroyed. QThread here runs detached, so its wait() can return while the thread still runs
// its thread-exit clean-up, which may then meet the process's own end; a joined thread is wholly gone.
#pragma once

#include <thread>

class QObject;
class QEventLoop;

namespace platform {

class EventThread {
  public:
    EventThread();   // returns once the thread's loop and context object exist
    ~EventThread();  // ends the loop, deletes the context (and its children) on the thread, joins
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    // Lives on the thread: the context for queued calls, and the parent of what runs there.
    QObject* ctx() const { return ctx_; }

  private:
    QObject* ctx_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::thread thread_;
};

}  // namespace platform
