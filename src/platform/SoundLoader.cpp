#include "platform/SoundLoader.h"

#include "art/Art.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<bool> g_threadsLeftBehind = false;

// Loads run one at a time in the whole process: the descriptors below are shared by every
// loader.
std::mutex g_loadMutex;
// Open module files whose /proc/self/fd name the dynamic loader still holds. The loader knows
// a loaded object by that name, so the descriptor stays open (and its number unused by another
// file) for as long as the object stays mapped.
std::vector<int> g_heldFiles;

QString fdName(int fd) {
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

// Why the open file cannot be loaded, or empty. The dynamic loader maps each loadable segment
// from the file whatever the file's size, and touching a page past its end kills the process
// with SIGBUS: a truncated copy must be caught here.
QString unloadable(int fd, const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    const auto size = std::uint64_t(info.st_size);
    ElfW(Ehdr) header{};
    if (size < sizeof header || !readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not an ELF file");
    constexpr unsigned char ourClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    constexpr unsigned char ourOrder =
        std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (header.e_ident[EI_CLASS] != ourClass || header.e_ident[EI_DATA] != ourOrder ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)))
        return QStringLiteral("not a shared object of this machine's kind");
    const std::uint64_t tableSize = std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr));
    if (header.e_phoff > size || tableSize > size - header.e_phoff)
        return QStringLiteral("its segment table lies past its end");
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!readAt(fd, segments.data(), tableSize, header.e_phoff))
        return QStringLiteral("its segment table cannot be read");
    for (const ElfW(Phdr) & segment : segments) {
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return QStringLiteral("a loadable segment lies past its end (a truncated copy?)");
    }
    return {};
}

// A descriptor of the same file as `info` already held for a loaded object, or -1.
int heldFileLike(const struct stat& info) {
    for (const int held : g_heldFiles) {
        struct stat other {};
        if (::fstat(held, &other) == 0 && other.st_dev == info.st_dev &&
            other.st_ino == info.st_ino)
            return held;
    }
    return -1;
}

} // namespace

struct SoundLoader::Shared {
    std::mutex mutex;
    SoundLoader* owner = nullptr; // null once the owner has gone
    bool running = false;
    Result result;
};

SoundLoader::SoundLoader(QString moduleDir, QObject* parent)
    : QObject(parent)
    , m_moduleDir(std::move(moduleDir))
    , m_shared(std::make_shared<Shared>()) {
    m_shared->owner = this;
}

SoundLoader::~SoundLoader() {
    bool busy = false;
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->owner = nullptr;
        busy = m_shared->running;
    }
    if (m_player && m_player->DeviceOpen()) {
        // Its device thread may be stuck in an audio server that stopped answering, and closing
        // the device would wait for it: the player is left to the end of the process.
        busy = true;
        (void)m_player.release();
    }
    if (busy)
        g_threadsLeftBehind = true;
    // The module itself stays mapped: its libraries may have left threads or exit handlers.
    m_player.reset();
}

bool SoundLoader::ThreadsLeftBehind() {
    return g_threadsLeftBehind;
}

QString SoundLoader::DefaultModuleDir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QLatin1String(TAVORINE_SOUND_MODULE_RELATIVE_DIR));
}

void SoundLoader::PlayBuiltIn() {
    request({true, {}});
}

void SoundLoader::PlayNamed(const QString& name) {
    request({false, name});
}

void SoundLoader::request(Play play) {
    if (m_player) {
        if (play.builtIn)
            m_player->PlayBuiltIn();
        else
            m_player->PlayNamed(play.name);
        return;
    }
    m_held.push_back(std::move(play));
    if (m_state == State::Loading)
        return;
    m_state = State::Loading;
    const QString path = m_moduleDir + QLatin1Char('/') + QLatin1String(soundmodule::FileName);
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->running = true;
    }
    // Detached, and touching only the shared part: it may outlive this object, or never return
    // (a module on a file system that hangs).
    std::thread([shared = m_shared, path] {
        Result result = load(path);
        const std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->running = false;
        if (shared->owner)
            QMetaObject::invokeMethod(shared->owner, &SoundLoader::finished, Qt::QueuedConnection);
    }).detach();
}

SoundLoader::Result SoundLoader::load(const QString& path) {
    Result result;
    const std::lock_guard loading(g_loadMutex);
    // Without blocking: a FIFO or device in the module's place must not hold this thread.
    int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR)
            result.state = State::Broken;
        result.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
        return result;
    }
    result.state = State::Broken;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        result.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
        ::close(fd);
        return result;
    }
    if (const QString why = unloadable(fd, info); !why.isEmpty()) {
        result.error = QStringLiteral("%1: %2").arg(path, why);
        ::close(fd);
        return result;
    }
    // The same file loaded before is loaded again under the name it has.
    if (const int held = heldFileLike(info); held >= 0) {
        ::close(fd);
        fd = held;
    }
    // What was checked is what gets loaded: the open file, whatever has since been put at path.
    const QByteArray name = QFile::encodeName(fdName(fd));
    void* module = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    if (module) {
        auto version = reinterpret_cast<soundmodule::VersionFunction>(
            dlsym(module, soundmodule::VersionSymbol));
        auto create =
            reinterpret_cast<soundmodule::CreateFunction>(dlsym(module, soundmodule::CreateSymbol));
        if (!version || !create) {
            result.error = QStringLiteral("%1 lacks the sound module's entry points").arg(path);
        } else if (const int found = version(); found != soundmodule::InterfaceVersion) {
            result.error = QStringLiteral("%1 has interface version %2, the program needs %3")
                               .arg(path)
                               .arg(found)
                               .arg(soundmodule::InterfaceVersion);
        } else {
            // A module in use is never unmapped.
            result.state = State::Loaded;
            result.create = create;
        }
        if (result.state != State::Loaded) {
            // Unmapped again where the loader allows (nothing of it has run but its
            // constructors), so that the next play loads whatever has been put in its place.
            dlclose(module);
        }
    } else {
        result.error = QString::fromLocal8Bit(dlerror());
    }
    // The loader may keep an object mapped after dlclose (one with unique symbols, say).
    bool stillLoaded = result.state == State::Loaded;
    if (void* again = stillLoaded ? nullptr : dlopen(name.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
        stillLoaded = true;
        dlclose(again);
    }
    const auto held = std::find(g_heldFiles.begin(), g_heldFiles.end(), fd);
    if (stillLoaded && held == g_heldFiles.end())
        g_heldFiles.push_back(fd);
    if (!stillLoaded) {
        // Gone from the loader: its name may go to another file now.
        if (held != g_heldFiles.end())
            g_heldFiles.erase(held);
        ::close(fd);
    }
    return result;
}

void SoundLoader::finished() {
    Result result;
    {
        const std::lock_guard lock(m_shared->mutex);
        result = m_shared->result;
    }
    m_state = result.state;
    if (m_state == State::Loaded) {
        const QByteArray wav = m_builtInWav.isEmpty() ? art::data(u"WAVE.1.wav") : m_builtInWav;
        m_player.reset(result.create(&wav));
        if (!m_player) {
            m_state = State::Broken;
            result.error = QStringLiteral("the sound module made no player");
        } else if (m_lingerMs > 0) {
            m_player->SetLingerMs(m_lingerMs);
        }
    }
    // Without a player the held plays are dropped: the next play tries the module again, these
    // do not (each load would otherwise start the next at once).
    std::vector<Play> held = std::exchange(m_held, {});
    if (!m_player) {
        qCInfo(lcPlatform) << "sound: plays are silent:" << result.error;
        return;
    }
    for (Play& play : held)
        request(std::move(play));
}

} // namespace platform
