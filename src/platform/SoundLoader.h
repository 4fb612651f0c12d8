#pragma once

#include "platform/SoundModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

// The program's sound player: loads the sound module on the first play and hands every play to
// the module's player.
//
// Loading maps the whole sound stack, which takes longer than a frame, so it runs on a thread of
// its own; plays asked for meanwhile are held and handed over in order once the module is there.
// The module is found beside the executable (never through the loader's search path), must
// carry this program's interface version, and stays loaded for the rest of the run. A missing
// or broken module makes a play silent, as a missing audio device does, and the next play tries
// again.
class SoundLoader : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    enum class State { NotLoaded, Loading, Loaded, Missing, Broken };

    // moduleDir: where libtavorine-sound.so is; by default
    // <executable folder>/../lib/<multiarch>/tavorine.
    explicit SoundLoader(QString moduleDir = DefaultModuleDir(), QObject* parent = nullptr);
    ~SoundLoader() override;

    static QString DefaultModuleDir();

    void PlayBuiltIn() override;
    void PlayNamed(const QString& name) override;

    // Replaces the built-in alarm's WAV data (before the first play).
    void SetBuiltInSound(const QByteArray& wav) { m_builtInWav = wav; }

    State CurrentState() const { return m_state; }
    // The module's player once loaded, else null.
    soundmodule::Player* Loaded() const { return m_player.get(); }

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

    void request(Play play);
    void finished();
    static Result load(const QString& path);

    QString m_moduleDir;
    QByteArray m_builtInWav;
    State m_state = State::NotLoaded;
    std::thread m_loader;
    Result m_result;
    std::vector<Play> m_held;
    std::unique_ptr<soundmodule::Player> m_player;
};

} // namespace platform
