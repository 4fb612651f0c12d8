#pragma once

// Recording stand-ins for the program's operating-system services, and the guards that put them
// in place of the program's own (AppServices) and the ones found there back on every way out.

#include "app/General.h"
#include "platform/LocaleFormats.h"
#include "platform/SessionControl.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include "platform/TickCounter.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using Log = std::vector<std::string>;

// Writes "open <text>" and answers `opens`.
class RecordingShell : public platform::Shell {
public:
    explicit RecordingShell(Log& log, bool opens = true)
        : m_log(log)
        , m_opens(opens) {}
    bool Open(const QString& what) override {
        m_log.push_back("open " + what.toStdString());
        return m_opens;
    }

private:
    Log& m_log;
    bool m_opens;
};

// Writes "built-in" or "play <name>"; onBuiltIn hears the number of each built-in play.
class RecordingSound : public platform::SoundPlayer {
public:
    explicit RecordingSound(Log& log)
        : m_log(log) {}
    void PlayBuiltIn() override {
        m_log.push_back("built-in");
        if (onBuiltIn)
            onBuiltIn(++plays);
    }
    void PlayNamed(const QString& name) override { m_log.push_back("play " + name.toStdString()); }
    std::function<void(int)> onBuiltIn;
    int plays = 0;

private:
    Log& m_log;
};

// Writes "shutdown <flags>" and says the request went out.
class RecordingSession : public platform::Session {
public:
    explicit RecordingSession(Log& log)
        : m_log(log) {}
    bool Request(std::uint32_t flags) override {
        m_log.push_back("shutdown " + std::to_string(flags));
        return true;
    }

private:
    Log& m_log;
};

// A counter that has moved on by a whole second at every reading, so each wait of the alarm
// ends at its first test.
class LeapingCounter : public platform::TickCounter {
public:
    std::uint32_t Now() const override { return m_now += 1000; }

private:
    mutable std::uint32_t m_now = 0;
};

// A locale whose formats and names a test writes.
class FakeLocale : public platform::LocaleFormats {
public:
    platform::LocaleData data;
    platform::LocaleData Read() const override { return data; }
};

// Lets `change` put services in place of the program's for as long as it lives, and puts the
// ones it found back however the scope is left. The windows keep a reference to the program's
// services, so they see the change even when they were made before.
class ScopedServices {
public:
    explicit ScopedServices(const std::function<void(platform::Services&)>& change)
        : m_found(AppServices()) {
        change(AppServices());
    }
    ~ScopedServices() { AppServices() = m_found; }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    platform::Services m_found;
};

// Every service of the program as a fake for as long as it lives: shell, sound and session
// write into one log, in the order they were asked. The counter, the locale and the clock are
// the real ones, which start nothing; a test puts its own in with a ScopedServices.
class FakeServices {
public:
    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Log log;
    RecordingShell shell{log};
    RecordingSound sound{log};
    RecordingSession session{log};
    platform::MonotonicCounter ticks;
    platform::LibcLocaleFormats locale;

private:
    // Last, so that it puts the program's services back before the fakes go.
    ScopedServices m_scope{[this](platform::Services& services) {
        services = {.shell = &shell,
                    .sound = &sound,
                    .session = &session,
                    .ticks = &ticks,
                    .locale = &locale,
                    .now = [] {
                        return QDateTime::currentDateTime();
                    }};
    }};
};

} // namespace testsupport
