/*
 * Turns the bytes of a bitmap file into 0xAARRGGBB pixels with the top row first. DecodeBmp works
 * in a fixed order: ReadHeader validates the header and fills a THeader, ReadPalette uses its
 * depth and offset to load the colours, and the pixel loop then reads rows that a length check has
 * already covered. The small read helpers check no bounds, so the sizes must be compared with the
 * data before they are called. A refusal leaves through Fail as a BmpError, and no partial picture
 * is returned.
 */
#include "platform/render/bmp_decoder.h"

#include <bit>
#include <string>

namespace render {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;    // OS/2 1.x BITMAPCOREHEADER
constexpr std::uint32_t InfoHeaderSize = 40;    // BITMAPINFOHEADER and its successors

constexpr std::uint32_t CompressionNone = 0;
constexpr std::uint32_t CompressionBitFields = 3;
constexpr std::uint32_t CompressionAlphaBitFields = 6;

// Little-endian: bytes 36 02 (hex) give 0x0236. The caller must know that at + 1 lies inside the
// data.
std::uint16_t ReadU16(std::span<const std::uint8_t> d, std::size_t at) {
    return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t at) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never lands
    // in the sign bit of an int.
    return static_cast<std::uint32_t>(d[at]) | (static_cast<std::uint32_t>(d[at + 1]) << 8) |
           (static_cast<std::uint32_t>(d[at + 2]) << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

[[noreturn]] void Fail(const std::string& reason) { throw BmpError("invalid bitmap: " + reason); }

// The channels must already lie in 0..255; a larger value would spill into the channel above it.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One channel of a 32-bit pixel described by a bit mask, scaled to 0..255.
class TChannel {
public:
    // Shift skips the zero bits below the mask and Max is the channel's largest value: mask 0x7C00
    // gives Shift 10 and Max 31. A zero mask is handled apart because countr_zero would return 32,
    // and shifting a 32-bit value that far is undefined.
    explicit TChannel(std::uint32_t mask)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Max(mask ? mask >> Shift : 0) {}

    bool Present() const { return Mask != 0; }

    std::uint32_t Extract(std::uint32_t pixel) const {
        // An absent channel reads as 0; without this return the division below would be by zero.
        if (!Mask) return 0;
        const std::uint64_t value = (pixel & Mask) >> Shift;
        // Adding half of Max rounds to the nearest: 16 in a 5-bit channel gives (16 * 255 + 15) /
        // 31 = 132. The sum is done in 64 bits because a wide mask times 255 does not fit in 32.
        return static_cast<std::uint32_t>((value * 255 + Max / 2) / Max);
    }

private:
    std::uint32_t Mask;
    // Must stay declared before Max, whose initialiser uses it.
    int Shift;
    std::uint64_t Max;
};

struct THeader {
    // The sizes are held in 64 bits so that the lowest 32-bit height can be negated and width
    // times rows cannot overflow.
    std::int64_t Width = 0;
    std::int64_t Height = 0;       // rows stored bottom-up when positive
    unsigned BitsPerPixel = 0;
    std::uint32_t Compression = CompressionNone;
    std::uint32_t ColoursUsed = 0;
    std::size_t PaletteEntrySize = 4;
    std::size_t PaletteOffset = 0;  // from the start of the file
    // Red, green, blue, alpha; these defaults serve 32-bit pictures that bring no masks of their
    // own.
    std::uint32_t Masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
};

THeader ReadHeader(std::span<const std::uint8_t> data) {
    // The four extra bytes are the size field of the second header, which is read next.
    if (data.size() < FileHeaderSize + 4) Fail("the data is too short for a bitmap header");
    if (data[0] != 'B' || data[1] != 'M') Fail("the data does not start with the BM signature");

    THeader h;
    const std::uint32_t dibSize = ReadU32(data, FileHeaderSize);
    if (dibSize != CoreHeaderSize && dibSize < InfoHeaderSize)
        Fail("unknown header size " + std::to_string(dibSize));
    if (dibSize > data.size() - FileHeaderSize)
        Fail("the header of " + std::to_string(dibSize) + " bytes is cut short");
    const std::size_t dib = FileHeaderSize;

    // The core header holds unsigned 16-bit sizes, so its rows are always bottom-up, and its
    // palette entries have three bytes instead of four.
    if (dibSize == CoreHeaderSize) {
        h.Width = ReadU16(data, dib + 4);
        h.Height = ReadU16(data, dib + 6);
        h.BitsPerPixel = ReadU16(data, dib + 10);
        h.PaletteEntrySize = 3;
        h.PaletteOffset = dib + dibSize;
    } else {
        h.Width = static_cast<std::int32_t>(ReadU32(data, dib + 4));
        // The cast restores the sign: 0xFFFFFF9C becomes -100, a top-down picture of 100 rows.
        h.Height = static_cast<std::int32_t>(ReadU32(data, dib + 8));
        h.BitsPerPixel = ReadU16(data, dib + 14);
        h.Compression = ReadU32(data, dib + 16);
        h.ColoursUsed = ReadU32(data, dib + 32);
        h.PaletteOffset = dib + dibSize;

        if (h.Compression == CompressionBitFields || h.Compression == CompressionAlphaBitFields) {
            if (h.BitsPerPixel != 32)
                Fail("bit-field colour masks are supported with 32 bits per pixel only, not " +
                     std::to_string(h.BitsPerPixel));
            // The masks sit in the larger headers, or right after the
            // 40-byte one: three of them, four when one is for alpha.
            std::size_t count = 3;
            if (dibSize == InfoHeaderSize) {
                count = h.Compression == CompressionAlphaBitFields ? 4 : 3;
                if (data.size() - h.PaletteOffset < 4 * count) Fail("the colour masks are cut short");
                h.PaletteOffset += 4 * count;
            } else if (dibSize >= InfoHeaderSize + 16) {
                count = 4;
            } else if (dibSize < InfoHeaderSize + 12) {
                Fail("the header of " + std::to_string(dibSize) + " bytes has no room for the colour masks");
            }
            // The default alpha mask is cleared first, so a header with only three masks yields a
            // picture without an alpha channel.
            h.Masks[3] = 0;
            // One loop serves both layouts, since masks inside a larger header start at the same
            // offset, 40, as those that follow the short one.
            for (std::size_t i = 0; i < count; ++i) h.Masks[i] = ReadU32(data, dib + InfoHeaderSize + 4 * i);
        } else if (h.Compression != CompressionNone) {
            Fail("compressed bitmaps (method " + std::to_string(h.Compression) + ") are not supported");
        }
    }

    // Later code relies on this list: depths up to 8 divide a byte evenly and use a palette, and
    // the pixel loop has a branch for each depth let through.
    switch (h.BitsPerPixel) {
    case 1: case 4: case 8: case 24: case 32: break;
    default: Fail(std::to_string(h.BitsPerPixel) + " bits per pixel are not supported");
    }
    const std::int64_t rows = h.Height < 0 ? -h.Height : h.Height;
    if (h.Width <= 0 || rows == 0)
        Fail("the picture size " + std::to_string(h.Width) + " x " + std::to_string(h.Height) + " is empty");
    // The limit on pixels bites even when both sides pass: 8192 x 8192 is exactly 2^26 and
    // accepted, 8193 x 8192 is refused.
    if (h.Width > MaxBitmapSide || rows > MaxBitmapSide || h.Width * rows > MaxBitmapPixels)
        Fail("the picture size " + std::to_string(h.Width) + " x " + std::to_string(rows) + " is too large");
    return h;
}

std::vector<std::uint32_t> ReadPalette(std::span<const std::uint8_t> data, const THeader& h) {
    if (h.BitsPerPixel > 8) return {};
    const std::size_t full = std::size_t{1} << h.BitsPerPixel;
    // Zero stands for a full palette and a count beyond the depth is capped: at 4 bits, 0 and 300
    // both give 16, while 10 stays 10.
    const std::size_t count = h.ColoursUsed == 0 || h.ColoursUsed > full ? full : h.ColoursUsed;
    if (h.PaletteOffset > data.size() || (data.size() - h.PaletteOffset) / h.PaletteEntrySize < count)
        Fail("the palette of " + std::to_string(count) + " colours is cut short");
    std::vector<std::uint32_t> palette(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = h.PaletteOffset + i * h.PaletteEntrySize;
        // Entries are stored blue, green, red. A fourth byte, where there is one, is ignored and
        // the colour made opaque.
        palette[i] = Argb(255, data[at + 2], data[at + 1], data[at]);
    }
    return palette;
}

} // namespace

bool LooksLikeBmp(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && data[0] == 'B' && data[1] == 'M';
}

TBitmap DecodeBmp(std::span<const std::uint8_t> data) {
    const THeader h = ReadHeader(data);
    const std::vector<std::uint32_t> palette = ReadPalette(data, h);

    const int width = static_cast<int>(h.Width);
    const int height = static_cast<int>(h.Height < 0 ? -h.Height : h.Height);
    const bool bottomUp = h.Height > 0;
    const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * h.BitsPerPixel;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, so (120 + 31) /
    // 32 * 4 = 16 bytes.
    const std::uint64_t stride = (bitsPerRow + 31) / 32 * 4;
    // Some writers leave out the padding after the last row; what is needed
    // is every row but the last in full plus the pixels of the last one.
    const std::uint64_t needed = stride * (height - 1) + (bitsPerRow + 7) / 8;
    const std::uint64_t pixelOffset = ReadU32(data, 10);
    // The offset is tested first so that the subtraction cannot wrap round.
    if (pixelOffset > data.size() || data.size() - pixelOffset < needed)
        Fail("the pixel data is cut short (" + std::to_string(needed) + " bytes needed from offset " +
             std::to_string(pixelOffset) + ", " + std::to_string(data.size()) + " bytes in all)");

    TBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.Pixels.resize(static_cast<std::size_t>(width) * height);

    const TChannel red(h.Masks[0]), green(h.Masks[1]), blue(h.Masks[2]), alpha(h.Masks[3]);
    bool anyAlpha = false;

    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = data.data() + pixelOffset + stride * row;
        // Stored row 0 of a bottom-up picture three rows high goes to output row 2.
        std::uint32_t* dst = bitmap.Pixels.data() + static_cast<std::size_t>(bottomUp ? height - 1 - row : row) * width;
        for (int x = 0; x < width; ++x) {
            switch (h.BitsPerPixel) {
            case 1: case 4: case 8: {
                const unsigned bpp = h.BitsPerPixel;
                const std::size_t bit = static_cast<std::size_t>(x) * bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 gives shift 4 and
                // x = 1 gives shift 0.
                const unsigned shift = 8 - bpp - static_cast<unsigned>(bit % 8);
                const unsigned index = (src[bit / 8] >> shift) & ((1u << bpp) - 1);
                // Needed because a palette may hold fewer colours than the depth can address.
                if (index >= palette.size())
                    Fail("colour index " + std::to_string(index) + " lies outside the palette of " +
                         std::to_string(palette.size()) + " colours");
                dst[x] = palette[index];
                break;
            }
            case 24: {
                const std::uint8_t* p = src + 3 * static_cast<std::size_t>(x);
                dst[x] = Argb(255, p[2], p[1], p[0]);
                break;
            }
            case 32: {
                const std::uint8_t* p = src + 4 * static_cast<std::size_t>(x);
                const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
                const std::uint32_t a = alpha.Extract(v);
                anyAlpha = anyAlpha || a != 0;
                dst[x] = Argb(a, red.Extract(v), green.Extract(v), blue.Extract(v));
                break;
            }
            }
        }
    }

    // Most 32-bit bitmaps leave the fourth byte at zero rather than storing
    // an alpha channel; a picture that would be wholly transparent is taken
    // as one without alpha.
    if (h.BitsPerPixel == 32 && (!alpha.Present() || !anyAlpha))
        for (std::uint32_t& p : bitmap.Pixels) p |= 0xFF000000u;
    return bitmap;
}

} // namespace render
