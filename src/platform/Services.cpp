/*
 * Builds the Linux services and gathers them in one Services table; four are owned here, the sound
 * loader by the Qt application object, which must already exist.
 */
#include "platform/Services.h"

#include "platform/LocaleFormats.h"
#include "platform/SessionControl.h"
#include "platform/Shell.h"
#include "platform/SoundLoader.h"
#include "platform/TickCounter.h"

#include <QCoreApplication>

namespace platform {

LinuxServices::LinuxServices()
    : m_shell(std::make_unique<DesktopShell>())
    , m_session(std::make_unique<LogindSession>())
    , m_ticks(std::make_unique<MonotonicCounter>())
    , m_locale(std::make_unique<LibcLocaleFormats>()) {
    // These pointers live only as long as this object, which cannot be copied.
    m_services = {
        .shell = m_shell.get(),
        .sound = new SoundLoader(SoundLoader::DefaultModuleDir(), QCoreApplication::instance()),
        .session = m_session.get(),
        .ticks = m_ticks.get(),
        .locale = m_locale.get(),
        .now = [] { return QDateTime::currentDateTime(); },
    };
}

LinuxServices::~LinuxServices() = default;

} // namespace platform
