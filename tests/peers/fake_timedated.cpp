/*
 * Runs a dbus-daemon as the program's system bus and answers SetTime there through a virtual
 * object that records what it was given. StartBus comes first, since StartService connects to the
 * address it stored. The Last... methods read the record straight from the Service object and give
 * -1 or false while there is none.
 */
#include "peers/fake_timedated.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <cstdlib>

namespace peers {

namespace {
// Qt's local name for the connection, not a name on the bus; the destructor finds the same
// connection by it.
const char* kBusName = "rigdesk-fake-timedated";
}

struct FakeTimedated::Service : QDBusVirtualObject {
    bool refuse = false;
    std::int64_t lastUsec = -1;
    bool interactive = false;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the message to Qt, which answers it with an error.
        if (message.interface() != "org.freedesktop.timedate1" || message.member() != "SetTime") return false;
        // A refused call leaves the recorded time and flag as they were.
        if (refuse) {
            connection.send(
                message.createErrorReply("org.freedesktop.DBus.Error.AccessDenied", "Permission denied"));
            return true;
        }
        const QList<QVariant> args = message.arguments();
        // The arguments are the time, a relative flag and an interactive flag; the relative flag
        // is not recorded. With another count nothing is recorded, yet the call still succeeds.
        if (args.size() == 3) {
            lastUsec = args[0].toLongLong();
            interactive = args[2].toBool();
        }
        connection.send(message.createReply());
        return true;
    }
};

FakeTimedated::FakeTimedated() = default;

FakeTimedated::~FakeTimedated() {
    // The bus holds a plain pointer to the service, so the object is unregistered before m_service
    // is freed.
    if (m_service) {
        QDBusConnection bus(kBusName);
        bus.unregisterObject("/org/freedesktop/timedate1");
        QDBusConnection::disconnectFromBus(kBusName);
    }
    if (m_daemon) {
        m_daemon->kill();
        m_daemon->waitForFinished(2000);
    }
}

bool FakeTimedated::StartBus() {
    m_daemon = std::make_unique<QProcess>();
    m_daemon->start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (!m_daemon->waitForStarted(3000)) return false;
    // The daemon's address line is the sign that it is up, so the wait is for output and not just
    // for the process.
    if (!m_daemon->waitForReadyRead(3000)) return false;
    m_address = m_daemon->readLine().trimmed().toStdString();
    if (m_address.empty()) return false;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.c_str(), 1);
    return true;
}

bool FakeTimedated::StartService(bool refuse) {
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromStdString(m_address), kBusName);
    if (!bus.isConnected()) return false;
    m_service = std::make_unique<Service>();
    m_service->refuse = refuse;
    // The object goes on before the name is claimed, so a caller that sees the name finds the
    // object there.
    if (!bus.registerVirtualObject("/org/freedesktop/timedate1", m_service.get())) return false;
    return bus.registerService("org.freedesktop.timedate1");
}

std::int64_t FakeTimedated::LastSetUsec() const { return m_service ? m_service->lastUsec : -1; }

bool FakeTimedated::LastInteractive() const { return m_service && m_service->interactive; }

}  // namespace peers
