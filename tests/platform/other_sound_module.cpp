// Stand-ins for what may lie where the sound module belongs: a module built for another interface
// version, a module of the right version that makes no player (each attempt noted as a line in
// the file named by TAVORINE_TEST_CREATE_LOG), and a library that is no sound module at all.
#include "platform/SoundModule.h"

#include <cstdio>
#include <cstdlib>

#ifdef TAVORINE_OTHER_VERSION
extern "C" __attribute__((visibility("default"))) int tavorine_sound_interface_version() {
    return platform::soundmodule::InterfaceVersion + 1;
}

extern "C" __attribute__((visibility("default"))) platform::soundmodule::Player*
tavorine_sound_create(const QByteArray*) {
    return nullptr;
}
#endif

#ifdef TAVORINE_NO_PLAYER
extern "C" __attribute__((visibility("default"))) int tavorine_sound_interface_version() {
    return platform::soundmodule::InterfaceVersion;
}

extern "C" __attribute__((visibility("default"))) platform::soundmodule::Player*
tavorine_sound_create(const QByteArray*) {
    if (const char* log = std::getenv("TAVORINE_TEST_CREATE_LOG")) {
        if (std::FILE* file = std::fopen(log, "a")) {
            std::fputs("create\n", file);
            std::fclose(file);
        }
    }
    return nullptr;
}
#endif

extern "C" __attribute__((visibility("default"))) int tavorine_something_else() {
    return 0;
}
