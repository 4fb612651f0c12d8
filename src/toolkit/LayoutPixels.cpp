#include "toolkit/LayoutPixels.h"

#include "toolkit/TForm.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <utility>

namespace toolkit {
namespace {

// Sees every paint event of the application. A component of the program's windows paints the
// region asked for into a picture in layout pixels, which is then drawn N-fold on the device.
class LayoutPixelPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The paint event that render() below sends goes through as it is.
        if (widget == m_rendering || widget->devicePixelRatioF() <= 1.0 ||
            !qobject_cast<TForm*>(widget->window()))
            return false;

        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        const QRect box = region.boundingRect();
        QImage layout(box.size(), QImage::Format_ARGB32_Premultiplied);
        layout.fill(Qt::transparent);
        // Begun before render(), which ends the widget's redirection to the window's buffer.
        QPainter device(widget);
        // render() paints the widget as a paint event of its own; this one has done its part.
        widget->setAttribute(Qt::WA_WState_InPaintEvent, false);
        QWidget* const outer = std::exchange(m_rendering, widget);
        // The component alone: its children get paint events of their own, and what lies
        // beneath it is on the device already.
        widget->render(&layout, QPoint(), region, {});
        m_rendering = outer;
        device.drawImage(box, layout);
        return true;
    }

private:
    QWidget* m_rendering = nullptr;
};

} // namespace

void PaintInLayoutPixels() {
    if (qApp->devicePixelRatio() <= 1.0)
        return;
    qApp->installEventFilter(new LayoutPixelPainter(qApp));
}

} // namespace toolkit
