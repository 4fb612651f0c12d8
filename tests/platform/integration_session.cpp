// Power-off, restart and log-off requests against python-dbusmock's logind on a private
// dbus-daemon. Nothing here may reach a real system bus: each test asserts that the bus it is about
// to use is its own daemon's before anything that could shut a machine down is called.
//
// A request is only sent; logind's answer comes later and is logged. So the tests check that each
// call reached the mock, and read the answer from the log.
#include "platform/SessionControl.h"
#include "support/MockLogind.h"
#include "support/Print.h"
#include "support/ScopedEnv.h"
#include "support/Wait.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <unistd.h>

using platform::SessionControl;
using testsupport::MockLogind;
using testsupport::ScopedEnv;

namespace {

const QString SessionsPath = QStringLiteral("/org/freedesktop/login1/session/");

// The guard that comes before every request: the bus is the daemon in the mock's own temporary
// folder, and the mock answers on it.
void assertSandboxed(MockLogind& mock, const QDBusConnection& bus) {
    ASSERT_EQ(mock.error(), QString());
    ASSERT_TRUE(mock.address().startsWith(QStringLiteral("unix:path=") + mock.folder() + "/"))
        << mock.address().toStdString();
    ASSERT_TRUE(bus.isConnected());
    const QString id = MockLogind::busId(bus);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_EQ(id, MockLogind::busId(mock.connection()));
    ASSERT_TRUE(mock.answering());
}

QStringList methods(const std::vector<MockLogind::Call>& calls) {
    QStringList names;
    for (const auto& call : calls)
        names << call.method;
    return names;
}

qint64 timed(const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed();
}

// The platform layer's log lines while it lives.
class PlatformLog {
public:
    PlatformLog() {
        s_current = this;
        QLoggingCategory::setFilterRules(QStringLiteral("tavorine.platform=true"));
        m_previous = qInstallMessageHandler(&PlatformLog::handle);
    }
    ~PlatformLog() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_current = nullptr;
    }
    bool has(const QString& words) const {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const QString& line) { return line.contains(words); });
    }
    QString all() const { return m_lines.join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (s_current && context.category && QByteArray(context.category) == "tavorine.platform")
            s_current->m_lines << message;
    }
    static inline PlatformLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// The longest time the event loop went without running a 5 ms heartbeat timer.
class Heartbeat {
public:
    Heartbeat() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestGapMs() {
        beat();
        return m_longest;
    }

private:
    void beat() {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

} // namespace

// The program's own entry point, on the process's system bus: each exit-flag combination reaches
// the right logind method, and no other value asks anything. This is the only test in this
// process that touches QDBusConnection::systemBus(), which connects once per process.
TEST(SessionControlSystemBus, ExitFlagsReachLogindAndNothingElseAsks) {
    MockLogind mock;
    ASSERT_EQ(mock.error(), QString());
    ScopedEnv systemBus("DBUS_SYSTEM_BUS_ADDRESS", mock.address().toUtf8());
    ScopedEnv session("XDG_SESSION_ID", QByteArray("c7"));
    ASSERT_TRUE(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS")
                    .startsWith(QStringLiteral("unix:path=") + mock.folder() + "/"));
    ASSERT_NO_FATAL_FAILURE(assertSandboxed(mock, QDBusConnection::systemBus()));

    struct Case {
        std::uint32_t flags;
        QString method;
        QVariantList args;
    };
    const Case cases[] = {
        {12, QStringLiteral("PowerOff"), {false}},
        {6, QStringLiteral("Reboot"), {false}},
        {4, QStringLiteral("TerminateSession"), {QStringLiteral("c7")}},
        {0, {}, {}},
        {1, {}, {}},  // plain shut-down without power-off is not a request the program makes
        {2, {}, {}},  // unforced reboot
        {8, {}, {}},  // unforced power-off
        {5, {}, {}},  // shut-down + force
        {14, {}, {}}, // power-off and reboot at once
        {16, {}, {}},
        {0xFFFFFFFFu, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const size_t before = mock.calls().size();
        EXPECT_EQ(platform::ShutdownWindowsFlags(c.flags), !c.method.isEmpty());
        if (c.method.isEmpty()) {
            EXPECT_EQ(mock.calls().size(), before);
            continue;
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return mock.calls().size() > before; }));
        const auto calls = mock.calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().method, c.method);
        EXPECT_EQ(calls.back().args, c.args);
    }
}

// Without XDG_SESSION_ID (started from a service or a bare terminal), logind is asked which
// session this process is in, and that session is terminated.
TEST(SessionControl, LogOffWithoutSessionIdTerminatesTheSessionOfThisProcess) {
    MockLogind mock;
    const QString path = mock.addSession(QStringLiteral("c3"));
    ASSERT_EQ(path, SessionsPath + "c3");
    ASSERT_TRUE(mock.addMethod(MockLogind::ManagerPath, MockLogind::ManagerInterface,
                               QStringLiteral("GetSessionByPID"), QStringLiteral("u"),
                               QStringLiteral("o"),
                               QStringLiteral("ret = dbus.ObjectPath('%1')").arg(path)));
    ScopedEnv session("XDG_SESSION_ID", std::nullopt);
    const QDBusConnection bus = mock.newConnection();
    ASSERT_NO_FATAL_FAILURE(assertSandboxed(mock, bus));

    EXPECT_TRUE(SessionControl(bus).LogOff());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !mock.calls(path).empty(); }));

    std::vector<MockLogind::Call> lookups;
    for (const auto& call : mock.calls())
        if (call.method == "GetSessionByPID")
            lookups.push_back(call);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups.front().args, QVariantList{uint(::getpid())});
    EXPECT_FALSE(methods(mock.calls()).contains("TerminateSession"));
    EXPECT_EQ(methods(mock.calls(path)), QStringList{QStringLiteral("Terminate")});
}

// logind's answer, yes or no (polkit behind it saying no), at each step of each request, comes
// after the request was sent and is logged; a refused lookup of the session asks nothing more.
TEST(SessionControl, AnswersAtEachStepAreLogged) {
    MockLogind mock;
    const QString path = mock.addSession(QStringLiteral("c3"));
    ASSERT_FALSE(path.isEmpty());
    const QDBusConnection bus = mock.newConnection();
    ASSERT_NO_FATAL_FAILURE(assertSandboxed(mock, bus));
    const QString deny = QStringLiteral("raise dbus.exceptions.DBusException('no', "
                                        "name='org.freedesktop.DBus.Error.AccessDenied')");
    const QString found = QStringLiteral("ret = dbus.ObjectPath('%1')").arg(path);

    struct Case {
        const char* what;
        QString objectPath, interface, method, inSig, outSig, code;
        std::optional<QByteArray> sessionId;
        bool (SessionControl::*request)();
        std::function<void()> prepare;
        QString logged;
    };
    const QString manager = MockLogind::ManagerInterface;
    const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
    const Case cases[] = {
        {"power-off denied",
         MockLogind::ManagerPath,
         manager,
         "PowerOff",
         "b",
         "",
         deny,
         std::nullopt,
         &SessionControl::PowerOff,
         {},
         "logind refused \"PowerOff\""},
        {"reboot denied",
         MockLogind::ManagerPath,
         manager,
         "Reboot",
         "b",
         "",
         deny,
         std::nullopt,
         &SessionControl::Reboot,
         {},
         "logind refused \"Reboot\""},
        {"terminating the named session denied",
         MockLogind::ManagerPath,
         manager,
         "TerminateSession",
         "s",
         "",
         deny,
         QByteArray("c3"),
         &SessionControl::LogOff,
         {},
         "logind refused \"TerminateSession\""},
        {"no session for this process",
         MockLogind::ManagerPath,
         manager,
         "GetSessionByPID",
         "u",
         "o",
         "raise dbus.exceptions.DBusException('none', "
         "name='org.freedesktop.login1.NoSessionForPID')",
         std::nullopt,
         &SessionControl::LogOff,
         {},
         "logind refused \"GetSessionByPID\""},
        {"terminating the found session denied", path, sessionInterface, "Terminate", "", "", deny,
         std::nullopt, &SessionControl::LogOff,
         [&] {
             mock.addMethod(MockLogind::ManagerPath, manager, "GetSessionByPID", "u", "o", found);
         },
         "logind refused \"Terminate\""},
        {"power-off accepted",
         MockLogind::ManagerPath,
         manager,
         "PowerOff",
         "b",
         "",
         "",
         std::nullopt,
         &SessionControl::PowerOff,
         {},
         "logind accepted \"PowerOff\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare();
        ASSERT_TRUE(mock.addMethod(c.objectPath, c.interface, c.method, c.inSig, c.outSig, c.code));
        ScopedEnv session("XDG_SESSION_ID", c.sessionId);
        PlatformLog log;
        SessionControl control(bus);
        EXPECT_TRUE((control.*c.request)()) << "sent";
        EXPECT_TRUE(testsupport::waitUntil([&] { return log.has(c.logged); }))
            << log.all().toStdString();
        EXPECT_TRUE(methods(mock.calls(c.objectPath)).contains(c.method));
    }
    // The refused lookup was the last step of its log-off.
    EXPECT_EQ(methods(mock.calls(path)).count("Terminate"), 1);
}

// Nobody to ask: no bus at all, or a bus without logind. Both refuse at once rather than waiting
// for a timeout or for the bus to start a service.
TEST(SessionControl, NoBusOrNoServiceRefusesAtOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDBusConnection noBus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("absent")),
        QStringLiteral("session-control-no-bus"));
    ASSERT_FALSE(noBus.isConnected());

    MockLogind busOnly(false);
    ASSERT_EQ(busOnly.error(), QString());
    const QDBusConnection noService = busOnly.newConnection();
    ASSERT_TRUE(
        busOnly.address().startsWith(QStringLiteral("unix:path=") + busOnly.folder() + "/"));
    ASSERT_EQ(MockLogind::busId(noService), MockLogind::busId(busOnly.connection()));

    ScopedEnv session("XDG_SESSION_ID", std::nullopt);
    for (const QDBusConnection& bus : {noBus, noService}) {
        SCOPED_TRACE(bus.isConnected() ? "a bus without logind" : "no bus");
        SessionControl control(bus, 10000);
        for (auto [what, request] : {std::pair{"power-off", &SessionControl::PowerOff},
                                     std::pair{"restart", &SessionControl::Reboot},
                                     std::pair{"log-off", &SessionControl::LogOff}}) {
            SCOPED_TRACE(what);
            bool accepted = true;
            EXPECT_LT(timed([&] { accepted = (control.*request)(); }), 1000);
            EXPECT_FALSE(accepted);
        }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("session-control-no-bus"));
}

// A logind that takes a request and hangs: the caller goes on at once, the event loop never waits
// for logind, every step still reaches logind (a log-off's second step once its lookup is
// answered), and the missing answer is logged when the wait for it runs out. The bound is far
// below the wait for an answer, so any wait for logind, with or without a hidden event loop, shows;
// the figures measured are printed.
TEST(SessionControl, HungServiceNeverStallsTheCaller) {
    const QString hang = QStringLiteral("time.sleep(5)");
    struct Case {
        const char* what;
        bool (SessionControl::*request)();
        std::optional<QByteArray> sessionId;
        QString hungMethod;
    };
    const Case cases[] = {
        {"power-off", &SessionControl::PowerOff, std::nullopt, "PowerOff"},
        {"restart", &SessionControl::Reboot, std::nullopt, "Reboot"},
        {"log-off of the named session", &SessionControl::LogOff, QByteArray("c3"),
         "TerminateSession"},
        {"log-off of the found session, after a slow lookup", &SessionControl::LogOff, std::nullopt,
         "Terminate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MockLogind mock;
        const QString path = mock.addSession(QStringLiteral("c3"));
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(mock.addMethod(
            MockLogind::ManagerPath, MockLogind::ManagerInterface, "GetSessionByPID", "u", "o",
            QStringLiteral("time.sleep(0.6); ret = dbus.ObjectPath('%1')").arg(path)));
        ASSERT_TRUE(
            mock.addMethod(path, "org.freedesktop.login1.Session", "Terminate", "", "", hang));
        for (const char* method : {"PowerOff", "Reboot"})
            ASSERT_TRUE(mock.addMethod(MockLogind::ManagerPath, MockLogind::ManagerInterface,
                                       method, "b", "", hang));
        ASSERT_TRUE(mock.addMethod(MockLogind::ManagerPath, MockLogind::ManagerInterface,
                                   "TerminateSession", "s", "", hang));
        const QDBusConnection bus = mock.newConnection();
        ASSERT_NO_FATAL_FAILURE(assertSandboxed(mock, bus));
        ScopedEnv session("XDG_SESSION_ID", c.sessionId);
        PlatformLog log;

        Heartbeat heartbeat;
        SessionControl control(bus, 2000);
        bool sent = false;
        const qint64 callMs = timed([&] { sent = (control.*c.request)(); });
        EXPECT_TRUE(sent);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return mock.calledMethods().contains(c.hungMethod); }, 10000))
            << mock.calledMethods().join(' ').toStdString();
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return log.has("logind refused \"" + c.hungMethod + "\""); }, 10000))
            << log.all().toStdString();
        const qint64 stallMs = heartbeat.longestGapMs();
        std::printf("%s: the request took %lld ms; longest stall of the event loop %lld ms\n",
                    c.what, static_cast<long long>(callMs), static_cast<long long>(stallMs));
        EXPECT_LT(callMs, 1000);
        EXPECT_LT(stallMs, 1000);
    }
}
