#pragma once

#include "platform/SoundPlayer.h"

#include <QByteArray>

// What the program and its sound module agree on. The module holds the sound stack (SDL audio and
// libsndfile, some thirty shared libraries) so that the program maps none of it until the first
// play. The program loads it with dlopen and checks its interface version before using it; a
// module of another version counts as broken.
namespace platform::soundmodule {

// Raise this whenever anything below, or the classes it names, changes.
constexpr int InterfaceVersion = 2;

// The module's file, in the folder the build chooses relative to the executable folder
// (../lib/<multiarch>/tavorine), both in the build tree and installed.
inline constexpr char FileName[] = "libtavorine-sound.so";

// The player the module makes. It lives on the thread that made it.
class Player : public SoundPlayer {
public:
    // Silences whatever is sounding.
    virtual void Stop() = 0;
    // Whether the audio device is open or being opened.
    virtual bool DeviceOpen() const = 0;
    // How long the device stays open after the last sound has drained.
    virtual void SetLingerMs(int ms) = 0;
};

// extern "C" int tavorine_sound_interface_version();
inline constexpr char VersionSymbol[] = "tavorine_sound_interface_version";
using VersionFunction = int (*)();
// extern "C" Player* tavorine_sound_create(const QByteArray* builtInWav);
// A new player that plays builtInWav as the built-in alarm; the caller owns it.
inline constexpr char CreateSymbol[] = "tavorine_sound_create";
using CreateFunction = Player* (*)(const QByteArray* builtInWav);

} // namespace platform::soundmodule
