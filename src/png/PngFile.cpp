/*
 * Encodes a pixel image as an 8-bit RGB PNG with libpng, collecting the output in a memory vector
 * through a custom write callback. WritePng encodes first and then writes the bytes with an atomic
 * file write.
 */
#include "PngFile.h"

#include <png.h>

#include <csetjmp>

#include "util/FileSystem.h"

namespace {
// libpng calls this for every chunk of output; the I/O pointer is the vector that png_set_write_fn
// registered.
void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}
}  // namespace

bool EncodePng(const preview::CPixelImage& img, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        error = "libpng";
        return false;
    }
    // Errors inside libpng jump back here; the structs are freed and any partial output is
    // dropped, so out is empty on failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        error = "libpng";
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(img.Width()), static_cast<png_uint_32>(img.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are taken as packed RGB at 3 bytes per pixel with no padding: a width of 320 gives a
    // step of 960 bytes.
    const uint8_t* row = img.Bytes().data();
    for (int y = 0; y < img.Height(); ++y, row += static_cast<size_t>(img.Width()) * 3)
        png_write_row(png, const_cast<png_bytep>(row));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePng(const preview::CPixelImage& img, const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    // The file is touched only once encoding has succeeded, so a failed encode leaves any existing
    // file unchanged.
    return EncodePng(img, bytes, error) && fsx::WriteFileAtomic(path, bytes.data(), bytes.size(), &error);
}
