#include "toolkit/Application.h"

#include "platform/SessionBusProbe.h"
#include "platform/StartEnvironment.h"
#include "toolkit/AccessibilityBridge.h"
#include "toolkit/DisplayPlatform.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/Fonts.h"
#include "toolkit/LayoutPixels.h"
#include "toolkit/TForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QSessionManager>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {
TApplication instance;
} // namespace

TApplication* Application = &instance;

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Forms made by CreateForm go before the Qt application does; once Qt is gone, they are left
    // to the end of the process.
    if (QCoreApplication::instance()) {
        for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
            delete it->data();
    }
    m_owned.clear();
    m_app.reset();
}

void TApplication::Initialize(const char* argv0) {
    platform::SaveStartEnvironment();
    if (QCoreApplication::instance())
        return;
    // Asked first, so that the answer is usually in before Qt is up.
    const auto asked = std::chrono::steady_clock::now();
    platform::SessionBusProbe sessionBus;
    if (!display::SelectPlatform())
        std::exit(1);
    toolkit::ApplyWholeScale();
    // With shared-memory images every repaint waits for the X server's completion event, three
    // wake-ups a second for a clock line that changes once a second. The windows are small
    // enough to be sent plainly.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    // Only the program's name goes to Qt: none of Qt's own options can change the program.
    static char name[256];
    std::strncpy(name, argv0 && *argv0 ? argv0 : "tavorine", sizeof name - 1);
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    m_app = std::make_unique<QApplication>(argc, argv);
    display::EndWithDisplay();
    QApplication::setApplicationName(QStringLiteral("Tavorine"));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.tavorine.Tavorine"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The program keeps no state, so a session has nothing to restart it with.
    QObject::connect(m_app.get(), &QGuiApplication::commitDataRequest,
                     [](QSessionManager& m) { m.setRestartHint(QSessionManager::RestartNever); });
    QObject::connect(m_app.get(), &QGuiApplication::saveStateRequest,
                     [](QSessionManager& m) { m.setRestartHint(QSessionManager::RestartNever); });
    // Our own look, whatever the desktop theme says.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    // The windows' font for Qt's own text too (the file dialog, the empty text documents made at
    // start), rather than a desktop default that nothing else shows and that would be loaded just
    // for them.
    QApplication::setFont(WindowFont());
    toolkit::PaintInLayoutPixels();
    // A bus that answers does so in milliseconds; one that has said hello but is slow with the
    // rest (a loaded machine) gets a little longer. The first window still comes within a second
    // of the start when it does not answer at all.
    StartAccessibilityBridge(sessionBus.SafeBy(asked + std::chrono::milliseconds(400),
                                               asked + std::chrono::milliseconds(900)));
}

void TApplication::SetIcon(const QList<QImage>& images) {
    QIcon icon;
    for (const QImage& image : images) {
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::adopt(TForm* form) {
    m_owned.append(form);
    if (!m_mainForm)
        m_mainForm = form;
    form->PolishWhenShown();
    form->DoCreate();
}

void TApplication::registerForm(TForm* form) {
    m_forms.append(form);
}

void TApplication::unregisterForm(TForm* form) {
    m_forms.removeAll(form);
    m_owned.removeAll(form);
    m_iconified.removeAll(form);
    m_forms.removeAll(nullptr);
}

QList<TForm*> TApplication::Forms() const {
    QList<TForm*> out;
    for (const auto& f : m_forms) {
        if (f)
            out.append(f.data());
    }
    return out;
}

int TApplication::Run() {
    if (m_mainForm && !m_terminated)
        m_mainForm->Show();
    if (!m_terminated) {
        QEventLoop loop;
        m_runLoop = &loop;
        loop.exec();
        m_runLoop = nullptr;
    }
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete it->data();
    m_owned.clear();
    // Qt goes while main is still running: its own clean-up needs a live program around it.
    m_app.reset();
    return 0;
}

void TApplication::Minimize() {
    if (m_minimized)
        return;
    m_minimized = true;
    m_iconified.clear();
    for (TForm* form : Forms()) {
        if (form->isVisible()) {
            m_iconified.append(form);
            form->showMinimized();
        }
    }
}

void TApplication::Restore() {
    if (!m_minimized)
        return;
    m_minimized = false;
    const auto forms = m_iconified;
    m_iconified.clear();
    for (const auto& form : forms) {
        if (form)
            form->showNormal();
    }
    TForm* front = m_mainForm;
    for (TForm* form : Forms()) {
        if (form->Modal() && form->isVisible())
            front = form;
    }
    if (!front || !front->isVisible())
        return;
    front->raise();
    // A window shown beside them (the message window) comes back above them, where it was, and
    // active: Qt activates a window only once it is mapped again, and the window manager raises
    // the window it activates, so only the top one may be activated.
    TForm* top = front;
    for (TForm* form : Forms()) {
        if (form != front && form != m_mainForm && form->isVisible()) {
            form->raise();
            top = form;
        }
    }
    top->activateWindow();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::HandleMessage(int maxWaitMs) {
    // The timer is what wakes the wait when no other event comes in time.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(std::max(0, maxWaitMs));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Terminate() {
    if (m_terminated)
        return;
    m_terminated = true;
    for (TForm* form : Forms()) {
        if (form->Modal())
            form->SetModalResult(2);
        form->hide();
    }
    // Only Run's own loop is told to end: quitting the application while a nested loop runs
    // would make every later nested loop return at once.
    if (m_runLoop)
        m_runLoop->exit(0);
}
