/*
 * Builds a 24-bit Windows bitmap in memory: it sizes one zero-filled buffer, writes both headers
 * at fixed offsets through little-endian helpers, then colours the pixels one by one. Header
 * fields left unwritten stay zero, which BMP reads as no compression and no palette.
 */
#include "appserver/demo_logo.h"

#include "platform/rtl/exceptions.h"

namespace appserver {
namespace {

void Put16(rtl::TBytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(rtl::TBytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

} // namespace

rtl::TBytes MakeLogoBitmap(int width, int height, std::uint32_t rgb) {
    if (width < 1 || height < 1 || width > 4096 || height > 4096)
        throw rtl::Exception("A logo is 1 to 4096 pixels on each side");
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t headers = 14 + 40;
    const std::size_t pixels = rowBytes * static_cast<std::size_t>(height);
    rtl::TBytes b(headers + pixels, 0);
    // BITMAPFILEHEADER
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(headers));
    // BITMAPINFOHEADER: positive height, so rows run bottom-up.
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, static_cast<std::uint32_t>(pixels));
    Put32(b, 38, 2835);  // 72 dpi
    Put32(b, 42, 2835);
    for (int y = 0; y < height; ++y) {        // y counts from the top
        std::size_t row = headers + rowBytes * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = rgb;
            bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // The band's left edge moves right as y grows. Below width 8, width / 8 is 0 and no
            // band shows.
            int band = x - y * width / height;
            // The frame wins over the band. The band halves each channel and adds 0x80, so 0x00
            // becomes 0x80, 0xFF stays 0xFF and nothing carries into the next channel.
            if (frame) c = 0xFFFFFF;
            else if (band >= 0 && band < width / 8) c = ((rgb >> 1) & 0x7F7F7F) + 0x808080;
            std::size_t at = row + static_cast<std::size_t>(x) * 3;
            b[at] = static_cast<std::uint8_t>(c);            // blue
            b[at + 1] = static_cast<std::uint8_t>(c >> 8);   // green
            b[at + 2] = static_cast<std::uint8_t>(c >> 16);  // red
        }
    }
    return b;
}

} // namespace appserver
