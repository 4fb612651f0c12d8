#include "toolkit/TPicture.h"

#include "toolkit/Jpeg.h"

#include <utility>

TPicture::TPicture() {
    m_bitmap.OnChange = [this] {
        if (OnChange)
            OnChange();
    };
}

TBitmap& TPicture::decoded() const {
    if (!m_jpeg.isNull()) {
        // Quietly: the picture was announced as changed when the data came.
        const QByteArray jpeg = std::exchange(m_jpeg, QByteArray());
        auto onChange = std::exchange(m_bitmap.OnChange, nullptr);
        m_bitmap.SetImage(DecodeJpeg(jpeg));
        m_bitmap.OnChange = std::move(onChange);
    }
    return m_bitmap;
}

void TPicture::Assign(const TPicture* other) {
    m_jpeg = QByteArray();
    m_bitmap.Assign(other ? other->Bitmap() : nullptr);
}

void TPicture::SetImage(const QImage& image) {
    m_jpeg = QByteArray();
    m_bitmap.SetImage(image);
}

void TPicture::LoadJpeg(const QByteArray& data) {
    // Empty data leaves the picture empty at once, as data that does not decode does later.
    m_jpeg = data.isEmpty() ? QByteArray() : data;
    m_bitmap.SetImage(QImage()); // tells OnChange
}
