/*
 * Recolours the hover buttons' pictures in place and restores them from image lists. It also holds
 * the run's one services object, through which ShutdownWindows reaches the session service.
 */
#include "app/General.h"

#include "app/HoverImage.h"
#include "platform/SessionControl.h"
#include "toolkit/TImageList.h"

void Recolour(THoverImage* image, PixelTest test, TColor colour, TColor to) {
    if (!image)
        return;
    TBitmap* bitmap = image->Picture()->Bitmap();
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            // Only the low 24 bits are compared, so a pixel's high byte never blocks a match.
            const bool same = (TColor(bitmap->Canvas()->Pixels(x, y)) & 0xFFFFFF) == colour;
            if (same == (test == PixelTest::Is))
                bitmap->Canvas()->Pixels(x, y) = to;
        }
    }
}

void PaintImageRed(THoverImage* image) {
    Recolour(image, PixelTest::IsNot, clBlack, clRed);
}

void RestorePicture(THoverImage* image, const TImageList* list, int index) {
    if (!image || !list)
        return;
    // The picture is emptied first so the list's copy replaces the recoloured bitmap whole.
    image->Picture()->Assign(nullptr);
    list->GetBitmap(index, image->Picture()->Bitmap());
}

platform::Services& AppServices() {
    static platform::Services services;
    return services;
}

bool ShutdownWindows(std::uint32_t flags) {
    return AppServices().session->Request(flags);
}
