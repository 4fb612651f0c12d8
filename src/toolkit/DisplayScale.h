#pragma once

#include <QByteArray>
#include <optional>

// The layout is drawn in 96-dpi pixels. On a high-resolution desktop each of them becomes N x N
// screen pixels, N a whole number, so the pixel-art pictures stay crisp and the rounded shape,
// hit-testing and moves stay on whole pixels. A fractional factor would smear every picture.
namespace toolkit {

// What the desktop says about its scale, as Qt itself would read it.
struct ScaleSources {
    std::optional<QByteArray> scaleFactor;   // QT_SCALE_FACTOR: one factor for everything
    std::optional<QByteArray> screenFactors; // QT_SCREEN_SCALE_FACTORS: "2;1" or "DP-1=2;..."
    std::optional<QByteArray> enableHighDpi; // QT_ENABLE_HIGHDPI_SCALING: "0" ignores the dpi
    std::optional<QByteArray> xResources;    // the X server's RESOURCE_MANAGER text (Xft.dpi)
};

// The desktop's scale (QT_SCALE_FACTOR times the screen's factor, which comes from
// QT_SCREEN_SCALE_FACTORS or else Xft.dpi / 96) rounded down to a whole number, from 1 to 8.
// Values that do not parse count as absent. Only the first screen's factor is used: the program
// opens its windows on the primary screen.
int WholeScaleFactor(const ScaleSources& sources);

// Works out the factor from this process's environment and, on X11, the X server's resources,
// and hands Qt that factor only. Call before the Qt application is made.
void ApplyWholeScale();

} // namespace toolkit
