#include "platform/SoundLoader.h"

#include "art/Art.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>

namespace platform {

SoundLoader::SoundLoader(QString moduleDir, QObject* parent)
    : QObject(parent)
    , m_moduleDir(std::move(moduleDir)) {
}

SoundLoader::~SoundLoader() {
    if (m_loader.joinable())
        m_loader.join();
    // The module itself stays mapped: its libraries may have left threads or exit handlers.
    m_player.reset();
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
    m_loader = std::thread([this, path] {
        m_result = load(path);
        QMetaObject::invokeMethod(this, &SoundLoader::finished, Qt::QueuedConnection);
    });
}

SoundLoader::Result SoundLoader::load(const QString& path) {
    Result result;
    if (!QFile::exists(path)) {
        result.error = QStringLiteral("no sound module at %1").arg(path);
        return result;
    }
    result.state = State::Broken;
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        result.error = QString::fromLocal8Bit(dlerror());
        return result;
    }
    auto version =
        reinterpret_cast<soundmodule::VersionFunction>(dlsym(module, soundmodule::VersionSymbol));
    auto create =
        reinterpret_cast<soundmodule::CreateFunction>(dlsym(module, soundmodule::CreateSymbol));
    if (!version || !create) {
        result.error = QStringLiteral("%1 lacks the sound module's entry points").arg(path);
    } else if (const int found = version(); found != soundmodule::InterfaceVersion) {
        result.error = QStringLiteral("%1 has interface version %2, the program needs %3")
                           .arg(path)
                           .arg(found)
                           .arg(soundmodule::InterfaceVersion);
    }
    if (!result.error.isEmpty()) {
        // Unmapped again (nothing of it has run but its constructors), so that the next play
        // loads whatever has been put in its place since rather than this same file.
        dlclose(module);
        return result;
    }
    // A module in use is never unmapped.
    result.state = State::Loaded;
    result.create = create;
    return result;
}

void SoundLoader::finished() {
    m_loader.join();
    m_state = m_result.state;
    std::vector<Play> held = std::exchange(m_held, {});
    if (m_state != State::Loaded) {
        qCInfo(lcPlatform) << "sound: plays are silent:" << m_result.error;
        return;
    }
    const QByteArray wav = m_builtInWav.isEmpty() ? art::data(u"WAVE.1.wav") : m_builtInWav;
    m_player.reset(m_result.create(&wav));
    for (Play& play : held)
        request(std::move(play));
}

} // namespace platform
