#pragma once

// The look of the program's windows: the colour words and the faces its layouts use, named once.

#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

namespace look {

constexpr TColor TextGrey = 6447714;     // (98, 98, 98): window titles and the maker's link
constexpr TColor LinkRed = 131579;       // (251, 1, 2): the maker's link under the pointer
constexpr TColor ClockCyan = 16777049;   // the clock line
constexpr TColor SummaryCyan = 16777079; // the actions summary line
constexpr TColor FaceGrey = clBtnFace;   // (173, 173, 173): the dialogs' face

inline QFont Courier(int pixelHeight, bool bold = false) {
    return MakeFont(QStringLiteral("Courier New"), pixelHeight, bold);
}
inline QFont Verdana(int pixelHeight, bool bold = false) {
    return MakeFont(QStringLiteral("Verdana"), pixelHeight, bold);
}
inline QFont Consolas(int pixelHeight) {
    return MakeFont(QStringLiteral("Consolas"), pixelHeight);
}
inline QFont SansSerif(int pixelHeight) {
    return MakeFont(QStringLiteral("MS Sans Serif"), pixelHeight);
}

} // namespace look
