#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

namespace platform {

class LocaleFormats;
class Session;
class Shell;
class SoundPlayer;
class TickCounter;

// The operating-system services the program uses, in one place: the program builds the Linux
// ones once at start and hands them to its windows; tests put recording fakes in their place.
// Nothing here is owned.
struct Services {
    Shell* shell = nullptr;
    SoundPlayer* sound = nullptr;
    Session* session = nullptr;
    TickCounter* ticks = nullptr;
    LocaleFormats* locale = nullptr;
    // The time of day the clock line shows.
    std::function<QDateTime()> now;
};

// The Linux implementations, for the run. Building them starts nothing: the sound player loads
// its module on the first play, and the sound player belongs to the Qt application object (so
// it goes before Qt does), which must exist first.
class LinuxServices {
public:
    LinuxServices();
    ~LinuxServices();
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    const Services& Get() const { return m_services; }

private:
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<TickCounter> m_ticks;
    std::unique_ptr<LocaleFormats> m_locale;
    Services m_services;
};

} // namespace platform
