// Stand-ins for what may lie where the sound module belongs: a module built for another interface
// version, and a library that is no sound module at all.
#include "platform/SoundModule.h"

#ifdef TAVORINE_OTHER_VERSION
extern "C" __attribute__((visibility("default"))) int tavorine_sound_interface_version() {
    return platform::soundmodule::InterfaceVersion + 1;
}

extern "C" __attribute__((visibility("default"))) platform::soundmodule::Player*
tavorine_sound_create(const QByteArray*) {
    return nullptr;
}
#endif

extern "C" __attribute__((visibility("default"))) int tavorine_something_else() {
    return 0;
}
