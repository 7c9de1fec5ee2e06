/*
 * Converts colours between their numeric value, their written form and plain RGB, using constant
 * tables and no changing state. Writing looks the value up in kNames and falls back to
 * hexadecimal; reading tries kNames, then kAliases, then a number. System colours stay symbolic
 * through both and become real colours only in ColorToRGB, which ColorToRgb24 calls before it
 * reorders the bytes.
 */
#include "platform/vcl/colors.h"

#include <cctype>
#include <cstdio>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace vcl {

namespace {

struct TNamedColor {
    TColor color;
    const char* name;
};

// In the class library's order; the first name of a value is the one
// written (clSilver, not clLtGray).
constexpr TNamedColor kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// Aliases accepted when reading.
constexpr TNamedColor kAliases[] = {{clLtGray, "clLtGray"}, {clDkGray, "clDkGray"}};

// The standard desktop scheme's values of the system colours, by index.
constexpr TColor kScheme[31] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

} // namespace

// The scan stops at the first match and never looks at kAliases, so clDkGray, which equals clGray,
// is written as clGray.
std::string ColorToIdent(TColor color) {
    for (const auto& n : kNames)
        if (n.color == color) return n.name;
    return {};
}

std::string ColorToString(TColor color) {
    std::string name = ColorToIdent(color);
    if (!name.empty()) return name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// On failure the caller's color is left untouched.
bool IdentToColor(std::string_view ident, TColor& color) {
    for (const auto& n : kNames)
        if (rtl::SameText(n.name, ident)) {
            color = n.color;
            return true;
        }
    for (const auto& n : kAliases)
        if (rtl::SameText(n.name, ident)) {
            color = n.color;
            return true;
        }
    return false;
}

TColor StringToColor(std::string_view text) {
    TColor c = 0;
    // The name is matched against the text as given; only the numeric forms below have surrounding
    // blanks trimmed.
    if (IdentToColor(text, c)) return c;
    std::string t = rtl::Trim(text);
    if (!t.empty() && t[0] == '$') {
        std::string hex = t.substr(1);
        // One to eight digits are accepted, so the value fits 32 bits and stoul cannot overflow.
        bool ok = !hex.empty() && hex.size() <= 8;
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) ok = false;
        // Going through uint32_t keeps the bit pattern of system colours: $FF00000F becomes the
        // negative TColor that equals clBtnFace.
        if (ok) return static_cast<TColor>(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    int v = 0;
    // Hexadecimal text rejected above also comes through here before the error is raised.
    if (rtl::TryStrToInt(t, v)) return v;
    throw rtl::EConvertError("'" + std::string(text) + "' is not a valid color");
}

TColor ColorToRGB(TColor color) {
    std::uint32_t u = static_cast<std::uint32_t>(color);
    // Only a high byte of FF marks a system colour, so clNone (high byte 1F) and clDefault (20)
    // pass through unchanged.
    if ((u & 0xFF000000u) == 0xFF000000u) {
        std::uint32_t index = u & 0xFFu;
        // The low byte selects the entry: clBtnFace has index 15 and gives RGB(240, 240, 240). An
        // index past the table, 31 or more, gives black.
        return index < std::size(kScheme) ? kScheme[index] : clBlack;
    }
    return color;
}

std::uint32_t ColorToRgb24(TColor color) {
    TColor c = ColorToRGB(color);
    // These two stand for no actual colour and come out white; the low 24 bits of clDefault are
    // zero and would otherwise read as black.
    if (c == clNone || c == clDefault) c = clWhite;
    // Red moves from the low byte to the high one: clSkyBlue, 0xF0CAA6, becomes 0xA6CAF0.
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           static_cast<std::uint32_t>(GetBValue(c));
}

} // namespace vcl
