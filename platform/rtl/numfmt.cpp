#include "platform/rtl/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/rtl/strings.h"

namespace rtl {

namespace {

std::vector<std::string> SplitSections(std::string_view f) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : f) {
        if (quote) {
            if (c == quote) quote = 0;
            out.back() += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out.back() += c;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

struct Shape {
    int minInt = 0;       // '0' digits before the point
    int minFrac = 0;      // '0' digits after the point
    int maxFrac = 0;      // '0' and '#' digits after the point
    bool grouping = false;
    bool hasPoint = false;
    bool any = false;     // the section has digit placeholders
};

Shape Analyse(const std::string& sec) {
    Shape s;
    char quote = 0;
    bool afterPoint = false;
    for (char c : sec) {
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '"' || c == '\'') { quote = c; continue; }
        if (c == '.') { if (!afterPoint) { afterPoint = true; s.hasPoint = true; } continue; }
        if (c == ',') { if (!afterPoint) s.grouping = true; continue; }
        if (c == '0' || c == '#') {
            s.any = true;
            if (afterPoint) { ++s.maxFrac; if (c == '0') s.minFrac = s.maxFrac; }
            else if (c == '0') ++s.minInt;
        }
    }
    return s;
}

// Decimal digits of |v| rounded half away from zero to `frac` places.
void Digits(double v, int frac, std::string& intPart, std::string& fracPart) {
    // Round on the decimal expansion of the number read to 15 significant
    // digits, so that 2.675 (stored as 2.67499999...) rounds the way a
    // person reads it, half away from zero.
    // std::to_chars rounds exactly, as printf does, without its cost.
    char sig[64];
    const auto rounded = std::to_chars(sig, sig + sizeof sig, std::fabs(v), std::chars_format::scientific, 14);
    double clean = 0;
    std::from_chars(sig, rounded.ptr, clean);
    char buf[512];
    const auto fixed = std::to_chars(buf, buf + sizeof buf, clean, std::chars_format::fixed, std::min(frac + 6, 46));
    std::string s(buf, fixed.ec == std::errc() ? fixed.ptr : buf);
    auto dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    while (static_cast<int>(fp.size()) < frac + 1) fp += '0';
    bool up = fp[frac] >= '5';
    std::string digits = ip + fp.substr(0, frac);
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0) {
            if (digits[i] == '9') { digits[i] = '0'; --i; }
            else { ++digits[i]; break; }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    intPart = digits.substr(0, digits.size() - frac);
    fracPart = digits.substr(digits.size() - frac);
    // Strip leading zeros of the integer part (kept by the shape's minimum).
    std::size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::string Apply(const std::string& sec, double v, const TFormatSettings& fs) {
    Shape sh = Analyse(sec);
    if (!sh.any) {
        // A section without digits prints its literals only.
        std::string out;
        char quote = 0;
        for (char c : sec) {
            if (quote) { if (c == quote) quote = 0; else out += c; continue; }
            if (c == '"' || c == '\'') { quote = c; continue; }
            out += c;
        }
        return out;
    }
    std::string ip, fp;
    Digits(v, sh.maxFrac, ip, fp);
    while (static_cast<int>(ip.size()) < sh.minInt) ip.insert(ip.begin(), '0');
    // Optional fraction digits: drop trailing zeros beyond the minimum.
    while (static_cast<int>(fp.size()) > sh.minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    if (sh.grouping && ip.size() > 3) {
        std::string g;
        int n = static_cast<int>(ip.size());
        for (int i = 0; i < n; ++i) {
            g += ip[i];
            int left = n - 1 - i;
            if (left > 0 && left % 3 == 0) g += fs.ThousandSeparator;
        }
        ip = g;
    }
    // Lay the number out where the placeholders stand: literals before the
    // first placeholder, the number, literals after the last one.
    std::string before, after;
    bool seenDigit = false;
    bool inNumber = false, doneNumber = false;
    char quote = 0;
    for (char c : sec) {
        if (quote) {
            if (c == quote) { quote = 0; continue; }
            (doneNumber ? after : before) += c;
            continue;
        }
        if (c == '"' || c == '\'') { quote = c; if (inNumber) { doneNumber = true; inNumber = false; } continue; }
        bool placeholder = c == '0' || c == '#' || c == '.' || c == ',';
        if (placeholder && !doneNumber) { inNumber = true; seenDigit = true; continue; }
        if (inNumber) { doneNumber = true; inNumber = false; }
        (seenDigit ? after : before) += c;
    }
    std::string number = ip;
    if (!fp.empty()) number += fs.DecimalSeparator + fp;
    if (number.empty()) number = "0";
    return before + number + after;
}

bool RoundsToZero(double v, const std::string& sec) {
    Shape sh = Analyse(sec);
    std::string ip, fp;
    Digits(v, sh.maxFrac, ip, fp);
    return ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& fs) {
    if (format.empty()) return FloatToStr(value);
    auto secs = SplitSections(format);
    const std::string& pos = secs[0];
    if (secs.size() >= 3 && !secs[2].empty() && RoundsToZero(value, pos)) return Apply(secs[2], 0, fs);
    if (value < 0) {
        if (secs.size() >= 2 && !secs[1].empty()) return Apply(secs[1], -value, fs);
        if (RoundsToZero(value, pos)) return Apply(pos, 0, fs);
        return "-" + Apply(pos, -value, fs);
    }
    return Apply(pos, value, fs);
}

} // namespace rtl
