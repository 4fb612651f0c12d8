#pragma once
// The program as the in-process benchmarks drive it: set up as it sets itself up, on Qt's
// offscreen platform, with the main window shown and the actions dialog and the message window
// made.
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit4.h"
#include "toolkit/Application.h"

#include <QByteArray>

namespace bench {

inline void startOffscreen(const char* argv0) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize(argv0);
    Application->CreateForm(Form1);
    Application->CreateForm(frmActions);
    Application->CreateForm(frmMsg);
    Form1->Show();
}

} // namespace bench
