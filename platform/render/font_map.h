#pragma once
// Maps the font names used in report layouts to the font families installed
// on the server.  The Liberation fonts have the same metrics as the fonts the
// layouts were designed with, so texts keep their widths and line breaks.
#include <string>

namespace render {

// "Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif",
// "Courier New" -> "Liberation Mono" (names compared without regard to case);
// any other name is returned unchanged for fontconfig to resolve.
std::string FontFamilyFor(const std::string& reportFontName);

} // namespace render
