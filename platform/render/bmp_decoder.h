#pragma once
// Decoder for Windows bitmaps (.bmp) as they are stored in report pictures:
// uncompressed 1, 4, 8, 24 and 32 bits per pixel, bottom-up or top-down rows,
// with the core (OS/2) or any of the info headers.  Every offset and size is
// checked against the data before it is read, so malformed files are rejected
// with a BmpError instead of being read out of bounds.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace render {

class BmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A decoded picture: Pixels holds Width * Height values 0xAARRGGBB (straight,
// not premultiplied alpha), the top row first.
struct TBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// The largest picture accepted on either side, and in pixels overall; larger
// headers are taken as corrupt rather than attempted.
constexpr int MaxBitmapSide = 32767;
constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 26;

// True when the data starts with the "BM" signature of a Windows bitmap.
bool LooksLikeBmp(std::span<const std::uint8_t> data);

// Decodes a whole .bmp file (file header included).  Throws BmpError saying
// what is wrong when the data is not a bitmap this decoder can read.
TBitmap DecodeBmp(std::span<const std::uint8_t> data);

} // namespace render
