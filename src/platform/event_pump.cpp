/*
 * Lets the toolkit handle its events before posted messages and due timers run, so a message
 * posted by an event handler can go out in the same call.
 */
#include "platform/event_pump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/dispatch.h"

void platform::PumpEvents(int maxWaitMs) {
    if (QCoreApplication::instance()) {
        if (maxWaitMs > 0) {
            // The timer bounds the wait when nothing else happens.
            QTimer limit;
            limit.setSingleShot(true);
            limit.start(maxWaitMs);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ProcessPendingMessages();
}
