#pragma once

#include <QProcessEnvironment>

namespace platform {

// The environment the program was started with, for the programs it starts in turn. The program
// sets variables for its own Qt (scaling, display platform, shared memory); a browser or editor
// opened from it must not inherit those. Call SaveStartEnvironment before anything is set.
void SaveStartEnvironment();

// The saved copy; the environment as it is now when nothing was saved.
QProcessEnvironment StartEnvironment();

} // namespace platform
