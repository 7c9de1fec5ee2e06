#pragma once
// Turns the bytes of a report picture (a BMP or PNG file) into a cairo image
// surface ready to be painted.
#include <cstdint>
#include <span>

#include "platform/render/cairo_handles.h"

namespace render {

// Returns an ARGB32 image surface, or null when the bytes are neither a
// readable BMP nor a readable PNG.
TSurfacePtr DecodePicture(std::span<const std::uint8_t> data);

} // namespace render
