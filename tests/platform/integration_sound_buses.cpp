// The sound stack against D-Bus buses that never answer: a unix socket for each bus that accepts
// a connection and then says nothing, as a hung bus daemon does. SDL looks for the buses once per
// process, so each situation plays in a process of its own: this test program again, running only
// PlaysTheAlarm.
#include "platform/SoundLoader.h"
#include "support/MockLogind.h"
#include "support/SoundSamples.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace sound = testsupport::sound;
using testsupport::waitUntil;

namespace {

constexpr char ChildVariable[] = "TAVORINE_SOUND_BUS_CHILD";

// A bus that takes connections and never answers; it counts them.
class SilentBus {
public:
    explicit SilentBus(const QString& path)
        : m_path(path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listening < 0 ||
            ::bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listening, 16) != 0) {
            return;
        }
        m_notifier.emplace(m_listening, QSocketNotifier::Read);
        QObject::connect(&*m_notifier, &QSocketNotifier::activated, [this] {
            const int taken = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (taken >= 0)
                m_taken.push_back(taken);
        });
    }
    ~SilentBus() {
        m_notifier.reset();
        for (const int fd : m_taken)
            ::close(fd);
        if (m_listening >= 0)
            ::close(m_listening);
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    bool listening() const { return m_notifier.has_value(); }
    QString address() const { return QStringLiteral("unix:path=") + m_path; }
    int connections() const { return int(m_taken.size()); }

private:
    QString m_path;
    int m_listening = -1;
    std::optional<QSocketNotifier> m_notifier;
    std::vector<int> m_taken;
};

} // namespace

// With the system bus hung behind a session bus that answers (the road through which SDL reaches
// the system bus), and with both buses hung, the alarm sounds, the process ends by itself, and
// neither hung bus was even connected to.
TEST(SoundBuses, HungBusesLeaveTheAlarmSoundingAndTheProcessEnding) {
    if (qEnvironmentVariableIsSet(ChildVariable))
        GTEST_SKIP() << "the child runs PlaysTheAlarm only";
    const struct {
        const char* name;
        bool sessionAnswers;
    } cases[] = {
        {"the system bus never answers", true},
        {"neither bus answers", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        SilentBus system(dir.filePath(QStringLiteral("system")));
        SilentBus session(dir.filePath(QStringLiteral("session")));
        ASSERT_TRUE(system.listening() && session.listening());
        std::unique_ptr<testsupport::MockLogind> answering;
        if (c.sessionAnswers) {
            answering = std::make_unique<testsupport::MockLogind>(false);
            ASSERT_EQ(answering->error(), QString());
        }
        const QString capture = dir.filePath(QStringLiteral("capture.raw"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   answering ? answering->address() : session.address());
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
        env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), capture);

        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SoundBuses.PlaysTheAlarm")});
        ASSERT_TRUE(child.waitForStarted());
        const bool ended = waitUntil([&] { return child.state() == QProcess::NotRunning; }, 30000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_TRUE(ended) << "the player's process is still there after 30 s:\n"
                           << output.toStdString();
        EXPECT_TRUE(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << output.toStdString();
        EXPECT_EQ(system.connections(), 0) << "SDL connected to the system bus";
        EXPECT_EQ(session.connections(), 0) << "SDL connected to the session bus";

        EXPECT_TRUE(sound::holds(sound::heard(capture), 1, {0}));
    }
}

// Run by the test above, in a process of its own: one alarm through the program's module, to the
// end of the device.
TEST(SoundBuses, PlaysTheAlarm) {
    if (!qEnvironmentVariableIsSet(ChildVariable))
        GTEST_SKIP() << "run by HungBusesLeaveTheAlarmSoundingAndTheProcessEnding";
    platform::SoundLoader loader(QStringLiteral(TAVORINE_SOUND_MODULE_DIR));
    loader.SetBuiltInSound(sound::alarmWav());
    loader.SetLingerMs(200);
    loader.PlayBuiltIn();
    ASSERT_TRUE(waitUntil([&] { return loader.Loaded() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !loader.Loaded()->DeviceOpen(); }, 20000));
}
