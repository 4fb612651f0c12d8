#include "toolkit/TPaintBox.h"

#include "toolkit/Accessible.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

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
    if (m_shown.size() != m_image.size() || m_shown.format() != m_image.format()) {
        update();
        return;
    }
    // Only the rectangle around what changed goes to the screen: one digit of the clock rather
    // than the whole box.
    QRect changed;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* now = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        const auto* was = reinterpret_cast<const QRgb*>(m_shown.constScanLine(y));
        if (now == was || std::memcmp(now, was, std::size_t(m_image.width()) * 4) == 0)
            continue;
        int left = 0;
        int right = m_image.width() - 1;
        while (now[left] == was[left])
            ++left;
        while (now[right] == was[right])
            --right;
        changed |= QRect(left, y, right - left + 1, 1);
    }
    if (changed.isEmpty())
        m_shown = m_image; // share the pixels again rather than keep two copies
    else
        update(changed);
}

void TPaintBox::SetColor(TColor c) {
    m_color = c & 0xFFFFFF;
    m_image.fill(Rgb32FromColor(m_color));
    update();
}

void TPaintBox::SetAccessibleText(const QString& text) {
    if (text == m_accessibleText)
        return;
    m_accessibleText = text;
    NotifyAccessible(this, QAccessible::NameChanged);
}

void TPaintBox::SetAccessibleDescription(const QString& text) {
    if (text == m_accessibleDescription)
        return;
    m_accessibleDescription = text;
    NotifyAccessible(this, QAccessible::DescriptionChanged);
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
    if (m_shown.isNull() || event->rect().contains(rect())) {
        m_shown = m_image;
    } else {
        // What was just painted is now shown; the rest of the box shows what it showed before.
        QPainter shown(&m_shown);
        shown.drawImage(event->rect(), m_image, event->rect());
    }
}
