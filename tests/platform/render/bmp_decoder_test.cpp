// The bitmap decoder against small files whose bytes the cases spell out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/bmp_decoder.h"

#include "bmp_builder.h"

using render::BmpError;
using render::DecodeBmp;
using testing::HasSubstr;

namespace {

// Decoded pixels are 0xAARRGGBB, so the opaque colours all begin with FF, while the file bytes in
// the cases run blue, green, red.
constexpr std::uint32_t Black = 0xFF000000, White = 0xFFFFFFFF, Red = 0xFFFF0000, Green = 0xFF00FF00,
                        Blue = 0xFF0000FF;

struct TDecodeCase {
    const char* Name;
    TBmpSpec Spec;
    int Width, Height;
    std::vector<std::uint32_t> Pixels;  // top row first
};

// Leaves the 40-byte header and no compression as they stand by default. A negative height says
// that the rows are given top-down, and zero colours used leaves the palette size to the bit
// depth.
TBmpSpec Spec(std::int32_t w, std::int32_t h, std::uint16_t bpp, std::vector<std::uint8_t> pixels,
              std::vector<std::uint8_t> palette = {}, std::uint32_t coloursUsed = 0) {
    TBmpSpec s;
    s.Width = w;
    s.Height = h;
    s.BitsPerPixel = bpp;
    s.Pixels = std::move(pixels);
    s.Palette = std::move(palette);
    s.ColoursUsed = coloursUsed;
    return s;
}

// Works on its own copy, so it can be wrapped around the result of Spec. The masks are given in
// the order red, green, blue and, in the V4 case, alpha.
TBmpSpec WithHeader(TBmpSpec s, std::uint32_t headerSize, std::uint32_t compression = 0,
                    std::vector<std::uint32_t> masks = {}) {
    s.HeaderSize = headerSize;
    s.Compression = compression;
    s.Masks = std::move(masks);
    return s;
}

// Rows are stored bottom-up unless the height is negative, so the first bytes of a case are
// usually the last pixels expected. In the first case three pixels take 9 bytes and are padded to
// 12; the stored row that begins 00 00 FF is the bottom one, and its first pixel is red.
std::vector<TDecodeCase> DecodeCases() {
    // In the 1-bit case 0xA1 is 1010 0001, which gives the first eight pixels from the high bit
    // down, and the top bit of 0x80 gives the ninth. In the 32-bit cases the fourth byte counts as
    // alpha only when some pixel sets it: all zero means opaque, not invisible.
    return {
        {"24-bit bottom-up rows with padding",
         Spec(3, 2, 24, {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0,
                         0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x80, 0x80, 0, 0, 0}),
         3, 2, {White, Black, 0xFF808080, Red, Green, Blue}},
        {"8-bit with a palette of three colours",
         Spec(2, 2, 8, {0x01, 0x02, 0, 0, 0x00, 0x01, 0, 0},
              {0x00, 0x00, 0x00, 0, 0x30, 0x20, 0x10, 0, 0xFF, 0xFF, 0xFF, 0}, 3),
         2, 2, {Black, 0xFF102030, 0xFF102030, White}},
        {"24-bit top-down rows", Spec(1, -2, 24, {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0}), 1, 2, {Red, Blue}},
        {"1-bit, the leftmost pixel in the high bit, across a byte",
         Spec(9, 1, 1, {0xA1, 0x80, 0, 0}, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}),
         9, 1, {White, Black, White, Black, Black, Black, Black, White, White}},
        {"4-bit, the leftmost pixel in the high nibble",
         Spec(3, 1, 4, {0x12, 0x00, 0, 0}, {0, 0, 0, 0, 0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0}, 3),
         3, 1, {Red, Blue, Black}},
        {"32-bit with the fourth byte left at zero is opaque",
         Spec(2, 1, 32, {0x10, 0x20, 0x30, 0x00, 0xFF, 0xFF, 0xFF, 0x00}), 2, 1, {0xFF302010, White}},
        {"32-bit with alpha", Spec(2, 1, 32, {0x00, 0x00, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0xFF}), 2, 1,
         {0x80FF0000, Green}},
        {"32-bit bit fields in a V4 header",
         WithHeader(Spec(1, 1, 32, {0x11, 0x22, 0x33, 0xFF}), 108, 3,
                    {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}),
         1, 1, {0xFF112233}},
        {"32-bit bit fields after an info header",
         WithHeader(Spec(1, 1, 32, {0x33, 0x22, 0x11, 0x00}), 40, 3, {0x00FF0000, 0x0000FF00, 0x000000FF}), 1, 1,
         {0xFF112233}},
        {"core header with three-byte palette entries",
         WithHeader(Spec(2, 1, 1, {0x40, 0, 0, 0}, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}), 12), 2, 1, {Red, Blue}},
        {"last row without its padding", Spec(1, 2, 24, {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00}), 1, 2,
         {Blue, Red}},
    };
}

TEST(BmpDecoder, DecodesTheSupportedLayouts) {
    for (const TDecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::uint8_t> file = BuildBmp(c.Spec);
        render::TBitmap bitmap;
        // The bitmap is declared outside because the macro runs its statement in a block of its
        // own. A throw ends the whole test here, as there would be nothing to compare.
        ASSERT_NO_THROW(bitmap = DecodeBmp(file));
        EXPECT_EQ(bitmap.Width, c.Width);
        EXPECT_EQ(bitmap.Height, c.Height);
        EXPECT_EQ(bitmap.Pixels, c.Pixels);
    }
}

struct TRejectCase {
    const char* Name;
    std::vector<std::uint8_t> Data;
    const char* Reason;
};

// Meant for sizes below the present one; a larger size would pad with zeros instead of cutting.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> data, std::size_t size) {
    data.resize(size);
    return data;
}

// The offset of the pixels stands at bytes 10 to 13 of the file, lowest byte first: 0xFFFFFF is
// written as FF FF FF 00. The data must already hold those bytes.
std::vector<std::uint8_t> WithPixelOffset(std::vector<std::uint8_t> data, std::uint32_t offset) {
    for (int i = 0; i < 4; ++i) data[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
    return data;
}

std::vector<TRejectCase> RejectCases() {
    // Four pixels of 3 bytes make rows of 12, so the file has 54 bytes of headers and 48 of
    // pixels. Cut to 30 bytes, it keeps the 14-byte file header but only 16 of the 40 that follow.
    const std::vector<std::uint8_t> solid = SolidBmp(4, 4, 0x123456);
    std::vector<std::uint8_t> wrongSignature = solid;
    wrongSignature[1] = 'A';
    // Some cases pin one check apart from another: 8000 by 8000 is within the size limit and must
    // fail for want of data, and INT32_MIN has no positive counterpart in 32 bits, so its size
    // cannot be found by plain negation. The last case states no colour count, which at 8 bits
    // means 256 entries where only two are given.
    return {
        {"no data", {}, "too short"},
        {"wrong signature", wrongSignature, "BM signature"},
        {"header cut short", Truncated(solid, 30), "header of 40 bytes is cut short"},
        {"pixel data cut short", Truncated(solid, solid.size() - 10), "pixel data is cut short"},
        {"pixel offset past the end", WithPixelOffset(solid, 0xFFFFFF), "pixel data is cut short"},
        {"unknown header size", BuildBmp(WithHeader(Spec(1, 1, 24, {0, 0, 0, 0}), 20)), "unknown header size 20"},
        {"absurd width", BuildBmp(Spec(100000, 1, 24, {})), "too large"},
        {"absurd area", BuildBmp(Spec(30000, 30000, 1, {})), "too large"},
        {"most negative height", BuildBmp(Spec(1, INT32_MIN, 24, {})), "too large"},
        {"large size with hardly any data", BuildBmp(Spec(8000, 8000, 24, {1, 2, 3})), "pixel data is cut short"},
        {"zero width", BuildBmp(Spec(0, 1, 24, {0, 0, 0, 0})), "empty"},
        {"zero height", BuildBmp(Spec(1, 0, 24, {0, 0, 0, 0})), "empty"},
        {"run-length compression", BuildBmp(WithHeader(Spec(1, 1, 8, {0, 0, 0, 0}, {0, 0, 0, 0}, 1), 40, 1)),
         "compressed bitmaps (method 1)"},
        {"16 bits per pixel", BuildBmp(Spec(1, 1, 16, {0, 0, 0, 0})), "16 bits per pixel are not supported"},
        {"bit fields on 24 bits", BuildBmp(WithHeader(Spec(1, 1, 24, {0, 0, 0, 0}), 40, 3, {0xFF, 0xFF00, 0xFF0000})),
         "32 bits per pixel only"},
        {"colour index outside the palette", BuildBmp(Spec(1, 1, 8, {5, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 1, 0}, 2)),
         "colour index 5 lies outside the palette of 2 colours"},
        {"palette cut short", BuildBmp(Spec(1, 1, 8, {}, {0, 0, 0, 0, 1, 1, 1, 0})),
         "palette of 256 colours is cut short"},
    };
}

TEST(BmpDecoder, RejectsMalformedDataSayingWhy) {
    for (const TRejectCase& c : RejectCases()) {
        SCOPED_TRACE(c.Name);
        try {
            DecodeBmp(c.Data);
            ADD_FAILURE() << "decoded without an error";
        } catch (const BmpError& e) {
            // Only BmpError is caught, so an exception of another type fails the test even if its
            // text would fit.
            EXPECT_THAT(e.what(), HasSubstr(c.Reason));
        }
    }
}

} // namespace
