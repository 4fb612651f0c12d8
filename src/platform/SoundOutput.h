#pragma once

#include "platform/SoundModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class SoundDecoder;

// Plays the program's sounds through SDL audio; the heart of the sound module.
//
// The device (float, 48 kHz, stereo) is opened by the first play, on a thread of its own: opening
// can take a tenth of a second or more (ALSA looking for cards that are not there), which the
// window must not wait for. A play asked for meanwhile is held and starts once the device is
// open. A file is decoded by libsndfile a little at a time as it plays, topped up from a timer on
// this object's thread, so a long file neither blocks the caller nor fills memory. SDL keeps a
// paused device's thread writing silence about fifty times a second, so the device is closed
// again a short while after the last sound has drained: an idle program stays idle. Without any
// audio device a play is silent, and the next play tries the device again. Nothing here waits for
// the opening thread: an audio server that never answers holds that thread, not the program.
class SoundOutput : public QObject, public soundmodule::Player {
    Q_OBJECT
public:
    static constexpr int DefaultLingerMs = 2000;

    explicit SoundOutput(QObject* parent = nullptr);
    ~SoundOutput() override;

    // The built-in alarm (set with SetBuiltInSound), decoded once and kept.
    void PlayBuiltIn() override;
    void PlayNamed(const QString& name) override;
    void Stop() override;

    // Replaces the built-in alarm's WAV data (before the first PlayBuiltIn).
    void SetBuiltInSound(const QByteArray& wav);
    // How long the device stays open after the last sound has drained, so that plays in quick
    // succession (the alarm's, one second apart) share one device.
    void SetLingerMs(int ms) override { m_lingerMs = ms; }

    // Whether a sound is held, queued or still being decoded.
    bool Playing() const;
    // Whether the audio device is open or being opened (a sound plays, or one ended less than
    // the linger ago).
    bool DeviceOpen() const override { return m_device != 0 || m_opening != nullptr; }
    // The file that the last PlayNamed chose to play (theme sound, the file, or the bell); empty
    // when it fell back to the built-in alarm or nothing could be played.
    QString LastSource() const { return m_lastSource; }

private:
    enum class Held { Nothing, BuiltIn, Stream };
    // What the opening thread shares with this object; it outlives either of them.
    struct Opening;

    void start(Held what);
    void opened();
    void begin();
    void closeDevice();
    void resume();
    void service();
    void topUp();
    const std::vector<float>& builtInSamples();

    std::uint32_t m_device = 0;
    std::shared_ptr<Opening> m_opening; // while the device is being opened
    Held m_held = Held::Nothing;
    std::unique_ptr<SoundDecoder> m_stream;
    QByteArray m_builtInWav;
    bool m_builtInDecoded = false;
    std::vector<float> m_builtIn;
    QTimer m_service;
    bool m_lingering = false;
    int m_lingerMs = DefaultLingerMs;
    QString m_lastSource;
};

} // namespace platform
