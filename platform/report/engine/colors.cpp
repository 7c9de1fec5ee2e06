/*
 * Turns the colour value of a template property into the page model's number. Integers go through
 * the byte swap, while identifiers are looked up in a fixed table whose entries are already in
 * 0xRRGGBB order and so skip it.
 */
#include "platform/report/engine/colors.h"

#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace report {

pages::TRgb ColorFromBgr(long long bgr) {
    // The mask drops everything above the three colour bytes. For $000080FF the low byte FF moves
    // to the top, 80 stays in the middle and 00 moves down, giving 0xFF8000.
    auto v = static_cast<std::uint32_t>(bgr) & 0xFFFFFFu;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

pages::TRgb ColorFromResource(const classes::TResValue& value) {
    if (value.kind == classes::TResValue::Kind::Integer) return ColorFromBgr(value.integer);
    // The system colours take the values of the classic light scheme.
    static const std::pair<const char*, pages::TRgb> names[] = {
        {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000},  {"clOlive", 0x808000},
        {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},   {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},   {"clYellow", 0xFFFF00},
        {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
        {"clWindowText", 0x000000}, {"clWindow", 0xFFFFFF}, {"clBtnFace", 0xF0F0F0},
        {"clBtnText", 0x000000}, {"clGrayText", 0x6D6D6D}, {"clHighlight", 0x0078D7},
    };
    const std::string& id = value.AsIdent();
    // Names match without regard to case.
    for (const auto& [name, rgb] : names)
        if (rtl::SameText(name, id)) return rgb;
    throw rtl::EReadError("Invalid colour " + id);
}

} // namespace report
