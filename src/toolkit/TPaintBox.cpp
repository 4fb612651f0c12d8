#include "toolkit/TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent, const QString& name)
    : TGraphicControl(parent, name)
    , m_canvas(&m_image, [this] { changed(); }) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::changed() {
    // Looked at once the drawing of this pass of the event loop is done.
    if (m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &TPaintBox::repaintIfChanged, Qt::QueuedConnection);
}

void TPaintBox::repaintIfChanged() {
    m_checkPending = false;
    if (m_image == m_shown) {
        m_shown = m_image; // share the pixels again rather than keep two copies
        return;
    }
    update();
}

void TPaintBox::SetColor(TColor c) {
    m_color = c & 0xFFFFFF;
    m_image.fill(Rgb32FromColor(m_color));
    update();
}

void TPaintBox::resizeEvent(QResizeEvent*) {
    if (m_image.size() == size())
        return;
    QImage next(size(), QImage::Format_RGB32);
    next.fill(Rgb32FromColor(m_color));
    if (!m_image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = next;
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.drawImage(event->rect(), m_image, event->rect());
    if (event->rect().contains(rect()))
        m_shown = m_image;
}
