// The sound player against SDL's disk driver: what the device was given is captured in a file
// (float32, stereo, 48 kHz) and analysed for the tones the test expects. The player is driven
// straight, and through the module the program loads.
#include "platform/SoundDecoder.h"
#include "platform/SoundLoader.h"
#include "platform/SoundOutput.h"
#include "platform/SoundTheme.h"
#include "support/ScopedEnv.h"
#include "support/SoundSamples.h"
#include "support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using platform::SoundLoader;
using platform::SoundOutput;
namespace sound = testsupport::sound;
using testsupport::runEventsFor;
using testsupport::ScopedEnv;
using testsupport::waitUntil;
using testsupport::sound::frameAt;
using testsupport::sound::holds;

namespace {

qint64 timed(const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    return clock.elapsed();
}

int threadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).count()) - 2;
}

// Each test captures into its own file; the disk driver opens it when the device opens.
class SoundPlayerDisk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        useCapture(QStringLiteral("capture.raw"));
    }

    void useCapture(const QString& name) {
        m_capture = m_dir.filePath(name);
        m_captureEnv.emplace("SDL_DISKAUDIOFILE", QFile::encodeName(m_capture));
    }

    // The capture is complete once the player has closed its device.
    sound::Heard heardFrom(const platform::soundmodule::Player& player, double threshold = 0.02) {
        EXPECT_TRUE(waitUntil([&] { return !player.DeviceOpen(); }, 20000));
        return sound::heard(m_capture, threshold);
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_capture;
    ScopedEnv m_driver{"SDL_AUDIODRIVER", "disk"};
    std::optional<ScopedEnv> m_captureEnv;
};

} // namespace

// The alarm: five plays one second apart give five bursts of the 445 Hz tone, each whole.
//
// A paused SDL device keeps writing silence at the driver's pace, and the player keeps its device
// open between plays this close together, so the capture is one continuous file whose positions
// follow the clock. The spacing seen in it is the spacing of the plays, give or take the driver's
// own pace: it sleeps a fixed time per 1024-frame buffer, so on a busy machine the file runs
// behind the clock (bursts look closer) and late timers here move plays later (bursts look
// further apart). A wide band around 1000 ms holds either way; a player that queued plays back to
// back, or dropped one, would be far outside it.
TEST_F(SoundPlayerDisk, AlarmGivesFiveBurstsOneSecondApart) {
    // Through the module, the first play is held while the module loads and the device opens.
    for (const bool throughModule : {false, true}) {
        SCOPED_TRACE(throughModule ? "through the module" : "straight");
        useCapture(throughModule ? QStringLiteral("module.raw") : QStringLiteral("straight.raw"));
        const int threadsBefore = threadCount();
        SoundOutput output;
        SoundLoader loader(QStringLiteral(TAVORINE_SOUND_MODULE_DIR));
        output.SetBuiltInSound(sound::alarmWav());
        loader.SetBuiltInSound(sound::alarmWav());
        // Long enough to bridge the plays' gaps, so that one device takes all five.
        output.SetLingerMs(1000);
        loader.SetLingerMs(1000);
        platform::SoundPlayer& player =
            throughModule ? static_cast<platform::SoundPlayer&>(loader) : output;
        for (int i = 0; i < 5; ++i) {
            EXPECT_LT(timed([&] { player.PlayBuiltIn(); }), 500);
            EXPECT_TRUE(throughModule || output.Playing());
            runEventsFor(1000);
        }
        ASSERT_TRUE(!throughModule || loader.Loaded());
        const sound::Heard heard = heardFrom(
            throughModule ? *loader.Loaded() : static_cast<platform::soundmodule::Player&>(output));
        EXPECT_EQ(threadCount(), threadsBefore); // idle again: no audio thread left behind

        ASSERT_TRUE(holds(heard, 5, {0, 1, 2, 3, 4}));
        for (std::size_t i = 0; i < heard.bursts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(heard.durationMs(i), 300);
            EXPECT_LT(heard.durationMs(i), 520);
            if (i > 0) {
                const double spacing = heard.bursts[i].startMs - heard.bursts[i - 1].startMs;
                EXPECT_GT(spacing, 700);
                EXPECT_LT(spacing, 1400);
            }
        }
    }
    // A mixer names the stream; its media role stays SDL's own, never the desktop's
    // system-sounds role that many keep low or muted.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_APP_NAME), "Tavorine");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME), "Tavorine alarm");
    EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE), nullptr);
}

// A chosen file of the kinds people keep sounds in plays once, whole, at its pitch,
// whatever its rate and channels.
TEST_F(SoundPlayerDisk, SoundFilesPlayOnce) {
    const struct {
        const char* name;
        sound::Container container;
        int rate;
        int channels;
        double hz;
    } cases[] = {
        {"tone.wav", sound::Container::Wav, 44100, 1, 660},
        {"tone.flac", sound::Container::Flac, 48000, 2, 550},
        {"tone.ogg", sound::Container::Ogg, 22050, 1, 770},
        {"tone.mp3", sound::Container::Mp3, 44100, 2, 880},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        ASSERT_TRUE(sound::writeTone(file, c.container, c.rate, c.channels, c.hz, 0.6));
        useCapture(QString::fromUtf8(c.name) + ".raw");
        SoundOutput player;
        player.SetLingerMs(200);
        EXPECT_LT(timed([&] { player.PlayNamed(file); }), 500);
        EXPECT_EQ(player.LastSource(), file);
        const sound::Heard heard = heardFrom(player);
        ASSERT_TRUE(holds(heard, 1));
        EXPECT_NEAR(heard.durationMs(0), 600, 40);
        EXPECT_NEAR(heard.hz(0, 50, 200), c.hz, 10);
    }
}

// A new play cuts off the one still sounding: a three-second tone stopped by the alarm after half
// a second leaves half a second of tone, then the alarm, then nothing.
TEST_F(SoundPlayerDisk, NewPlayCutsOffTheOld) {
    const QString file = path("long.wav");
    ASSERT_TRUE(sound::writeTone(file, sound::Container::Wav, 44100, 2, 660, 3.0));
    SoundOutput player;
    player.SetBuiltInSound(sound::alarmWav());
    player.SetLingerMs(200);
    player.PlayNamed(file);
    runEventsFor(500);
    player.PlayBuiltIn();
    const sound::Heard heard = heardFrom(player);
    const std::vector<float>& left = heard.left;

    ASSERT_TRUE(holds(heard, 1));
    EXPECT_GT(heard.durationMs(0), 700);
    EXPECT_LT(heard.durationMs(0), 1400);
    const std::size_t start = frameAt(heard.bursts[0].startMs);
    const std::size_t end = frameAt(heard.bursts[0].endMs);
    EXPECT_NEAR(heard.hz(0, 100, 200), 660, 10);
    // Where the tone stops, in 25 ms steps: about half a second in, and the alarm sounds after it.
    const double tone = sound::powerAt(left, start + 4800, 2400, 660);
    std::size_t toneEnd = start;
    for (std::size_t at = start; at + 2400 <= end; at += 1200) {
        if (sound::powerAt(left, at, 2400, 660) > tone / 10)
            toneEnd = at + 2400;
    }
    EXPECT_NEAR(double(toneEnd - start) / 48, 500, 200);
    EXPECT_GT(double(end - toneEnd) / 48, 300);
    EXPECT_NEAR(sound::dominantHz(left, toneEnd + 480, 2400), 445, 15);
}

// What cannot be played plays the desktop's bell; a theme name plays the theme's sound.
TEST_F(SoundPlayerDisk, UnplayableNamesPlayTheBellAndThemeNamesTheirSound) {
    const QString bell = platform::SoundTheme().Find(QStringLiteral("bell"));
    if (bell.isEmpty())
        GTEST_SKIP() << "no freedesktop sound theme installed";
    const QString alarm = platform::SoundTheme().Find(QStringLiteral("alarm-clock-elapsed"));
    const QString fifo = path("fifo.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString text = path("notes.wav");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a sound\n");
    }
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {path("missing.wav"), bell},
        {QString(), bell},
        {text, bell},
        {fifo, bell},
        {m_dir.path(), bell},
        {QStringLiteral("alarm-clock-elapsed"), alarm},
        {QStringLiteral("alarm-clock-elapsed-for-tea"), alarm},
    };
    SoundOutput player;
    player.SetLingerMs(200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_LT(timed([&] { player.PlayNamed(c.name); }), 500);
        EXPECT_EQ(player.LastSource().toStdString(), c.expected.toStdString());
        EXPECT_TRUE(player.Playing());
    }
    player.Stop();
    EXPECT_TRUE(waitUntil([&] { return !player.DeviceOpen(); }, 5000));

    // The bell is heard, whole: as long as the theme's file.
    useCapture(QStringLiteral("bell.raw"));
    SoundOutput fresh;
    fresh.SetLingerMs(200);
    fresh.PlayNamed(path("missing.wav"));
    const sound::Heard heard = heardFrom(fresh, 0.005);
    auto decoded = platform::SoundDecoder::OpenFile(bell);
    ASSERT_TRUE(decoded);
    const double bellMs = double(decoded->DecodeAll().size() / 2) / 48.0;
    const std::vector<sound::Burst>& found = heard.bursts;
    ASSERT_FALSE(found.empty());
    EXPECT_LE(found.back().endMs - found.front().startMs, bellMs + 20);
    EXPECT_GT(found.back().endMs - found.front().startMs, bellMs / 3);
}

// With no sound theme at all, the built-in alarm stands in for the bell.
TEST_F(SoundPlayerDisk, WithoutAThemeTheBuiltInSoundStandsIn) {
    QDir().mkpath(path("data-home"));
    QDir().mkpath(path("data-dirs"));
    ScopedEnv home("XDG_DATA_HOME", QFile::encodeName(path("data-home")));
    ScopedEnv dirs("XDG_DATA_DIRS", QFile::encodeName(path("data-dirs")));
    SoundOutput player;
    player.SetBuiltInSound(sound::alarmWav());
    player.SetLingerMs(200);
    player.PlayNamed(path("missing.wav"));
    EXPECT_EQ(player.LastSource(), QString());
    EXPECT_TRUE(holds(heardFrom(player), 1, {0}));
}

// A file announcing hours of sound (a sparse gigabyte) starts at once and is decoded as it plays;
// the next play cuts it off.
TEST_F(SoundPlayerDisk, HugeFileNeverBlocks) {
    const QString huge = path("huge.wav");
    ASSERT_TRUE(sound::writeSparseWav(huge, qint64(1) << 30));
    SoundOutput player;
    player.SetBuiltInSound(sound::alarmWav());
    player.SetLingerMs(200);
    EXPECT_LT(timed([&] { player.PlayNamed(huge); }), 500);
    EXPECT_EQ(player.LastSource(), huge);
    // Still going after a second (decoding silence); an event loop that had been held up by the
    // whole gigabyte would have returned late.
    EXPECT_LT(timed([] { runEventsFor(1000); }), 1500);
    EXPECT_TRUE(player.Playing());
    player.PlayBuiltIn();
    // The file's tone, then the alarm after about a second.
    EXPECT_TRUE(holds(heardFrom(player), 2, {1}));
}

// No audio device: every play is silent and returns at once, and a later play, once a device is
// there, is heard.
TEST_F(SoundPlayerDisk, NoDeviceIsSilentAndTheNextPlayTriesAgain) {
    SoundOutput player;
    player.SetBuiltInSound(sound::alarmWav());
    player.SetLingerMs(200);
    const QString file = path("tone.wav");
    ASSERT_TRUE(sound::writeTone(file, sound::Container::Wav, 44100, 1, 660, 0.3));
    {
        ScopedEnv none("SDL_AUDIODRIVER", "nonexistent");
        EXPECT_LT(timed([&] { player.PlayBuiltIn(); }), 500);
        EXPECT_TRUE(waitUntil([&] { return !player.Playing(); }));
        EXPECT_FALSE(player.DeviceOpen());
        EXPECT_LT(timed([&] { player.PlayNamed(file); }), 500);
        EXPECT_TRUE(waitUntil([&] { return !player.Playing(); }));
        EXPECT_FALSE(player.DeviceOpen());
    }
    player.PlayBuiltIn();
    EXPECT_TRUE(player.DeviceOpen());
    EXPECT_TRUE(holds(heardFrom(player), 1, {0}));
}

// Plays asked for while the module loads are handed over in order: the later play is the one
// heard.
TEST_F(SoundPlayerDisk, PlaysHeldWhileTheModuleLoadsKeepTheirOrder) {
    const QString file = path("tone.wav");
    ASSERT_TRUE(sound::writeTone(file, sound::Container::Wav, 44100, 1, 660, 2.0));
    SoundLoader loader(QStringLiteral(TAVORINE_SOUND_MODULE_DIR));
    loader.SetBuiltInSound(sound::alarmWav());
    loader.SetLingerMs(200);
    loader.PlayNamed(file);
    loader.PlayBuiltIn();
    EXPECT_EQ(loader.CurrentState(), SoundLoader::State::Loading);
    ASSERT_TRUE(waitUntil([&] { return loader.Loaded() != nullptr; }));
    const sound::Heard heard = heardFrom(*loader.Loaded());
    ASSERT_TRUE(holds(heard, 1, {0}));
    EXPECT_LT(heard.durationMs(0), 520);
}

// A missing or broken module makes plays silent, and each play tries again: once a good module
// is in place, the next play is heard. Nothing in the module's place crashes the program or holds
// it: a truncated copy would be mapped past its end (SIGBUS at the first touch), and a FIFO
// opened as it stands would hold the loading thread, and the end of the program, for good.
TEST_F(SoundPlayerDisk, MissingOrBrokenModuleIsSilentUntilAGoodOneIsThere) {
    const QString good = QStringLiteral(TAVORINE_SOUND_MODULE_DIR "/") +
                         QLatin1String(platform::soundmodule::FileName);
    const auto copyOf = [](const QString& from) {
        return [from](const QString& module) {
            return QFile::copy(from, module);
        };
    };
    const struct {
        const char* name;
        std::function<bool(const QString& module)> put; // what goes in the module's place
        SoundLoader::State state;
    } cases[] = {
        {"missing", [](const QString&) { return true; }, SoundLoader::State::Missing},
        {"not a shared object",
         [](const QString& module) {
             QFile file(module);
             return file.open(QIODevice::WriteOnly) && file.write("not a module\n") > 0;
         },
         SoundLoader::State::Broken},
        {"another interface version", copyOf(QStringLiteral(TAVORINE_OTHER_VERSION_MODULE)),
         SoundLoader::State::Broken},
        {"a library without the entry points", copyOf(QStringLiteral(TAVORINE_NO_ENTRY_MODULE)),
         SoundLoader::State::Broken},
        {"a copy of the module truncated to 4000 bytes",
         [&](const QString& module) {
             return QFile::copy(good, module) && QFile::resize(module, 4000);
         },
         SoundLoader::State::Broken},
        {"a FIFO",
         [](const QString& module) {
             return ::mkfifo(QFile::encodeName(module).constData(), 0600) == 0;
         },
         SoundLoader::State::Broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString module = dir.filePath(QLatin1String(platform::soundmodule::FileName));
        ASSERT_TRUE(c.put(module));
        useCapture(QStringLiteral("recovered.raw"));
        SoundLoader loader(dir.path());
        loader.SetBuiltInSound(sound::alarmWav());
        loader.SetLingerMs(200);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_LT(timed([&] { loader.PlayBuiltIn(); }), 500);
            EXPECT_TRUE(
                waitUntil([&] { return loader.CurrentState() != SoundLoader::State::Loading; }));
            EXPECT_EQ(loader.CurrentState(), c.state);
            EXPECT_FALSE(loader.Loaded());
        }
        QFile::remove(module);
        ASSERT_TRUE(QFile::copy(good, module));
        loader.PlayBuiltIn();
        ASSERT_TRUE(waitUntil([&] { return loader.Loaded() != nullptr; }));
        EXPECT_TRUE(holds(heardFrom(*loader.Loaded()), 1, {0}));
    }
}

// A module that makes no player is tried once per play, never again and again on its own.
TEST_F(SoundPlayerDisk, ModuleWithoutAPlayerIsTriedOncePerPlay) {
    QTemporaryDir dir;
    const QString module = dir.filePath(QLatin1String(platform::soundmodule::FileName));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVORINE_NO_PLAYER_MODULE), module));
    const QString log = path("creates.log");
    const ScopedEnv noting("TAVORINE_TEST_CREATE_LOG", QFile::encodeName(log));
    const auto creates = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    };
    SoundLoader loader(dir.path());
    for (int play = 1; play <= 3; ++play) {
        SCOPED_TRACE(play);
        loader.PlayBuiltIn();
        loader.PlayNamed(QStringLiteral("bell")); // held with it: no attempt of its own
        EXPECT_TRUE(waitUntil([&] {
            return creates() >= play && loader.CurrentState() != SoundLoader::State::Loading;
        }));
        // Long enough for a loader that starts over by itself to have tried many times.
        runEventsFor(300);
        EXPECT_EQ(creates(), play);
        EXPECT_EQ(loader.CurrentState(), SoundLoader::State::Broken);
        EXPECT_FALSE(loader.Loaded());
    }
}
