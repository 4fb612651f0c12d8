#include "platform/SessionBusProbe.h"

#include "platform/Logging.h"

#include <condition_variable>
#include <cstdlib>
#include <dbus/dbus.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The thread's own bound on the whole exchange; callers usually wait far less.
constexpr auto Patience = std::chrono::seconds(5);

enum class Outcome { Asking, Safe, Silent };

// The address libdbus itself would take: the environment's, else the user's bus socket, else
// autolaunch.
std::string sessionAddress() {
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env)
        return env;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string path = std::string(runtime) + "/bus";
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid()) {
            char* escaped = dbus_address_escape_value(path.c_str());
            if (escaped) {
                std::string address = std::string("unix:path=") + escaped;
                dbus_free(escaped);
                return address;
            }
        }
    }
    return "autolaunch:";
}

// Sends `call` (taking it) and runs the connection until the reply comes, the connection
// closes or the deadline passes; the reply, or null for the last two.
DBusMessage* ask(DBusConnection* bus, DBusMessage* call, Clock::time_point deadline) {
    if (!call)
        return nullptr;
    DBusPendingCall* pending = nullptr;
    const bool sent =
        dbus_connection_send_with_reply(bus, call, &pending, DBUS_TIMEOUT_INFINITE) && pending;
    dbus_message_unref(call);
    if (!sent)
        return nullptr;
    while (!dbus_pending_call_get_completed(pending)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !dbus_connection_read_write_dispatch(bus, int(left)))
            break;
    }
    DBusMessage* reply = nullptr;
    if (dbus_pending_call_get_completed(pending))
        reply = dbus_pending_call_steal_reply(pending);
    else
        dbus_pending_call_cancel(pending);
    dbus_pending_call_unref(pending);
    return reply;
}

DBusMessage* busCall(const char* method) {
    return dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                        method);
}

// Qt's bridge asks, in this order and each synchronously: the bus's hello, whether the
// accessibility bus's launcher is registered, and if it is, whether accessibility is enabled.
Outcome questions(DBusConnection* bus, Clock::time_point deadline, std::string& note,
                  const std::function<void()>& hello) {
    // An error is an answer too; only silence, or a bus that closes on us, counts.
    const auto heard = [&](DBusMessage* reply, const char* what) {
        if (reply) {
            dbus_message_unref(reply);
            return true;
        }
        note = what;
        return false;
    };
    if (!heard(ask(bus, busCall("Hello"), deadline), "no answer to hello"))
        return dbus_connection_get_is_connected(bus) ? Outcome::Silent : Outcome::Safe;
    hello();

    DBusMessage* question = busCall("NameHasOwner");
    const char* launcher = "org.a11y.Bus";
    if (question)
        dbus_message_append_args(question, DBUS_TYPE_STRING, &launcher, DBUS_TYPE_INVALID);
    DBusMessage* reply = ask(bus, question, deadline);
    if (!reply) {
        note = "no answer about the accessibility bus";
        return Outcome::Silent;
    }
    dbus_bool_t owned = false;
    dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
    if (!owned)
        return Outcome::Safe;

    DBusMessage* get =
        dbus_message_new_method_call(launcher, "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "Get");
    const char* interface = "org.a11y.Status";
    const char* property = "IsEnabled";
    if (get)
        dbus_message_append_args(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                                 DBUS_TYPE_INVALID);
    return heard(ask(bus, get, deadline), "no answer from the accessibility bus's launcher")
               ? Outcome::Safe
               : Outcome::Silent;
}

Outcome probe(const std::string& address, std::string& note, const std::function<void()>& hello) {
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    if (!bus) {
        // Nothing to wait for: Qt's own connection fails as fast.
        note = std::string("no session bus: ") + (error.message ? error.message : "");
        dbus_error_free(&error);
        return Outcome::Safe;
    }
    dbus_connection_set_exit_on_disconnect(bus, false);
    const Outcome outcome = questions(bus, Clock::now() + Patience, note, hello);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return outcome;
}

} // namespace

struct SessionBusProbe::State {
    std::mutex mutex;
    std::condition_variable done;
    Outcome outcome = Outcome::Asking;
    // The bus has answered its hello: it lives, even if it is slow with the rest.
    bool heardHello = false;
    // Why it is not simply an answer; logged by the caller, never from the thread, which may
    // still run while the process ends.
    std::string note;
};

SessionBusProbe::SessionBusProbe()
    : m_state(std::make_shared<State>()) {
    try {
        std::thread([state = m_state, address = sessionAddress()] {
            std::string note;
            const Outcome outcome = probe(address, note, [&state] {
                const std::lock_guard lock(state->mutex);
                state->heardHello = true;
            });
            {
                const std::lock_guard lock(state->mutex);
                state->outcome = outcome;
                state->note = std::move(note);
            }
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        m_state->outcome = Outcome::Silent;
        m_state->note = std::string("no thread to ask on: ") + e.what();
    }
}

SessionBusProbe::~SessionBusProbe() = default;

bool SessionBusProbe::SafeBy(Clock::time_point deadline, Clock::time_point deadlineIfAlive) {
    std::unique_lock lock(m_state->mutex);
    const auto answered = [this] {
        return m_state->outcome != Outcome::Asking;
    };
    if (!m_state->done.wait_until(lock, deadline, answered) && m_state->heardHello)
        m_state->done.wait_until(lock, deadlineIfAlive, answered);
    if (m_state->outcome == Outcome::Asking) {
        qCWarning(lcPlatform) << "the session bus did not answer in time";
        return false;
    }
    if (!m_state->note.empty())
        qCInfo(lcPlatform) << "session bus:" << m_state->note.c_str();
    return m_state->outcome == Outcome::Safe;
}

} // namespace platform
