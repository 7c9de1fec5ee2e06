#pragma once
// Company logos for the demo stores: small uncompressed 24-bit Windows
// bitmaps (.bmp files, file header included), as GN_EMPRE.BMP_REPO holds them.
#include <cstdint>

#include "platform/rtl/variant.h"

namespace appserver {

// A width x height picture in the colour 0xRRGGBB with a white frame and a
// light diagonal band, so that orientation and colour order show in a test.
rtl::TBytes MakeLogoBitmap(int width, int height, std::uint32_t rgb);

} // namespace appserver
