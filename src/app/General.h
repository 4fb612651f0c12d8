#pragma once

#include "platform/Services.h"
#include "toolkit/Colors.h"

#include <cstdint>

class THoverImage;
class TImageList;

// Routines shared by the program's windows.

// Which pixels a recolouring changes: those of exactly `colour`, or all the others.
enum class PixelTest { Is, IsNot };

// The one recolouring pass of the hover feedback: every pixel of the button's picture whose
// 24-bit colour passes the test becomes `to`, in place. No picture at all is no fault.
void Recolour(THoverImage* image, PixelTest test, TColor colour, TColor to);

// Turns every pixel of the button's picture that is not pure black into pure red. Black stays,
// so the background and the black details inside a glyph stay transparent.
void PaintImageRed(THoverImage* image);

// Gives the button its normal picture back: emptied, then a fresh copy of image `index` of
// `list` at the list's size, whatever the recolouring had done to it.
void RestorePicture(THoverImage* image, const TImageList* list, int index);

// The program's operating-system services, the one object of the run that every window and
// routine reaches them through: main fills it with the Linux ones before it makes the windows;
// tests fill it with fakes for as long as a scoped guard lives. Empty until then.
platform::Services& AppServices();

// Asks the system to power off (12), restart (6) or log off (4), every request forced, through
// the program's session service; true when the request was sent. Whether the system then
// accepts it is only logged.
bool ShutdownWindows(std::uint32_t flags);
