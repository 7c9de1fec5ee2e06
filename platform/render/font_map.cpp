/*
 * Looks a report font up in a small table of substitutes and falls back to the name itself.
 */
#include "platform/render/font_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace render {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Substitutes{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// Names of different length never match. The characters are taken as unsigned char because
// std::tolower is undefined for other negative values.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

} // namespace

std::string FontFamilyFor(const std::string& reportFontName) {
    for (const auto& [name, family] : Substitutes)
        if (SameName(reportFontName, name)) return std::string(family);
    return reportFontName;
}

} // namespace render
