/*
 * Converts between TDateTime values, calendar dates, clock times and text. Dates pass through a
 * day number counted from 1970 and shifted by kEpochOffset, and times through whole milliseconds
 * of the day. Decoding takes the date by truncation and the time from the size of the fraction,
 * and Combine builds negative values to match. FormatDateTime walks a format token by token and
 * calls itself for the formats held in the settings. The Try functions report bad input by
 * returning false, and the raising forms are thin wrappers over them.
 */
#include "platform/rtl/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace rtl {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February belong to the year before and a
    // leap day falls at the year's end, where it shifts no later month.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down by 399 first to get the
    // floor; yoe then stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and (153 * month + 2) / 5 gives the days before it: 31 for April, 61
    // for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, yoe is 369 and doe is 135080, so 4 * 146097 + 135080 - 719468
    // gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, working on the same years that begin in March.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days already passed are taken out before dividing by 365; otherwise the last days
    // of a long era would spill into a later year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted with the year before, so they get one year back.
    y = static_cast<int>(yy + (m <= 2));
}

const long long kEpochOffset = 25569;  // 1970-01-01 as a TDateTime

// The small addition, about 86 microseconds, lets a value that arithmetic left just under a whole
// day count as that day.
long long DayNumber(TDateTime dt) { return static_cast<long long>(std::floor(dt + 1e-9)); }

// A date and a time of day as one value.  Before 1899-12-30 the days count
// down while the time still counts up from midnight, so the time is taken
// away from a negative date (the date part is what truncation gives, the
// time the fraction's magnitude, as DecodeDate and DecodeTime read them).
TDateTime Combine(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }

// Milliseconds of the day, rounded as the RTL does.
long long MillisOfDay(TDateTime dt) {
    // The magnitude is used because the time counts up from midnight even for negative dates:
    // -1.25 gives 0.25, which is 06:00.
    double frac = std::fabs(dt - std::trunc(dt));
    long long ms = std::llround(frac * 86400000.0);
    // Rounding can reach a full day, which would decode as hour 24. The date was already fixed by
    // truncation, so the time is held at 23:59:59.999 instead.
    if (ms >= 86400000) ms = 86399999;
    return ms;
}

std::string Pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

} // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a bad month also keeps the table index in range.
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// On failure out is left untouched. 2000-01-01 is day 10957 from 1970, so it encodes as 10957 +
// 25569 = 36526.
bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    out = static_cast<double>(DaysFromCivil(y, m, d) + kEpochOffset);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime r;
    if (!TryEncodeDate(y, m, d, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

bool TryEncodeTime(int h, int mi, int s, int ms, TDateTime& out) {
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
    // The range check keeps the result below 1, so adding it to a date never changes the day;
    // 06:00 gives 0.25.
    out = (h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / 86400000.0;
    return true;
}

TDateTime EncodeTime(int h, int mi, int s, int ms) {
    TDateTime r;
    if (!TryEncodeTime(h, mi, s, ms, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

void DecodeDate(TDateTime dt, int& y, int& m, int& d) {
    // The date part is the whole number of days, as the RTL takes it.
    long long days = static_cast<long long>(std::trunc(dt));
    // For -1.25 the day is -1, which is 1899-12-29; rounding down would have given the day before.
    CivilFromDays(days - kEpochOffset, y, m, d);
}

void DecodeTime(TDateTime dt, int& h, int& mi, int& s, int& ms) {
    long long t = MillisOfDay(dt);
    h = static_cast<int>(t / 3600000);
    mi = static_cast<int>(t / 60000 % 60);
    s = static_cast<int>(t / 1000 % 60);
    ms = static_cast<int>(t % 1000);
}

// Day 0 gives (0 + 13) % 7 = 6, hence 7 for Saturday. The extra 7 keeps negative remainders
// positive: day -1 gives 12 % 7 = 5, hence 6 for Friday.
int DayOfWeek(TDateTime dt) {
    long long n = DayNumber(dt);
    // 1899-12-30 was a Saturday (7).
    long long w = ((n % 7) + 7 + 6) % 7;  // 0 = Sunday
    return static_cast<int>(w) + 1;
}

TDateTime Now() {
    std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    auto now = std::chrono::system_clock::now();
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // The result is local time; tm counts years from 1900 and months from 0.
    return EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) + EncodeTime(lt.tm_hour, lt.tm_min, lt.tm_sec, ms);
}

TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() { return Now() - Date(); }
TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }

// Each run of one letter is a token, and its length picks the form. The formats in the settings
// are expanded by calling this function again, so they must not contain the token that stands for
// themselves: a ShortDateFormat with "ddddd" or "c" in it would never end.
std::string FormatDateTime(std::string_view f, TDateTime dt, const TFormatSettings& fs) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    std::string out;
    // Whether an "h" token was seen last, so that "m" after it means minutes.
    bool afterHour = false;
    bool useAmPm = false;
    {
        // The whole format is searched up front because the hour usually comes before the marker
        // that makes it a 12-hour one.
        std::string lower = LowerCase(std::string(f));
        useAmPm = lower.find("am/pm") != std::string::npos || lower.find("ampm") != std::string::npos ||
                  lower.find("a/p") != std::string::npos;
    }
    std::size_t i = 0;
    // Length of the run at i, upper and lower case mixed; c is passed in lower case.
    auto count = [&](char c) {
        std::size_t n = 0;
        while (i + n < f.size() && (f[i + n] == c || f[i + n] == c - 32 || f[i + n] == c + 32)) ++n;
        return n;
    };
    while (i < f.size()) {
        char c = f[i];
        char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (c == '\'' || c == '"') {
            std::size_t j = f.find(c, i + 1);
            // Without a closing quote the rest of the format is literal, and i then lands past the
            // end and stops the loop.
            if (j == std::string_view::npos) j = f.size();
            out.append(f.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        // Separators and quoted literals leave afterHour alone, so the "mm" in "hh:mm" is still
        // read as minutes.
        switch (lc) {
        case 'd': {
            // Five letters stand for the short date format and six or more for the long one.
            // DayOfWeek starts at 1 and the name arrays at 0, hence the subtraction.
            std::size_t n = count('d');
            if (n == 1) out += std::to_string(d);
            else if (n == 2) out += Pad(d, 2);
            else if (n == 3) out += fs.ShortDayNames[DayOfWeek(dt) - 1];
            else if (n == 4) out += fs.LongDayNames[DayOfWeek(dt) - 1];
            else if (n == 5) out += FormatDateTime(fs.ShortDateFormat, dt, fs);
            else out += FormatDateTime(fs.LongDateFormat, dt, fs);
            i += n;
            afterHour = false;
            break;
        }
        case 'm': {
            std::size_t n = count('m');
            // "m" right after an hour token, or before a seconds token, is minutes.
            bool minutes = afterHour;
            if (!minutes) {
                // Looks past blanks and time separators for a seconds token, so "mm:ss" prints
                // minutes without an hour before it. Runs of three or more stay month names.
                std::size_t k = i + n;
                while (k < f.size() && (f[k] == ' ' || f[k] == ':' || f[k] == fs.TimeSeparator)) ++k;
                minutes = k < f.size() && (f[k] == 's' || f[k] == 'S') && n <= 2;
            }
            if (minutes) out += n == 1 ? std::to_string(mi) : Pad(mi, 2);
            else if (n == 1) out += std::to_string(mo);
            else if (n == 2) out += Pad(mo, 2);
            else if (n == 3) out += fs.ShortMonthNames[mo - 1];
            else out += fs.LongMonthNames[mo - 1];
            i += n;
            afterHour = false;
            break;
        }
        case 'y': {
            std::size_t n = count('y');
            out += n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            i += n;
            afterHour = false;
            break;
        }
        case 'h': {
            std::size_t n = count('h');
            int hh = h;
            // Hours 0 and 12 both show as 12, and 15 shows as 3.
            if (useAmPm) { hh = h % 12; if (hh == 0) hh = 12; }
            out += n == 1 ? std::to_string(hh) : Pad(hh, 2);
            i += n;
            afterHour = true;
            break;
        }
        case 'n': {
            std::size_t n = count('n');
            out += n == 1 ? std::to_string(mi) : Pad(mi, 2);
            i += n;
            afterHour = false;
            break;
        }
        case 's': {
            std::size_t n = count('s');
            out += n == 1 ? std::to_string(s) : Pad(s, 2);
            i += n;
            afterHour = false;
            break;
        }
        case 'z': {
            std::size_t n = count('z');
            out += n == 1 ? std::to_string(ms) : Pad(ms, 3);
            i += n;
            break;
        }
        case 'a': {
            // Only "ampm" takes its text from the settings; the other two markers print fixed
            // lower-case letters. An "a" that starts none of them is copied as it is.
            std::string rest = LowerCase(std::string(f.substr(i)));
            if (rest.rfind("am/pm", 0) == 0) { out += h < 12 ? "am" : "pm"; i += 5; }
            else if (rest.rfind("a/p", 0) == 0) { out += h < 12 ? "a" : "p"; i += 3; }
            else if (rest.rfind("ampm", 0) == 0) { out += h < 12 ? fs.TimeAMString : fs.TimePMString; i += 4; }
            else { out += c; ++i; }
            break;
        }
        case 'c': {
            out += FormatDateTime(fs.ShortDateFormat, dt, fs);
            // A value at exactly midnight prints as a date alone.
            if (MillisOfDay(dt) != 0) out += " " + FormatDateTime(fs.LongTimeFormat, dt, fs);
            ++i;
            break;
        }
        case 't': {
            std::size_t n = count('t');
            out += FormatDateTime(n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs);
            i += n;
            break;
        }
        case '/': out += fs.DateSeparator; ++i; break;
        case ':': out += fs.TimeSeparator; ++i; break;
        default: out += c; ++i; break;
        }
    }
    return out;
}

std::string DateToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, dt, fs); }
std::string TimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime(fs.LongTimeFormat, dt, fs); }
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime("c", dt, fs); }

namespace {

// Order of the date parts from the short date format: "DMY", "MDY" or "YMD".
std::string DateOrder(const std::string& format) {
    std::string order;
    for (char c : LowerCase(format)) {
        char k = c == 'd' ? 'D' : c == 'm' ? 'M' : c == 'y' ? 'Y' : 0;
        // Only the first appearance of each letter counts, so "dd/mm/yyyy" gives "DMY". A format
        // lacking one of the three parts falls back to "MDY".
        if (k && order.find(k) == std::string::npos) order += k;
    }
    if (order.size() != 3) return "MDY";
    return order;
}

// Splits "12/07/2019" into numbers; accepts the date separator, and also
// '-', '/' and '.', which the stores and typists use.
bool SplitNumbers(std::string_view s, char sep, std::vector<int>& parts, std::vector<int>& widths) {
    parts.clear();
    widths.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        if (!(s[i] >= '0' && s[i] <= '9')) return false;
        int v = 0, w = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // An eighth digit is refused, which keeps v well within an int.
            if (w > 6) return false;
            v = v * 10 + (s[i] - '0');
            ++i;
            ++w;
        }
        parts.push_back(v);
        // The digit count is kept because the value alone cannot tell "19" from "0019", and
        // ExpandYear treats them differently.
        widths.push_back(w);
        if (i < s.size()) {
            if (s[i] != sep && s[i] != '/' && s[i] != '-' && s[i] != '.') return false;
            ++i;
            // A separator must be followed by another number, so "12/07/" fails.
            if (i == s.size()) return false;
        }
    }
    return !parts.empty();
}

int ExpandYear(int y, int width, const TFormatSettings& fs) {
    if (width > 2) return y;
    int thisYear, m, d;
    DecodeDate(Date(), thisYear, m, d);
    // In 2024 with a window of 50 the earliest year is 1974 and the base 1900: 80 becomes 1980,
    // while 30 gives 1930, which is too early and moves to 2030. With a window of 0 the current
    // century is used as it is.
    int century = thisYear - fs.TwoDigitYearCenturyWindow;
    int base = century - century % 100;
    y += base;
    if (fs.TwoDigitYearCenturyWindow > 0 && y < century) y += 100;
    return y;
}

} // namespace

bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    std::vector<int> p, w;
    if (!SplitNumbers(t, fs.DateSeparator, p, w)) return false;
    std::string order = DateOrder(fs.ShortDateFormat);
    int y, m, d;
    if (p.size() == 3) {
        int vals[3] = {p[0], p[1], p[2]};
        int wid[3] = {w[0], w[1], w[2]};
        // A four-digit first part is a year whatever the format says.
        if (wid[0] == 4 && order != "YMD") order = "YMD";
        // DateOrder returns each of the three letters exactly once, so these lookups always
        // succeed.
        int yi = static_cast<int>(order.find('Y')), mi = static_cast<int>(order.find('M')),
            di = static_cast<int>(order.find('D'));
        y = ExpandYear(vals[yi], wid[yi], fs);
        m = vals[mi];
        d = vals[di];
    } else if (p.size() == 2) {
        // Two numbers are a day and a month of the current year; only "DMY" puts the day first.
        int cy, cm, cd;
        DecodeDate(Date(), cy, cm, cd);
        y = cy;
        if (order == "DMY") { d = p[0]; m = p[1]; }
        else if (order == "YMD") { m = p[0]; d = p[1]; }
        else { m = p[0]; d = p[1]; }
    } else {
        return false;
    }
    // Impossible dates such as 31/02 are refused here, and out is written only on success.
    return TryEncodeDate(y, m, d, out);
}

bool TryStrToTime(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    if (t.empty()) return false;
    bool pm = false, am = false;
    std::string lower = LowerCase(t);
    for (const auto& [marker, isPm] : {std::pair<std::string, bool>{LowerCase(fs.TimePMString), true},
                                       {LowerCase(fs.TimeAMString), false}, {"pm", true}, {"am", false}}) {
        // An empty marker would match every text, so it is skipped. The marker must also be
        // shorter than the text, since "pm" alone is no time.
        if (!marker.empty() && lower.size() > marker.size() &&
            lower.compare(lower.size() - marker.size(), marker.size(), marker) == 0) {
            (isPm ? pm : am) = true;
            t = Trim(t.substr(0, t.size() - marker.size()));
            break;
        }
    }
    int parts[4] = {0, 0, 0, 0};
    int n = 0;
    std::size_t i = 0;
    while (i < t.size() && n < 4) {
        if (!(t[i] >= '0' && t[i] <= '9')) return false;
        int v = 0, w = 0;
        // Stops after four digits; a fifth then fails the separator check below.
        while (i < t.size() && t[i] >= '0' && t[i] <= '9' && w < 4) { v = v * 10 + (t[i] - '0'); ++i; ++w; }
        parts[n++] = v;
        if (i < t.size()) {
            // A dot or comma is accepted only after the seconds, where it introduces the
            // milliseconds: "10:20:30.250" gives 250.
            if (t[i] != fs.TimeSeparator && t[i] != ':' && !(n == 3 && (t[i] == '.' || t[i] == ','))) return false;
            ++i;
        }
    }
    // Hour and minute are required, and text left after the fourth number makes the whole input
    // fail.
    if (i != t.size() || n < 2) return false;
    int h = parts[0];
    // 3 pm becomes 15 and 12 pm stays 12, while 12 am becomes 0.
    if (pm && h < 12) h += 12;
    if (am && h == 12) h = 0;
    return TryEncodeTime(h, parts[1], parts[2], parts[3], out);
}

bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs) {
    std::string t = Trim(s);
    // Only the first blank divides date from time, so "12/07/2019 3:05 pm" keeps its marker with
    // the time. Without a blank the text must be a date alone.
    auto blank = t.find(' ');
    if (blank == std::string::npos) return TryStrToDate(t, out, fs);
    TDateTime d, tm;
    if (!TryStrToDate(t.substr(0, blank), d, fs)) return false;
    if (!TryStrToTime(t.substr(blank + 1), tm, fs)) return false;
    // 1899-12-29 06:00 becomes -1 - 0.25 = -1.25, which decodes back to the same date and time.
    out = Combine(d, tm);
    return true;
}

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
    TDateTime r;
    if (!TryStrToDate(s, r, fs)) throw EConvertError(msg::InvalidDate(std::string(s)));
    return r;
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
    TDateTime r;
    if (!TryStrToDateTime(s, r, fs)) throw EConvertError(msg::InvalidDateTime(std::string(s)));
    return r;
}

std::string DateTimeToIso(TDateTime dt) {
    int y, m, d, h, mi, s, ms;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, mi, s, ms);
    char buf[40];
    // Milliseconds count in this test but are not printed, so half a second past midnight still
    // gets " 00:00:00".
    if (h == 0 && mi == 0 && s == 0 && ms == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    return buf;
}

bool TryIsoToDateTime(std::string_view s, TDateTime& out) {
    int y, m, d, h = 0, mi = 0, sec = 0;
    std::string t(s);
    // The blank or "T" is matched but not counted, so n is 3 for a bare date, 5 with minutes and 6
    // with seconds.
    int n = std::sscanf(t.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d:%2d", &y, &m, &d, &h, &mi, &sec);
    if (n < 3) return false;
    TDateTime date, time = 0;
    if (!TryEncodeDate(y, m, d, date)) return false;
    // Missing seconds count as 0, and a bare date keeps time at 0.
    if (n >= 5 && !TryEncodeTime(h, mi, n >= 6 ? sec : 0, 0, time)) return false;
    out = Combine(date, time);
    return true;
}

} // namespace rtl
