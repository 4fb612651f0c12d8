#pragma once
// The program as the in-process benchmarks drive it: set up as it sets itself up, on Qt's
// offscreen platform, with its Linux services, the main window shown and the actions dialog and
// the message window made. The services returned must live until Application->Run() returns.
#include "app/General.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "platform/Services.h"
#include "toolkit/Application.h"

#include <QByteArray>
#include <memory>

namespace bench {

[[nodiscard]] inline std::unique_ptr<platform::LinuxServices> startOffscreen(const char* argv0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize(argv0);
    auto services = std::make_unique<platform::LinuxServices>();
    AppServices() = services->Get();
    Application->CreateForm(Form1);
    Application->CreateForm(frmActions);
    Application->CreateForm(frmMsg);
    Form1->Show();
    return services;
}

} // namespace bench
