#include "toolkit/Jpeg.h"

#include "toolkit/Logging.h"

#include <QtGlobal>
#include <csetjmp>
#include <cstdio>
#include <dlfcn.h>
#include <jpeglib.h>

namespace {

// The library these headers belong to: libjpeg names its shared object after its ABI version.
constexpr const char* LibraryName = "libjpeg.so." QT_STRINGIFY(JPEG_LIB_VERSION);

// libjpeg is needed only while a picture is decoded, a few times in the program's life, so it is
// loaded for each decoding and let go of after it rather than kept mapped all along.
class Library {
public:
    Library()
        : m_handle(dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle) {
            qCWarning(lcToolkit) << "cannot load" << LibraryName << ":" << dlerror();
            return;
        }
        const bool all =
            bind(std_error, "jpeg_std_error") && bind(create, "jpeg_CreateDecompress") &&
            bind(mem_src, "jpeg_mem_src") && bind(read_header, "jpeg_read_header") &&
            bind(start, "jpeg_start_decompress") && bind(read_scanlines, "jpeg_read_scanlines") &&
            bind(finish, "jpeg_finish_decompress") && bind(destroy, "jpeg_destroy_decompress");
        if (!all) {
            qCWarning(lcToolkit) << LibraryName << "lacks a function the decoder needs";
            dlclose(m_handle);
            m_handle = nullptr;
        }
    }
    ~Library() {
        if (m_handle)
            dlclose(m_handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return m_handle != nullptr; }

    decltype(&jpeg_std_error) std_error = nullptr;
    decltype(&jpeg_CreateDecompress) create = nullptr;
    decltype(&jpeg_mem_src) mem_src = nullptr;
    decltype(&jpeg_read_header) read_header = nullptr;
    decltype(&jpeg_start_decompress) start = nullptr;
    decltype(&jpeg_read_scanlines) read_scanlines = nullptr;
    decltype(&jpeg_finish_decompress) finish = nullptr;
    decltype(&jpeg_destroy_decompress) destroy = nullptr;

private:
    template <class F> bool bind(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(m_handle, name));
        return function != nullptr;
    }

    void* m_handle;
};

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr) {
}

// The largest picture we accept; the program's own are a few hundred pixels wide.
constexpr JDIMENSION MaxSide = 8192;

QImage decode(const Library& jpeg, const QByteArray& data) {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg.std_error(&err.base);
    err.base.error_exit = onError;
    err.base.output_message = onMessage;
    // Nothing below that setjmp returns to may own a resource that needs a destructor.
    QImage* result = new QImage;
    if (setjmp(err.jump)) {
        jpeg.destroy(&info);
        delete result;
        qCWarning(lcToolkit) << "a JPEG picture of" << data.size() << "bytes is damaged";
        return {};
    }
    jpeg.create(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg.mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg.read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > MaxSide ||
        info.image_height > MaxSide) {
        qCWarning(lcToolkit) << "refused a JPEG picture of" << info.image_width << "x"
                             << info.image_height << "pixels";
        jpeg.destroy(&info);
        delete result;
        return {};
    }
    // libjpeg-turbo writes Qt's RGB32 layout (B, G, R, then 0xFF in memory on little endian)
    // directly: the alpha of its BGRA output is opaque.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg.start(&info);
    *result = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->scanLine(int(info.output_scanline));
        jpeg.read_scanlines(&info, &row, 1);
    }
    jpeg.finish(&info);
    jpeg.destroy(&info);
    QImage out = std::move(*result);
    delete result;
    return out;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data) {
    if (data.isEmpty()) {
        qCWarning(lcToolkit) << "no JPEG data to decode";
        return {};
    }
    const Library jpeg;
    if (!jpeg.loaded())
        return {};
    return decode(jpeg, data);
}
