#pragma once

#include <QString>

namespace platform {

// Plays the program's sounds, one at a time: a new play cuts off the one that is sounding. Every
// play returns at once; the sound goes on while the event loop runs. Without any audio device a
// play is silent, and the next play tries again. Tests put a recording fake in its place.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // The built-in alarm.
    virtual void PlayBuiltIn() = 0;
    // A sound named by the user: a name of the desktop's sound theme first, then a file of any
    // kind the sound library reads. What cannot be found or read plays the theme's "bell", or
    // the built-in alarm where no sound theme is installed.
    virtual void PlayNamed(const QString& name) = 0;
};

} // namespace platform
