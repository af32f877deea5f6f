/*
 * Offers a RigBusHandler on the session D-Bus through a single exported object that all registered
 * names share. The first RegisterRigObject creates and exports it, later calls with the same
 * handler only add a name, and RevokeRigObject takes the object away with the last name. The
 * globals have no lock, so both functions belong on the thread whose event loop delivers the
 * calls.
 */
#include "platform/rig_bus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusError>
#include <map>

namespace platform {
namespace {

class RigObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.rigdesk.Rig")

  public:
    explicit RigObject(RigBusHandler* handler) : m_handler(handler) {}

  public slots:
    short GetRigStatus(short& modeA, short& modeB, double& freqA, double& freqB, short& split) {
        // The reference parameters travel back as outputs after the result; zeroing them gives a
        // defined reply even when the handler leaves some unset.
        modeA = modeB = split = 0;
        freqA = freqB = 0;
        return m_handler->GetRigStatus(&modeA, &modeB, &freqA, &freqB, &split);
    }
    short SetRigStatus(short modeA, short modeB, double freqA, double freqB, short split) {
        return m_handler->SetRigStatus(modeA, modeB, freqA, freqB, split);
    }
    short SetPTTState(short on) { return m_handler->SetPTTState(on); }
    short SetRITState(short on) { return m_handler->SetRITState(on); }

  private:
    // Not owned: the handler must outlive its registrations.
    RigBusHandler* m_handler;
};

struct Registration {
    std::string name;
    RigBusHandler* handler = nullptr;
};

std::map<unsigned long, Registration> g_registrations;
RigObject* g_object = nullptr;
RigBusHandler* g_objecthandler = nullptr;
// Starts at 1 because 0 reports failure.
unsigned long g_nextcookie = 1;

}  // namespace

unsigned long RegisterRigObject(const std::string& busName, RigBusHandler* handler, std::string* why) {
    if (handler == nullptr || QCoreApplication::instance() == nullptr) {
        if (why) *why = "no event loop";
        return 0;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (why) *why = bus.lastError().message().toStdString();
        return 0;
    }
    if (g_object == nullptr) {
        g_object = new RigObject(handler);
        g_objecthandler = handler;
        // Exported before the name is claimed, so a program that sees the name finds the object
        // behind it.
        if (!bus.registerObject(kRigBusPath, g_object, QDBusConnection::ExportAllSlots)) {
            if (why) *why = "object path taken";
            delete g_object;
            g_object = nullptr;
            return 0;
        }
    } else if (g_objecthandler != handler) {
        if (why) *why = "another rig object is offered";
        return 0;
    }
    if (!bus.registerService(QString::fromStdString(busName))) {
        if (why) *why = bus.lastError().message().toStdString();
        // Earlier names still need the object, so a failed name removes it only when no others are
        // registered.
        if (g_registrations.empty()) {
            bus.unregisterObject(kRigBusPath);
            delete g_object;
            g_object = nullptr;
        }
        return 0;
    }
    const unsigned long cookie = g_nextcookie++;
    g_registrations[cookie] = Registration{busName, handler};
    return cookie;
}

void RevokeRigObject(unsigned long cookie) {
    auto it = g_registrations.find(cookie);
    if (it == g_registrations.end()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromStdString(it->second.name));
    g_registrations.erase(it);
    if (g_registrations.empty() && g_object != nullptr) {
        bus.unregisterObject(kRigBusPath);
        delete g_object;
        g_object = nullptr;
        g_objecthandler = nullptr;
    }
}

}  // namespace platform

#include "rig_bus.moc"
