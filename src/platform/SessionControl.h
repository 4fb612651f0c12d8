#pragma once

#include <QDBusConnection>
#include <QString>
#include <cstdint>

namespace platform {

// Power-off, restart and log-off requests to systemd-logind (org.freedesktop.login1) on the
// system bus. logind asks polkit whether this user may do it; that check is the shutdown
// privilege here.
//
// A request is only sent: logind's answer arrives later through the event loop and is logged
// (category tavorine.platform), so a logind that hangs never holds up the caller. The answer is
// waited for at most the timeout given at construction. Without a bus, or with nobody owning
// logind's name on it, the answer is false at once: the service is never started on demand.
class SessionControl {
public:
    static constexpr int DefaultTimeoutMs = 25000;

    // The system bus; libdbus takes its address from DBUS_SYSTEM_BUS_ADDRESS when that is set.
    SessionControl();
    explicit SessionControl(const QDBusConnection& bus, int timeoutMs = DefaultTimeoutMs);

    // Each returns whether the request went out.
    bool PowerOff();
    bool Reboot();
    // Ends this session: the one named by XDG_SESSION_ID, else the session logind finds for this
    // process (asked first, then that session is terminated once the answer comes).
    bool LogOff();

private:
    bool serviceRunning();

    QDBusConnection m_bus;
    int m_timeoutMs;
};

// The exit flags the program asks with: EWX_POWEROFF + EWX_FORCE (12) powers off, EWX_REBOOT +
// EWX_FORCE (6) restarts, EWX_LOGOFF + EWX_FORCE (4) logs off. Every request is forced, so those
// are the only combinations there are; any other value asks for nothing and gives false.
inline constexpr std::uint32_t ExitPowerOff = 12;
inline constexpr std::uint32_t ExitReboot = 6;
inline constexpr std::uint32_t ExitLogOff = 4;

// Hands the request to logind on the system bus; true when it was sent.
bool ShutdownWindowsFlags(std::uint32_t flags);

// A forced power-off, restart or log-off, asked with one of the exit flags above.
class Session {
public:
    virtual ~Session() = default;

    // Whether the request went out; any other flags ask for nothing and give false.
    virtual bool Request(std::uint32_t flags) = 0;
};

// Requests to logind on the system bus (ShutdownWindowsFlags).
class LogindSession : public Session {
public:
    bool Request(std::uint32_t flags) override { return ShutdownWindowsFlags(flags); }
};

} // namespace platform
