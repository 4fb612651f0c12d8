#pragma once
// The program as the in-process benchmarks drive it: set up as it sets itself up, on Qt's
// offscreen platform (or the display), with its Linux services, the main window shown and the
// actions dialog and the message window made. The services returned must live until
// Application->Run() returns.
#include "app/General.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "platform/Services.h"
#include "toolkit/Application.h"

#include <QByteArray>
#include <memory>

namespace bench {

// On the display the environment names, for the benchmarks that watch the windows from another
// process.
[[nodiscard]] inline std::unique_ptr<platform::LinuxServices> startOnDisplay(const char* argv0) {
    Application->Initialize(argv0);
    auto services = std::make_unique<platform::LinuxServices>();
    AppServices() = services->Get();
    Application->CreateForm(Form1);
    Application->CreateForm(frmActions);
    Application->CreateForm(frmMsg);
    Form1->Show();
    return services;
}

[[nodiscard]] inline std::unique_ptr<platform::LinuxServices> startOffscreen(const char* argv0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return startOnDisplay(argv0);
}

} // namespace bench
