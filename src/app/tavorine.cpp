#include "app/General.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "art/Art.h"
#include "platform/Services.h"
#include "platform/SoundLoader.h"
#include "toolkit/Application.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int, char** argv) {
    // Dates, times and text in the user's own conventions.
    std::setlocale(LC_ALL, "");
    Application->Initialize(argv[0]);
    // The icon's images as drawn, rather than read back from the .ico: no image plugin to load.
    Application->SetIcon(
        {art::iconImage(16), art::iconImage(24), art::iconImage(32), art::iconImage(48)});
    // Built once for the run; none of them starts anything before it is used.
    const platform::LinuxServices services;
    AppServices() = services.Get();
    Application->CreateForm(Form1);
#ifndef TAVORINE_MAIN_WINDOW_ALONE // the benchmarks' build that weighs the other windows
    Application->CreateForm(frmActions);
    Application->CreateForm(frmSetTime);
    Application->CreateForm(frmMsg);
#endif
    const int status = Application->Run();
    // A thread of the sound stack still at work (a module that never finished loading, an audio
    // server that stopped answering) would hold exit() for good: it waits for the dynamic
    // loader's lock and runs the sound libraries' clean-up under that thread.
    if (platform::SoundLoader::ThreadsLeftBehind()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
