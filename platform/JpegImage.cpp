#include "JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "Heap.h"

namespace {

// libjpeg ends a fatal error in error_exit, which must not return: we jump back to
// the decoder's frame (no C++ object with a destructor lives between the two) and
// raise the exception there. The default would end the process.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf escape;
    int code;
};

void errorExit(j_common_ptr cinfo)
{
    auto *errors = reinterpret_cast<ErrorManager *>(cinfo->err);
    errors->code = errors->base.msg_code;
    std::longjmp(errors->escape, 1);
}

// Warnings (corrupt or truncated data) are not errors: the picture shows what was read.
void outputMessage(j_common_ptr) {}

struct Decompressor
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
};

// Reads into image; returns libjpeg's message number on failure, 0 on success.
// Kept free of C++ objects with destructors because of the long jump.
int decode(Decompressor &d, const unsigned char *data, std::size_t size, QImage &image)
{
    d.cinfo.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = errorExit;
    d.errors.base.output_message = outputMessage;
    if (setjmp(d.errors.escape))
        return d.errors.code ? d.errors.code : -1;
    jpeg_create_decompress(&d.cinfo);
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);

    d.cinfo.dct_method = JDCT_FLOAT;
    d.cinfo.do_fancy_upsampling = TRUE;
    d.cinfo.do_block_smoothing = TRUE;
    d.cinfo.scale_num = 1;
    d.cinfo.scale_denom = 1;
    d.cinfo.quantize_colors = FALSE;
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    const bool gray = d.cinfo.jpeg_color_space == JCS_GRAYSCALE;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_EXT_BGRX;

    jpeg_start_decompress(&d.cinfo);
    const std::int64_t width = d.cinfo.output_width, height = d.cinfo.output_height;
    // Qt's limit, and the heap's.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return JERR_IMAGE_TOO_BIG;
    if (std::int64_t(width) * height * 4 > HeapBlockLimit())
        return -3;
    image = QImage(int(width), int(height), gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        return -3;
    JSAMPROW rows[16];
    unsigned char *cmykRow = nullptr;
    if (cmyk) {
        cmykRow = static_cast<unsigned char *>((*d.cinfo.mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE, std::size_t(width) * 4));
    }
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        const int y = int(d.cinfo.output_scanline);
        if (cmyk) {
            rows[0] = cmykRow;
            jpeg_read_scanlines(&d.cinfo, rows, 1);
            // Adobe writes CMYK inverted; this is the usual conversion of such files.
            QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (std::int64_t x = 0; x < width; ++x) {
                const unsigned char *p = cmykRow + 4 * x;
                const int k = p[3];
                out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            }
            continue;
        }
        const int count = std::min<int>(int(d.cinfo.output_height) - y, int(std::size(rows)));
        for (int i = 0; i < count; ++i)
            rows[i] = image.scanLine(y + i);
        jpeg_read_scanlines(&d.cinfo, rows, JDIMENSION(count));
    }
    jpeg_finish_decompress(&d.cinfo);
    return 0;
}

} // namespace

QImage DecodeJpeg(const unsigned char *data, std::size_t size)
{
    Decompressor d;
    QImage image;
    const int code = decode(d, data, size, image);
    if (code == -3)
        throw EOutOfMemory(QStringLiteral("Out of memory"));
    if (code != 0)
        throw EJPEG(QStringLiteral("JPEG error #%1").arg(code > 0 ? code : 0));
    return image;
}

void TJPEGImage::LoadFromData(const QByteArray &data)
{
    SetDecoded(DecodeJpeg(reinterpret_cast<const unsigned char *>(data.constData()), std::size_t(data.size())));
}
