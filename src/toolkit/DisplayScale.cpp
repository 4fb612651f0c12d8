#include "toolkit/DisplayScale.h"

#include "toolkit/DisplayPlatform.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace toolkit {
namespace {

constexpr int MaxFactor = 8;
constexpr double BaseDpi = 96.0;

std::optional<double> positive(const QByteArray& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// The first screen's entry: either a bare factor or "name=factor".
std::optional<double> firstScreenFactor(const QByteArray& spec) {
    for (const QByteArray& entry : spec.split(';')) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype eq = entry.indexOf('=');
        return positive(eq < 0 ? entry : entry.mid(eq + 1));
    }
    return std::nullopt;
}

// "Xft.dpi:\t192" among the resource lines; Qt reads it as a whole number.
std::optional<double> xftDpiFactor(const QByteArray& resources) {
    for (const QByteArray& line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "Xft.dpi")
            continue;
        bool ok = false;
        const int dpi = line.mid(colon + 1).trimmed().toInt(&ok);
        if (ok && dpi > 0)
            return dpi / BaseDpi;
    }
    return std::nullopt;
}

std::optional<QByteArray> env(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

// The RESOURCE_MANAGER property of the display's default screen, as xrdb loads it.
QByteArray xResources(xcb_connection_t* c, int screenNumber) {
    xcb_window_t root = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; --screenNumber) {
        if (screenNumber == 0) {
            root = it.data->root;
            break;
        }
        xcb_screen_next(&it);
    }
    QByteArray text;
    constexpr uint32_t Chunk = 16384; // in 32-bit units
    for (uint32_t offset = 0; root;) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, offset, Chunk),
            nullptr);
        if (!reply)
            break;
        const int length = xcb_get_property_value_length(reply);
        text.append(static_cast<const char*>(xcb_get_property_value(reply)), length);
        const bool more = reply->bytes_after > 0 && length > 0;
        free(reply);
        if (!more)
            break;
        offset += Chunk;
    }
    return text;
}

} // namespace

int WholeScaleFactor(const ScaleSources& sources) {
    double factor = 1.0;
    if (sources.scaleFactor)
        factor *= positive(*sources.scaleFactor).value_or(1.0);
    std::optional<double> screen;
    if (sources.screenFactors)
        screen = firstScreenFactor(*sources.screenFactors);
    const bool dpiScaling = !sources.enableHighDpi || sources.enableHighDpi->trimmed() != "0";
    if (!screen && dpiScaling && sources.xResources)
        screen = xftDpiFactor(*sources.xResources);
    factor *= screen.value_or(1.0);
    // A product of decimal fractions can land a hair under a whole number; it is that number.
    const double whole = std::floor(std::min(factor, double(MaxFactor)) + 1e-9);
    return std::max(1, int(whole));
}

void ApplyWholeScale() {
    ScaleSources sources{env("QT_SCALE_FACTOR"), env("QT_SCREEN_SCALE_FACTORS"),
                         env("QT_ENABLE_HIGHDPI_SCALING"), std::nullopt};
    // Read through the connection that found the display: no second connection at start.
    int screen = 0;
    if (xcb_connection_t* c = display::XConnection(&screen))
        sources.xResources = xResources(c, screen);
    const int factor = WholeScaleFactor(sources);

    // Qt gets the whole factor and nothing it could turn into a fraction: no scaling of its own
    // from the screen's dpi, no per-screen factors.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    if (factor > 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
    else
        qunsetenv("QT_SCALE_FACTOR");
    // Fonts given in points (Qt's own dialogs) follow the same 96-dpi layout; without this Qt
    // would size them by Xft.dpi and then scale them once more.
    qputenv("QT_FONT_DPI", "96");
}

} // namespace toolkit
