#pragma once

#include "toolkit/TBitmap.h"

#include <QByteArray>
#include <QImage>
#include <functional>

// What a picture control shows: always held as a bitmap, so its pixels can be recoloured in
// place. JPEG data is decoded into that bitmap when the bitmap is first asked for (usually the
// first paint), so the backgrounds of windows not yet shown take no memory.
class TPicture {
public:
    TPicture();

    TBitmap* Bitmap() { return &decoded(); }
    const TBitmap* Bitmap() const { return &decoded(); }
    int Width() const { return decoded().Width(); }
    int Height() const { return decoded().Height(); }

    // Another picture's contents; nullptr empties this one.
    void Assign(const TPicture* other);
    void SetImage(const QImage& image);
    // Baseline JPEG data (kept, not copied, when it is raw data); data that does not decode
    // leaves the picture empty.
    void LoadJpeg(const QByteArray& data);

    std::function<void()> OnChange;

private:
    TBitmap& decoded() const;

    mutable TBitmap m_bitmap;
    mutable QByteArray m_jpeg; // not yet decoded
};
