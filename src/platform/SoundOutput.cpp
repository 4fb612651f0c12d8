#include "platform/SoundOutput.h"

#include "platform/SoundDecoder.h"
#include "platform/SoundTheme.h"

#include <SDL.h>

namespace platform {

namespace {

// While a sound plays, the queue is checked and topped up this often...
constexpr int ServiceMs = 100;
// ...to keep this much queued ahead: half a second, so a busy moment on the GUI thread does not
// starve the device, while a long file still never sits in memory as a whole.
constexpr Uint32 AheadBytes =
    SoundDecoder::OutputRate * SoundDecoder::OutputChannels * sizeof(float) / 2;
// A top-up decodes at most this many pieces, so it never holds the thread for long.
constexpr int MaxPiecesPerTopUp = 8;

// Starts SDL audio and opens the default device, paused; 0 when there is none.
SDL_AudioDeviceID openDefaultDevice() {
    // The program handles its own signals; SDL must not take SIGINT and SIGTERM over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // What a mixer shows for the stream. The media role stays SDL's own: a role such as "event"
    // would put the alarm under the desktop's system-sounds volume, often kept low or muted.
    SDL_SetHint(SDL_HINT_APP_NAME, "Tavorine");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Tavorine alarm");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec want{};
    want.freq = SoundDecoder::OutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = SoundDecoder::OutputChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        // Give the audio system up entirely, so that the next play starts it afresh and finds a
        // device that has appeared since.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

} // namespace

SoundOutput::SoundOutput(QObject* parent)
    : QObject(parent) {
    m_service.setTimerType(Qt::CoarseTimer);
    connect(&m_service, &QTimer::timeout, this, &SoundOutput::service);
}

SoundOutput::~SoundOutput() {
    m_stream.reset();
    if (m_opener.joinable()) {
        m_opener.join();
        m_device = m_openedDevice.exchange(0);
    }
    closeDevice();
}

void SoundOutput::SetBuiltInSound(const QByteArray& wav) {
    m_builtInWav = wav;
    m_builtInDecoded = false;
    m_builtIn.clear();
}

const std::vector<float>& SoundOutput::builtInSamples() {
    if (!m_builtInDecoded) {
        m_builtInDecoded = true;
        if (auto decoder = SoundDecoder::OpenMemory(m_builtInWav))
            m_builtIn = decoder->DecodeAll();
    }
    return m_builtIn;
}

void SoundOutput::PlayBuiltIn() {
    m_stream.reset();
    m_lastSource.clear();
    if (builtInSamples().empty()) {
        Stop();
        return;
    }
    start(Held::BuiltIn);
}

void SoundOutput::PlayNamed(const QString& name) {
    m_stream.reset();
    const SoundTheme theme;
    QStringList candidates;
    if (const QString themed = theme.Find(name); !themed.isEmpty())
        candidates << themed;
    if (!name.isEmpty())
        candidates << name;
    // The desktop's default sound stands in for what cannot be found or read.
    if (const QString bell = theme.Find(QStringLiteral("bell")); !bell.isEmpty())
        candidates << bell;
    for (const QString& candidate : candidates) {
        if (auto stream = SoundDecoder::OpenFile(candidate)) {
            m_lastSource = candidate;
            m_stream = std::move(stream);
            start(Held::Stream);
            return;
        }
    }
    PlayBuiltIn();
}

void SoundOutput::start(Held what) {
    m_held = what;
    if (m_device) {
        begin();
        return;
    }
    if (m_opener.joinable())
        return; // the device is being opened; it starts what is held then
    m_opener = std::thread([this] {
        m_openedDevice = openDefaultDevice();
        QMetaObject::invokeMethod(this, &SoundOutput::opened, Qt::QueuedConnection);
    });
}

void SoundOutput::opened() {
    m_opener.join();
    m_device = m_openedDevice.exchange(0);
    if (!m_device) {
        // No device: what was held is dropped silently, as any play without a device is.
        m_held = Held::Nothing;
        m_stream.reset();
        return;
    }
    if (m_held == Held::Nothing) {
        closeDevice(); // stopped while the device was opening
        return;
    }
    begin();
}

void SoundOutput::begin() {
    SDL_ClearQueuedAudio(m_device);
    if (m_held == Held::BuiltIn) {
        const std::vector<float>& samples = builtInSamples();
        SDL_QueueAudio(m_device, samples.data(), Uint32(samples.size() * sizeof(float)));
    } else {
        topUp();
    }
    m_held = Held::Nothing;
    resume();
}

void SoundOutput::closeDevice() {
    m_service.stop();
    m_lingering = false;
    if (!m_device)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    // Some audio back ends keep a thread of their own polling for devices.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Stop() {
    m_stream.reset();
    m_held = Held::Nothing;
    if (m_device) {
        SDL_ClearQueuedAudio(m_device);
        service();
    }
}

bool SoundOutput::Playing() const {
    return m_held != Held::Nothing || m_stream ||
           (m_device && SDL_GetQueuedAudioSize(m_device) > 0);
}

void SoundOutput::resume() {
    SDL_PauseAudioDevice(m_device, 0);
    m_lingering = false;
    m_service.start(ServiceMs);
}

void SoundOutput::topUp() {
    std::vector<float> piece;
    for (int i = 0;
         i < MaxPiecesPerTopUp && m_stream && SDL_GetQueuedAudioSize(m_device) < AheadBytes; ++i) {
        piece.clear();
        if (!m_stream->Decode(piece))
            m_stream.reset();
        if (!piece.empty())
            SDL_QueueAudio(m_device, piece.data(), Uint32(piece.size() * sizeof(float)));
    }
}

void SoundOutput::service() {
    if (!m_device) {
        m_service.stop();
        return;
    }
    if (SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED) {
        // The device went away (unplugged, server gone): the next play opens whatever is there.
        m_stream.reset();
        closeDevice();
        return;
    }
    if (m_stream)
        topUp();
    if (m_stream || SDL_GetQueuedAudioSize(m_device) > 0)
        return;
    if (m_lingering) {
        closeDevice();
        return;
    }
    // Drained: pause at once, and close the device if no play comes within the linger.
    SDL_PauseAudioDevice(m_device, 1);
    m_lingering = true;
    m_service.start(m_lingerMs);
}

} // namespace platform

// The module's entry points, the only symbols it shows.
extern "C" __attribute__((visibility("default"))) int tavorine_sound_interface_version() {
    return platform::soundmodule::InterfaceVersion;
}

extern "C" __attribute__((visibility("default"))) platform::soundmodule::Player*
tavorine_sound_create(const QByteArray* builtInWav) {
    auto* output = new platform::SoundOutput;
    if (builtInWav)
        output->SetBuiltInSound(*builtInWav);
    return output;
}

static_assert(std::is_same_v<decltype(&tavorine_sound_interface_version),
                             platform::soundmodule::VersionFunction>);
static_assert(
    std::is_same_v<decltype(&tavorine_sound_create), platform::soundmodule::CreateFunction>);
