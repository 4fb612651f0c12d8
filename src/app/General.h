#pragma once

#include "platform/Services.h"

#include <cstdint>

class THoverImage;

// Routines shared by the program's windows.

// Turns every pixel of the button's picture that is not pure black into pure red. Black stays,
// so the background and the black details inside a glyph stay transparent.
void PaintImageRed(THoverImage* image);

// The program's operating-system services, one object for the run: main fills it with the Linux
// ones before it makes the windows, which keep a reference to it; tests fill it with fakes for
// as long as a scoped guard lives. Empty until then.
platform::Services& AppServices();

// Asks the system to power off (12), restart (6) or log off (4), every request forced, through
// the program's session service; true when the request was sent. Whether the system then
// accepts it is only logged.
bool ShutdownWindows(std::uint32_t flags);
