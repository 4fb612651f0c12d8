#include "platform/SessionControl.h"

#include "platform/Logging.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QVariant>
#include <functional>
#include <unistd.h>

namespace platform {

namespace {

const QString Service = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString SessionInterface = QStringLiteral("org.freedesktop.login1.Session");

// The bus daemon itself answers at once; only logind may hang.
constexpr int BusDaemonTimeoutMs = 1000;

// A call that never asks the bus to start logind: an activation could take any time, and a
// logind that is not running will not shut anything down anyway.
QDBusMessage methodCall(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(args);
    message.setAutoStartService(false);
    return message;
}

// Sends the call and returns at once; `answered` runs with the reply (or the error, or the
// time-out) when the event loop delivers it. False when it could not even be sent. An answer can
// be there already when asyncCall returns (the bus is read on a thread of its own), so only the
// connection's own error means "not sent": a quick refusal from logind was sent and is answered.
bool send(QDBusConnection bus, const QDBusMessage& message, int timeoutMs,
          std::function<void(const QDBusMessage&)> answered) {
    const QDBusPendingCall pending = bus.asyncCall(message, timeoutMs);
    if (pending.isFinished() && pending.error().type() == QDBusError::Disconnected) {
        qCWarning(lcPlatform) << "logind:" << message.member()
                              << "not sent:" << pending.error().message();
        return false;
    }
    auto* watcher = new QDBusPendingCallWatcher(pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* call) {
                         call->deleteLater();
                         answered(call->reply());
                     });
    return true;
}

void logAnswer(const QDBusMessage& reply, const QString& what) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        qCInfo(lcPlatform) << "logind accepted" << what;
    else
        qCWarning(lcPlatform) << "logind refused" << what << reply.errorName()
                              << reply.errorMessage();
}

// A request whose answer is only logged.
bool request(const QDBusConnection& bus, const QString& path, const QString& interface,
             const QString& method, const QVariantList& args, int timeoutMs) {
    return send(bus, methodCall(path, interface, method, args), timeoutMs,
                [method](const QDBusMessage& reply) { logAnswer(reply, method); });
}

} // namespace

SessionControl::SessionControl()
    : SessionControl(QDBusConnection::systemBus()) {
}

SessionControl::SessionControl(const QDBusConnection& bus, int timeoutMs)
    : m_bus(bus)
    , m_timeoutMs(timeoutMs) {
}

bool SessionControl::serviceRunning() {
    if (!m_bus.isConnected()) {
        qCWarning(lcPlatform) << "logind: no system bus";
        return false;
    }
    QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    question.setArguments({Service});
    // Blocks without running an event loop, and only on the bus daemon.
    const QDBusMessage reply = m_bus.call(question, QDBus::Block, BusDaemonTimeoutMs);
    const bool running = reply.type() == QDBusMessage::ReplyMessage &&
                         !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
    if (!running)
        qCWarning(lcPlatform) << "logind is not running";
    return running;
}

// The boolean is logind's "interactive": false, so polkit decides without asking anyone.
bool SessionControl::PowerOff() {
    return serviceRunning() && request(m_bus, ManagerPath, ManagerInterface,
                                       QStringLiteral("PowerOff"), {false}, m_timeoutMs);
}

bool SessionControl::Reboot() {
    return serviceRunning() && request(m_bus, ManagerPath, ManagerInterface,
                                       QStringLiteral("Reboot"), {false}, m_timeoutMs);
}

bool SessionControl::LogOff() {
    if (!serviceRunning())
        return false;
    const QString sessionId = qEnvironmentVariable("XDG_SESSION_ID");
    if (!sessionId.isEmpty())
        return request(m_bus, ManagerPath, ManagerInterface, QStringLiteral("TerminateSession"),
                       {sessionId}, m_timeoutMs);

    // Started outside a login session's environment (from a service, say): logind still knows
    // which session this process belongs to.
    const QDBusConnection bus = m_bus;
    const int timeoutMs = m_timeoutMs;
    return send(bus,
                methodCall(ManagerPath, ManagerInterface, QStringLiteral("GetSessionByPID"),
                           {uint(::getpid())}),
                timeoutMs, [bus, timeoutMs](const QDBusMessage& found) {
                    if (found.type() != QDBusMessage::ReplyMessage) {
                        logAnswer(found, QStringLiteral("GetSessionByPID"));
                        return;
                    }
                    const QString session =
                        found.arguments().isEmpty()
                            ? QString()
                            : found.arguments().constFirst().value<QDBusObjectPath>().path();
                    if (session.isEmpty()) {
                        qCWarning(lcPlatform) << "logind named no session for this process";
                        return;
                    }
                    request(bus, session, SessionInterface, QStringLiteral("Terminate"), {},
                            timeoutMs);
                });
}

bool ShutdownWindowsFlags(std::uint32_t flags) {
    switch (flags) {
    case ExitPowerOff:
        return SessionControl().PowerOff();
    case ExitReboot:
        return SessionControl().Reboot();
    case ExitLogOff:
        return SessionControl().LogOff();
    default:
        return false;
    }
}

} // namespace platform
