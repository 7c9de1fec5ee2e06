/*
 * Converts text between UTF-8 and UTF-16 and offers two helpers that work on UTF-16 code units.
 * Decoding is strict and stops at the first bad sequence through Malformed, while encoding accepts
 * whatever units it gets.
 */
#include "platform/report/xls/utf16.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace report::xls {
namespace {

// The offset is that of the sequence's lead byte, even when a later byte is the bad one.
[[noreturn]] void Malformed(std::size_t offset) {
    throw std::invalid_argument("the text is not valid UTF-8 (at byte " + std::to_string(offset) + ")");
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length;
        char32_t code;
        char32_t minimum;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above.
            Malformed(i);
        }
        // Must come before the loop, which reads the continuation bytes without checking the end.
        if (i + length > utf8.size()) Malformed(i);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) Malformed(i);
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) Malformed(i);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
            // DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a pair only when a low half follows, and the ++i skips that half. A lone half
        // falls through to the three-byte form.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string UpperCased(std::u16string_view text) {
    std::u16string out(text);
    // Skips U+00F7, the division sign, and U+00FF, whose capital lies outside Latin-1.
    for (char16_t& c : out)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 32);
    return out;
}

bool FitsLatin1(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

} // namespace report::xls
