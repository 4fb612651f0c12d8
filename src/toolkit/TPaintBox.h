#pragma once

#include "toolkit/Colors.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TGraphicControl.h"

#include <QImage>

// A drawing surface that keeps what was drawn on it: drawing goes into the box's own image and
// repaints only the box. It paints opaquely, so its repaint never repaints what lies beneath
// (the window's paint handler draws here; a box that repainted the window would loop). Drawing
// that leaves the pixels as they were on screen (the same digits drawn again each second, a
// colon first and the digit over it) repaints nothing, so an idle display sends the X server
// nothing.
class TPaintBox : public TGraphicControl {
    Q_OBJECT
public:
    TPaintBox(QWidget* parent, const QString& name);

    TCanvas* Canvas() { return &m_canvas; }
    void SetColor(TColor c);
    // What the box shows, in words, for screen readers; drawing does not change it.
    QString AccessibleText() const { return m_accessibleText; }
    void SetAccessibleText(const QString& text);
    // What the box's content is doing, in words ("counting down"); screen readers hear each
    // change.
    QString AccessibleDescription() const { return m_accessibleDescription; }
    void SetAccessibleDescription(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed();
    void repaintIfChanged();

    QImage m_image;
    QImage m_shown; // what the last paint showed (shares m_image's pixels until the next draw)
    bool m_checkPending = false;
    TCanvas m_canvas;
    TColor m_color = clBlack;
    QString m_accessibleText;
    QString m_accessibleDescription;
};
