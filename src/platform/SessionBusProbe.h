#pragma once

#include <chrono>
#include <memory>

namespace platform {

// Whether the session bus answers, asked on a thread of its own over a private connection.
//
// Qt's accessibility bridge asks the session bus synchronously on the GUI thread the first time
// anything wants to know whether a screen reader listens, which every window's first show does.
// libdbus waits for a bus that accepts the connection and never answers without any time-out, so
// such a bus would keep the first window from ever appearing. This probe asks the same questions
// first (the bus's hello, whether the accessibility bus is registered, and if so whether it is
// enabled), each bounded, so the program can keep Qt away from a bus that did not answer.
//
// The thread is never waited for beyond the deadlines given, and nothing at exit waits for it: it
// shares only its own state. Its questions are bounded; opening the connection itself may not be
// (an autolaunch starts a program), which is why nobody waits for the thread.
class SessionBusProbe {
public:
    // Starts asking at once, at the address libdbus would take for the session bus.
    SessionBusProbe();
    ~SessionBusProbe();
    SessionBusProbe(const SessionBusProbe&) = delete;
    SessionBusProbe& operator=(const SessionBusProbe&) = delete;

    // True when it is safe to let a synchronous caller at the bus: the bus answered every
    // question, or there is no bus to reach (then a connection fails at once). False when the
    // bus was still silent at the deadline. A bus that has answered its hello by then is alive
    // but slow (a loaded machine): it gets until the second deadline for the rest.
    bool SafeBy(std::chrono::steady_clock::time_point deadline,
                std::chrono::steady_clock::time_point deadlineIfAlive);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace platform
