/*
 * Holds pictures of one fixed cell size in RGB32 and hands them out by index, either into a bitmap
 * or drawn on a canvas. Add brings each picture to the cell's size and format before storing it.
 * GetBitmap and Draw log a warning and do nothing for a missing target or a bad index.
 */
#include "toolkit/TImageList.h"

#include "toolkit/Logging.h"

#include <QPainter>

TImageList::TImageList(QObject* owner, const QString& name, int width, int height)
    : QObject(owner)
    , m_width(std::max(1, width))
    , m_height(std::max(1, height)) {
    setObjectName(name);
}

void TImageList::Add(const QImage& image) {
    // A picture that already fits is shared, not copied: the program's own lists wrap their
    // pixels where they are stored, and a cell is only ever read.
    if (image.size() == QSize(m_width, m_height) && image.format() == QImage::Format_RGB32) {
        m_images.push_back(image);
        return;
    }
    QImage cell(m_width, m_height, QImage::Format_RGB32);
    // Opaque black shows wherever a smaller picture leaves the cell uncovered. A larger one is cut
    // off at the cell's edges.
    cell.fill(0xFF000000u);
    if (!image.isNull()) {
        QPainter p(&cell);
        // Source mode copies the pixels instead of blending them over the black.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image.convertToFormat(QImage::Format_RGB32));
    }
    m_images.push_back(cell);
}

void TImageList::AddAll(const std::vector<QImage>& images) {
    for (const QImage& image : images)
        Add(image);
}

void TImageList::GetBitmap(int index, TBitmap* bitmap) const {
    if (!bitmap || !valid(index)) {
        qCWarning(lcToolkit) << objectName() << "has no picture" << index;
        return;
    }
    bitmap->SetImage(m_images[std::size_t(index)]);
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const {
    if (!canvas || !valid(index)) {
        qCWarning(lcToolkit) << objectName() << "has no picture" << index << "to draw";
        return;
    }
    canvas->Draw(x, y, m_images[std::size_t(index)]);
}
