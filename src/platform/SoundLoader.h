#pragma once

#include "platform/SoundModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

// The program's sound player: loads the sound module on the first play and hands every play to
// the module's player.
//
// Loading maps the whole sound stack, which takes longer than a frame, so it runs on a thread of
// its own; plays asked for meanwhile are held and handed over in order once the module is there.
// The module is found beside the executable (never through the loader's search path), must
// carry this program's interface version, and stays loaded for the rest of the run. It is opened
// once, without blocking, and checked (a regular file whose loadable segments all lie within it)
// before that same open file is loaded, so a damaged copy or a file that never opens cannot take
// the program down. A missing or broken module makes a play silent, as a missing audio device
// does, and the next play tries again, once.
class SoundLoader : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    enum class State { NotLoaded, Loading, Loaded, Missing, Broken };

    // moduleDir: where libtavorine-sound.so is; by default
    // <executable folder>/../lib/<multiarch>/tavorine.
    explicit SoundLoader(QString moduleDir = DefaultModuleDir(), QObject* parent = nullptr);
    // Never waits for the loading thread or the module's device thread: either may be stuck for
    // good, and is left to the end of the process (see ThreadsLeftBehind).
    ~SoundLoader() override;

    static QString DefaultModuleDir();

    void PlayBuiltIn() override;
    void PlayNamed(const QString& name) override;

    // Replaces the built-in alarm's WAV data (before the first play).
    void SetBuiltInSound(const QByteArray& wav) { m_builtInWav = wav; }
    // How long the module's player keeps its device open after the last sound; its own default
    // unless set (before the first play).
    void SetLingerMs(int ms) { m_lingerMs = ms; }

    State CurrentState() const { return m_state; }
    // The module's player once loaded, else null.
    soundmodule::Player* Loaded() const { return m_player.get(); }

    // Whether a sound player went while a thread of the sound stack was still at work (loading
    // the module, or opening or playing on the audio device). Such a thread may hold the dynamic
    // loader's lock or sit in a library that exit() tears down, so the process must then end
    // without its normal clean-up.
    static bool ThreadsLeftBehind();

private:
    struct Play {
        bool builtIn;
        QString name;
    };
    struct Result {
        State state = State::Missing;
        soundmodule::CreateFunction create = nullptr;
        QString error;
    };
    // What the loading thread shares with this object; it outlives either of them.
    struct Shared;

    void request(Play play);
    void finished();
    static Result load(const QString& path);

    QString m_moduleDir;
    QByteArray m_builtInWav;
    int m_lingerMs = 0;
    State m_state = State::NotLoaded;
    std::shared_ptr<Shared> m_shared;
    std::vector<Play> m_held;
    std::unique_ptr<soundmodule::Player> m_player;
};

} // namespace platform
