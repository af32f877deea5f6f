/*
 * Runs a private dbus-daemon as a child process and makes calls to the rig object on it. The
 * constructor learns the bus address through a pipe from the daemon's standard output and exports
 * it, so it must run before the program under test connects. CallRig and BusNameTaken take that
 * address and connect through Client. The destructor ends the daemon.
 */
#include "peers/dbus_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCall>
#include <csignal>
#include <cstdlib>
#include <string>

namespace peers {

namespace {

QDBusConnection Client(const std::string& address) {
    // Qt keeps connections by name, so later calls get the connection already open under this
    // name.
    return QDBusConnection::connectToBus(QString::fromStdString(address), "rigdesk-test-client");
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
    int out[2];
    // On this and the other early returns the address stays empty, which is what ok() reports.
    if (::pipe(out) != 0) return;
    const pid_t pid = ::fork();
    // The child's standard output becomes the pipe, and --nofork keeps the daemon under this pid
    // so the destructor can signal it. If exec fails, _exit ends the child without running the
    // parent's exit handlers.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return;
    }
    // Kept before the address is read, so a daemon that prints nothing is still stopped.
    m_pid = pid;
    // The parent has closed its write end, so a child that dies gives end of file here instead of
    // a read that blocks forever.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.empty()) return;
    m_address = line;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
}

PrivateSessionBus::~PrivateSessionBus() {
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        int status = 0;
        ::waitpid(static_cast<pid_t>(m_pid), &status, 0);
    }
}

std::vector<double> CallRig(const std::string& address, const std::string& busName, const std::string& method,
                            const std::vector<BusArg>& args, std::string* error, int timeoutMs) {
    QDBusConnection bus = Client(address);
    if (!bus.isConnected()) {
        if (error) *error = "cannot connect";
        return {};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(busName), "/Rig",
                                                       "org.rigdesk.Rig", QString::fromStdString(method));
    QList<QVariant> list;
    for (const auto& a : args) {
        // The QVariant's C++ type decides the D-Bus signature: {'n', 5.0} goes out as int16 5, any
        // other code as a double.
        if (a.first == 'n')
            list << QVariant::fromValue(static_cast<short>(a.second));
        else
            list << QVariant::fromValue(a.second);
    }
    call.setArguments(list);
    QDBusPendingCall pending = bus.asyncCall(call, timeoutMs);
    QElapsedTimer timer;
    timer.start();
    // Events are pumped so this thread's Qt objects keep working during the wait. The extra 500 ms
    // lets Qt's own timeout error arrive first: with 30000 the loop gives up only after 30500.
    while (!pending.isFinished() && timer.elapsed() < timeoutMs + 500) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    if (!pending.isFinished() || pending.isError()) {
        if (error) *error = pending.isFinished() ? pending.error().message().toStdString() : "no reply";
        return {};
    }
    std::vector<double> values;
    for (const QVariant& v : pending.reply().arguments()) values.push_back(v.toDouble());
    return values;
}

bool BusNameTaken(const std::string& address, const std::string& busName) {
    QDBusConnection bus = Client(address);
    // An unreachable bus also answers false.
    if (!bus.isConnected() || bus.interface() == nullptr) return false;
    return bus.interface()->isServiceRegistered(QString::fromStdString(busName)).value();
}

}  // namespace peers
