/*
 * Starts a private dbus-daemon in a temporary folder, then optionally python-dbusmock's logind
 * template, which uses that daemon as its system bus. startDaemon writes the bus configuration,
 * launches the daemon, reads the address it prints and opens the test's named connection.
 * startLogind needs that address, so it runs only after startDaemon succeeds. Every control
 * request goes through mockCall on the shared connection name. calls() asks the mock for its
 * record over D-Bus, while calledMethods() parses the log file the mock writes to its standard
 * output.
 */
#include "support/MockLogind.h"

#include "support/Wait.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <csignal>
#include <sys/prctl.h>

namespace testsupport {

namespace {

const QString LogindService = QStringLiteral("org.freedesktop.login1");
const QString MockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// Debian's own interpreter is the one that has dbusmock; another python3 earlier on PATH may not.
const QString Python = QStringLiteral("/usr/bin/python3");

// Shared by all instances so that each MockLogind gets a distinct connection name, because
// QDBusConnection hands back an existing connection for a name already in use.
int nextConnection = 0;

// Should the test process die, its daemons die with it instead of lingering.
void dieWithParent(QProcess& process) {
    // The modifier runs in the child after fork and before exec, so the parent-death signal is set
    // on the started program itself.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Sends SIGTERM first and kills only if the process is still running after 3 s. A process that
// never started returns at once.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

// Arguments arrive wrapped as QDBusVariant, and this unwraps them to the inner value so tests
// compare plain types. Other values pass through unchanged.
QVariant plain(const QVariant& value) {
    if (value.canConvert<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

MockLogind::MockLogind(bool withLogind) {
    m_connectionName = QStringLiteral("mock-logind-%1").arg(++nextConnection);
    // When the temporary folder cannot be made, nothing starts and error() reports why.
    if (!m_dir.isValid())
        m_error = QStringLiteral("no temporary folder");
    else if (startDaemon() && withLogind)
        startLogind();
}

MockLogind::~MockLogind() {
    // Drops the test's connection and every extra one by name, then stops logind before the daemon
    // it is registered on.
    QDBusConnection::disconnectFromBus(m_connectionName);
    for (const QString& name : m_extraNames)
        QDBusConnection::disconnectFromBus(name);
    stop(m_logind);
    stop(m_daemon);
}

bool MockLogind::startDaemon() {
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    // The daemon listens on a unix socket inside the temporary folder and lets any client own
    // names and send anywhere. The folder path is HTML-escaped because it goes into XML.
    file.write(
        QStringLiteral(
            R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(m_dir.path().toHtmlEscaped())
            .toUtf8());
    file.close();

    dieWithParent(m_daemon);
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    // --print-address=1 writes the address to standard output, where it is read below. --nofork
    // keeps the daemon as this QProcess's own child, so stop() and the death signal reach it.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return false;
    }
    // readLine runs even after a timeout, so the check below covers both a missing line and an
    // empty one.
    const bool printed = waitUntil([&] { return m_daemon.canReadLine(); }, 10000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (!printed || m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon printed no address: ") +
                  QString::fromUtf8(m_daemon.readAllStandardError());
        return false;
    }
    // The first call to connection() opens the named connection; later calls reuse it.
    if (!connection().isConnected()) {
        m_error = QStringLiteral("cannot connect to the private bus at ") + m_address;
        return false;
    }
    return true;
}

bool MockLogind::startLogind() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With --system the mock connects to DBUS_SYSTEM_BUS_ADDRESS, which points here at the private
    // daemon. The session address is removed so the mock's environment names only the private bus.
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_logind.setProcessEnvironment(environment);
    m_logind.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // dbusmock logs each call to its output as "<time> <method> <arguments>".
    m_logind.setStandardOutputFile(m_dir.filePath(QStringLiteral("logind.log")));
    dieWithParent(m_logind);
    m_logind.start(Python,
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                    QStringLiteral("--template"), QStringLiteral("logind")});
    if (!m_logind.waitForStarted(5000)) {
        m_error = QStringLiteral("the logind mock did not start: ") + m_logind.errorString();
        return false;
    }
    // The wait ends early if the mock exits. The second answering() tells that exit apart from a
    // mock that really answers.
    if (!waitUntil([&] { return m_logind.state() != QProcess::Running || answering(); }, 20000) ||
        !answering()) {
        m_error = QStringLiteral("the logind mock did not answer");
        return false;
    }
    return true;
}

QDBusConnection MockLogind::connection() const {
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

QDBusConnection MockLogind::newConnection() {
    // Gives names such as "mock-logind-1-client-1" and keeps each name so the destructor can drop
    // it.
    const QString name =
        QStringLiteral("%1-client-%2").arg(m_connectionName).arg(++m_extraConnections);
    m_extraNames << name;
    return QDBusConnection::connectToBus(m_address, name);
}

QString MockLogind::busId(const QDBusConnection& bus) {
    const QDBusMessage reply = QDBusConnection(bus).call(
        QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
        QDBus::Block, 3000);
    // A failed call, or no reply within 3 s, gives an empty id.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toString();
}

bool MockLogind::answering() {
    return mockCall(ManagerPath, QStringLiteral("GetCalls"), {}).type() ==
           QDBusMessage::ReplyMessage;
}

QDBusMessage MockLogind::mockCall(const QString& path, const QString& method,
                                  const QVariantList& args) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(LogindService, path, MockInterface, method);
    message.setArguments(args);
    // With auto-start off, a call to an absent mock fails instead of asking the bus to activate a
    // service.
    message.setAutoStartService(false);
    return connection().call(message, QDBus::Block, 5000);
}

bool MockLogind::addMethod(const QString& path, const QString& interface, const QString& name,
                           const QString& inSig, const QString& outSig, const QString& code) {
    return mockCall(path, QStringLiteral("AddMethod"), {interface, name, inSig, outSig, code})
               .type() == QDBusMessage::ReplyMessage;
}

QString MockLogind::addSession(const QString& id) {
    const QDBusMessage reply =
        mockCall(ManagerPath, QStringLiteral("AddSession"),
                 {id, QStringLiteral("seat0"), uint(1000), QStringLiteral("tester"), true});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toString();
}

QStringList MockLogind::calledMethods() const {
    QFile log(m_dir.filePath(QStringLiteral("logind.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // A line counts only when it has at least two space-separated words, its first word parses as
    // a number and it does not contain " raised: ". For example, "12.5 PowerOff true" yields
    // "PowerOff".
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        bool stamped = false;
        if (words.size() >= 2)
            words.at(0).toDouble(&stamped);
        if (stamped && !line.contains(" raised: "))
            names << QString::fromUtf8(words.at(1));
    }
    return names;
}

std::vector<MockLogind::Call> MockLogind::calls(const QString& path) {
    std::vector<Call> result;
    const QDBusMessage reply = mockCall(path, QStringLiteral("GetCalls"), {});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return result;
    // a(tsav): time stamp, method name, arguments
    const QDBusArgument log = reply.arguments().constFirst().value<QDBusArgument>();
    // Each element of the a(tsav) array is a structure. The stamp is read only to move past it,
    // then each variant of the inner array is unwrapped into args.
    log.beginArray();
    while (!log.atEnd()) {
        Call call;
        qulonglong stamp = 0;
        log.beginStructure();
        log >> stamp >> call.method;
        log.beginArray();
        while (!log.atEnd()) {
            QDBusVariant value;
            log >> value;
            call.args << plain(value.variant());
        }
        log.endArray();
        log.endStructure();
        result.push_back(call);
    }
    log.endArray();
    return result;
}

} // namespace testsupport
