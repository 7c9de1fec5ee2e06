#include "platform/report/engine/colors.h"

#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/vcl/colors.h"

namespace report {

pages::TRgb ColorFromBgr(long long bgr) {
    // The mask drops everything above the three colour bytes. For $000080FF the low byte FF moves
    // to the top, 80 stays in the middle and 00 moves down, giving 0xFF8000.
    auto v = static_cast<std::uint32_t>(bgr) & 0xFFFFFFu;
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

pages::TRgb ColorFromResource(const classes::TResValue& value) {
    if (value.kind == classes::TResValue::Kind::Integer) return ColorFromBgr(value.integer);
    // A page has no "no colour" or "default colour": those two names are
    // refused like an unknown one.  The system colours take the values of
    // the standard desktop scheme.
    const std::string& id = value.AsIdent();
    vcl::TColor color = 0;
    if (!vcl::IdentToColor(id, color) || color == vcl::clNone || color == vcl::clDefault)
        throw rtl::EReadError("Invalid colour " + id);
    return vcl::ColorToRgb24(color);
}

} // namespace report
