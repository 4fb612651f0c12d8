#include "platform/SoundOutput.h"

#include "platform/SoundDecoder.h"
#include "platform/SoundTheme.h"

#include <SDL.h>
#include <cerrno>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <mutex>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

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

#if defined(__x86_64__)
constexpr std::uint32_t OurArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t OurArch = AUDIT_ARCH_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr std::uint32_t OurArch = AUDIT_ARCH_RISCV64;
#elif defined(__powerpc64__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr std::uint32_t OurArch = AUDIT_ARCH_PPC64LE;
#elif defined(__s390x__)
constexpr std::uint32_t OurArch = AUDIT_ARCH_S390X;
#else
constexpr std::uint32_t OurArch = 0; // left as it is
#endif

// Makes the calling thread unable to connect anywhere or start a program; false where the
// kernel refuses.
bool cutOffThread() {
    if (OurArch == 0)
        return false;
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, OurArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    const auto refuse = [&](long call, int error) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | std::uint32_t(error)));
    };
    refuse(SYS_connect, ECONNREFUSED);
    refuse(SYS_clone, EPERM);
    refuse(SYS_execve, EPERM);
    refuse(SYS_execveat, EPERM);
#ifdef SYS_clone3
    refuse(SYS_clone3, ENOSYS); // so that the C library falls back to clone
#endif
#ifdef SYS_fork
    refuse(SYS_fork, EPERM);
    refuse(SYS_vfork, EPERM);
#endif
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// SDL 2 connects to the session bus, and through it to the system bus, the first time any part
// of it starts, and waits for their answers without end; its audio needs neither (they serve
// screen savers, input methods and RealtimeKit priorities). A bus that never answers would leave
// every play silent. So SDL first starts on a throwaway thread that can neither connect anywhere
// nor start a program (libdbus would start dbus-launch where no session bus is set): SDL finds
// no session bus there, and looks for none again in this process. The filter ends with the
// thread.
void keepSdlOffTheBuses() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::thread([] {
            if (cutOffThread())
                SDL_InitSubSystem(0);
        }).join();
    });
}

// Closes a device and gives its audio system up.
void closeAudio(SDL_AudioDeviceID device) {
    SDL_CloseAudioDevice(device);
    // Some audio back ends keep a thread of their own polling for devices.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Starts SDL audio and opens the default device, paused; 0 when there is none.
SDL_AudioDeviceID openDefaultDevice() {
    // The program handles its own signals; SDL must not take SIGINT and SIGTERM over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // What a mixer shows for the stream. The media role stays SDL's own: a role such as "event"
    // would put the alarm under the desktop's system-sounds volume, often kept low or muted.
    SDL_SetHint(SDL_HINT_APP_NAME, "Tavorine");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Tavorine alarm");
    keepSdlOffTheBuses();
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

struct SoundOutput::Opening {
    std::mutex mutex;
    SoundOutput* owner = nullptr; // null once the owner has gone
    SDL_AudioDeviceID device = 0;
};

SoundOutput::~SoundOutput() {
    m_stream.reset();
    if (m_opening) {
        // Not waited for: a device the thread opens from now on, it closes itself.
        const std::lock_guard lock(m_opening->mutex);
        m_opening->owner = nullptr;
        m_device = std::exchange(m_opening->device, 0);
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
    if (m_opening)
        return; // the device is being opened; it starts what is held then
    m_opening = std::make_shared<Opening>();
    m_opening->owner = this;
    // Detached, and touching only the shared part: it may outlive this object.
    std::thread([opening = m_opening] {
        const SDL_AudioDeviceID device = openDefaultDevice();
        const std::lock_guard lock(opening->mutex);
        if (opening->owner) {
            opening->device = device;
            QMetaObject::invokeMethod(opening->owner, &SoundOutput::opened, Qt::QueuedConnection);
        } else if (device) {
            closeAudio(device);
        }
    }).detach();
}

void SoundOutput::opened() {
    {
        const std::lock_guard lock(m_opening->mutex);
        m_device = std::exchange(m_opening->device, 0);
    }
    m_opening.reset();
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
    closeAudio(std::exchange(m_device, 0));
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
