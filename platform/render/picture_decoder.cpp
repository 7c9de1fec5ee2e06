/*
 * Chooses a decoder by the leading bytes and returns a cairo image surface, or null when the data
 * is of neither kind or cannot be decoded. Both paths limit the picture's size before its pixels
 * are allocated.
 */
#include "platform/render/picture_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/render/bmp_decoder.h"

namespace render {
namespace {

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool LooksLikePng(std::span<const std::uint8_t> data) {
    return data.size() >= sizeof PngSignature && std::equal(std::begin(PngSignature), std::end(PngSignature), data.begin());
}

// PNG stores its numbers with the highest byte first, unlike bitmaps.
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> d, std::size_t at) {
    return (static_cast<std::uint32_t>(d[at]) << 24) | (static_cast<std::uint32_t>(d[at + 1]) << 16) |
           (static_cast<std::uint32_t>(d[at + 2]) << 8) | d[at + 3];
}

// The PNG reader allocates the whole image as soon as it has read the
// header, so the size the header claims is checked against the same limits
// as bitmaps before the reader is started.
bool PngSizeAcceptable(std::span<const std::uint8_t> data) {
    // Signature, chunk length, "IHDR", width, height.
    if (data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return false;
    const std::int64_t width = ReadBigEndian32(data, 16);
    const std::int64_t height = ReadBigEndian32(data, 20);
    // The sides are tested first, so the 64-bit product stays small.
    return width > 0 && height > 0 && width <= MaxBitmapSide && height <= MaxBitmapSide &&
           width * height <= MaxBitmapPixels;
}

struct TMemoryReader {
    std::span<const std::uint8_t> Rest;
};

// cairo calls this repeatedly, and Rest shrinks by what was handed out. A request beyond the end
// is an error, not a short read.
cairo_status_t ReadFromMemory(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<TMemoryReader*>(closure);
    if (length > reader->Rest.size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->Rest.data(), length);
    reader->Rest = reader->Rest.subspan(length);
    return CAIRO_STATUS_SUCCESS;
}

TSurfacePtr DecodePng(std::span<const std::uint8_t> data) {
    if (!PngSizeAcceptable(data)) return nullptr;
    TMemoryReader reader{data};
    TSurfacePtr surface(cairo_image_surface_create_from_png_stream(ReadFromMemory, &reader));
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

// cairo keeps colour premultiplied by alpha.
std::uint32_t Premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    // Rounds to the nearest: channel 200 at alpha 128 gives (200 * 128 + 127) / 255 = 100.
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

TSurfacePtr DecodeBmpPicture(std::span<const std::uint8_t> data) {
    TBitmap bitmap;
    try {
        bitmap = DecodeBmp(data);
    } catch (const BmpError&) {
        return nullptr;
    }
    TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.Width, bitmap.Height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Direct access to the pixels needs a flush before it and a dirty mark after it, or cairo may
    // work from stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < bitmap.Height; ++y) {
        // The stride counts bytes and may exceed four per pixel, so each row start is computed
        // from it. ARGB32 pixels are whole 32-bit values in the machine's own byte order.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < bitmap.Width; ++x) row[x] = Premultiplied(bitmap.At(x, y));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace

// Empty data matches neither signature and gives null.
TSurfacePtr DecodePicture(std::span<const std::uint8_t> data) {
    if (LooksLikePng(data)) return DecodePng(data);
    if (LooksLikeBmp(data)) return DecodeBmpPicture(data);
    return nullptr;
}

} // namespace render
