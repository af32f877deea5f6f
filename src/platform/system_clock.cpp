/*
 * Sends one SetTime call over the system bus and turns its reply into one of three outcomes. With
 * no bus the callback runs before the function returns; otherwise it runs from the event loop when
 * the reply or an error arrives.
 */
#include "platform/system_clock.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {

void SetSystemClockAsync(std::int64_t msSinceEpoch,
                         std::function<void(ClockSetResult, const std::string&)> done) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        if (done) done(ClockSetResult::Unavailable, "The system's time service cannot be reached.");
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.timedate1", "/org/freedesktop/timedate1", "org.freedesktop.timedate1", "SetTime");
    // Microseconds since the epoch, absolute, and the operator may be asked for the right.
    call << static_cast<qlonglong>(msSinceEpoch * 1000) << false << true;
    call.setInteractiveAuthorizationAllowed(true);
    // The timeout is 120000 ms, two minutes, which leaves the operator time to answer an
    // authorization prompt.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 120000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, done](QDBusPendingCallWatcher*) {
        const QDBusPendingReply<> reply = *watcher;
        // The watcher has no parent and must free itself; deleteLater is used because its own
        // signal is still being delivered, and comes before the test of done so that a null
        // callback leaks nothing.
        watcher->deleteLater();
        if (!done) return;
        if (!reply.isError()) {
            done(ClockSetResult::Done, "");
            return;
        }
        const QDBusError error = reply.error();
        // These errors mean that nobody answered; any other, such as a denied right, counts as a
        // refusal.
        const bool absent = error.type() == QDBusError::ServiceUnknown ||
                            error.type() == QDBusError::NoReply || error.type() == QDBusError::Disconnected ||
                            error.type() == QDBusError::UnknownObject;
        const std::string text = error.message().toStdString();
        if (absent)
            done(ClockSetResult::Unavailable, "The system's time service is not available: " + text);
        else
            done(ClockSetResult::Refused, "The clock was not set: " + text);
    });
}

}  // namespace platform
