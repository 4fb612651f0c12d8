#pragma once

#include <QString>

namespace platform {

// Opens a program, document, folder or URL for the user.
class Shell {
public:
    virtual ~Shell() = default;

    // Whether a program was started: false for an empty text, a text with a NUL character, or
    // when nothing could be started.
    virtual bool Open(const QString& what) = 0;
};

// Opens as the desktop's "open" would. An executable regular file (execute bit, and an ELF or
// "#!" start) or a bare name found on PATH is started itself; anything else is handed to
// xdg-open. A text that names no file or folder and starts with "www." or "ftp." (any case) is an
// address: it gets "http://" or "ftp://" in front. The text is always one argument of an argv,
// never seen by a shell; a text starting with "-" is passed as "./-..." so that no program takes
// it for an option. The started program is detached (own session, never a zombie of ours), not
// waited for, and gets the environment the program was started with (StartEnvironment.h).
class DesktopShell : public Shell {
public:
    bool Open(const QString& what) override;
};

} // namespace platform
