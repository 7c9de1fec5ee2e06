#pragma once
// Builds .bmp files byte by byte for the tests: the headers are assembled
// here, the palette and pixel rows are given exactly as they are stored, so
// a test states the file layout itself instead of trusting a second encoder.
#include <cstdint>
#include <vector>

struct TBmpSpec {
    std::int32_t Width = 1;
    std::int32_t Height = 1;          // negative: rows stored top-down
    std::uint16_t BitsPerPixel = 24;
    std::uint32_t Compression = 0;
    std::uint32_t HeaderSize = 40;    // 12 (core), 40 (info) or 108 (V4)
    std::uint32_t ColoursUsed = 0;
    std::vector<std::uint32_t> Masks; // after a 40-byte header, inside a V4 one
    std::vector<std::uint8_t> Palette; // raw entries: B G R 0 (B G R with a core header)
    std::vector<std::uint8_t> Pixels;  // raw rows, padding included
};

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

inline std::vector<std::uint8_t> BuildBmp(const TBmpSpec& s) {
    std::vector<std::uint8_t> dib;
    PutU32(dib, s.HeaderSize);
    if (s.HeaderSize == 12) {
        PutU16(dib, static_cast<std::uint16_t>(s.Width));
        PutU16(dib, static_cast<std::uint16_t>(s.Height));
        PutU16(dib, 1);
        PutU16(dib, s.BitsPerPixel);
    } else {
        PutU32(dib, static_cast<std::uint32_t>(s.Width));
        PutU32(dib, static_cast<std::uint32_t>(s.Height));
        PutU16(dib, 1);
        PutU16(dib, s.BitsPerPixel);
        PutU32(dib, s.Compression);
        PutU32(dib, static_cast<std::uint32_t>(s.Pixels.size()));
        PutU32(dib, 2835);  // 72 dpi
        PutU32(dib, 2835);
        PutU32(dib, s.ColoursUsed);
        PutU32(dib, 0);
        if (s.HeaderSize > 40)
            for (std::uint32_t m : s.Masks) PutU32(dib, m);
        dib.resize(s.HeaderSize, 0);
        if (s.HeaderSize == 40)
            for (std::uint32_t m : s.Masks) PutU32(dib, m);
    }
    const std::uint32_t pixelOffset = static_cast<std::uint32_t>(14 + dib.size() + s.Palette.size());

    std::vector<std::uint8_t> file{'B', 'M'};
    PutU32(file, static_cast<std::uint32_t>(pixelOffset + s.Pixels.size()));
    PutU32(file, 0);
    PutU32(file, pixelOffset);
    file.insert(file.end(), dib.begin(), dib.end());
    file.insert(file.end(), s.Palette.begin(), s.Palette.end());
    file.insert(file.end(), s.Pixels.begin(), s.Pixels.end());
    return file;
}

// A solid 24-bit bitmap of the given size and colour (0xRRGGBB).
inline std::vector<std::uint8_t> SolidBmp(int width, int height, std::uint32_t rgb) {
    TBmpSpec s;
    s.Width = width;
    s.Height = height;
    const int stride = (width * 3 + 3) / 4 * 4;
    s.Pixels.assign(static_cast<std::size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &s.Pixels[static_cast<std::size_t>(y) * stride + 3 * x];
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    return BuildBmp(s);
}
