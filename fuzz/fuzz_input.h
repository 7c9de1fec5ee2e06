#pragma once
// Helpers shared by the fuzz targets: the input as text, cut into parts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at every `separator` (a line feed unless said otherwise).
inline std::vector<std::string> Parts(std::string_view text, char separator = '\n') {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A property the code promises does not hold: the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what, std::string_view input) {
    std::fprintf(stderr, "broken: %s\ninput: [%.*s]\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

} // namespace fuzz
