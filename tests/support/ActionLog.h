#pragma once

// The action runner's steps in the one log of FakeServices, in the order they happen: what the
// services were asked, "message <text>" when the message window shows, and "loop restart" when
// the main window's tick source is on again after the expiry switched it off.

#include "app/Unit1.h"
#include "app/Unit4.h"
#include "platform/SessionControl.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include "support/Expiry.h"
#include "support/FakeServices.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <utility>

namespace testsupport {

// The restart sends no event of its own, so it is looked for before every other entry and once
// more when the run is over: it lands in the log between the steps it came between. Only the
// run asks the services or shows the message window, so the tick source, off from the run's
// first step, is first seen on again once the loop has restarted.
class ActionLog : private platform::Shell,
                  private platform::SoundPlayer,
                  private platform::Session {
public:
    ActionLog(FakeServices& services, TForm1* form, TfrmMsg* message)
        : m_services(services)
        , m_form(form)
        , m_message(message)
        , m_shown([this] {
            lookForTheRestart();
            m_services.log.push_back("message " + m_message->RichEdit1->Text().toStdString());
        }) {
        m_message->installEventFilter(&m_shown);
    }
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;

    // Runs a countdown of `seconds` to its expiry, and gives the log of everything it did.
    const Log& expire(int seconds) {
        m_services.log.clear();
        m_restarted = false;
        expireCountdown(m_form, seconds);
        lookForTheRestart();
        return m_services.log;
    }

private:
    // Hears a window's show event at the moment it is sent.
    class ShowWatch : public QObject {
    public:
        explicit ShowWatch(std::function<void()> shown)
            : m_shownNow(std::move(shown)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show)
                m_shownNow();
            return false;
        }

    private:
        std::function<void()> m_shownNow;
    };

    void lookForTheRestart() {
        if (!m_restarted && m_form->Timer1->Enabled()) {
            m_restarted = true;
            m_services.log.push_back("loop restart");
        }
    }

    bool Open(const QString& what) override {
        lookForTheRestart();
        return m_services.shell.Open(what);
    }
    void PlayBuiltIn() override {
        lookForTheRestart();
        m_services.sound.PlayBuiltIn();
    }
    void PlayNamed(const QString& name) override {
        lookForTheRestart();
        m_services.sound.PlayNamed(name);
    }
    bool Request(std::uint32_t flags) override {
        lookForTheRestart();
        return m_services.session.Request(flags);
    }

    FakeServices& m_services;
    TForm1* m_form;
    TfrmMsg* m_message;
    bool m_restarted = false;
    ShowWatch m_shown;
    // Last, so that the fakes of `services` are back before the rest goes.
    ScopedServices m_scope{[this](platform::Services& s) {
        s.shell = this;
        s.sound = this;
        s.session = this;
    }};
};

} // namespace testsupport
