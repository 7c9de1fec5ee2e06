#pragma once
// TDateTime: days since 1899-12-30 as a double, the fraction being the time
// of day; 0 stands for "no date".  Text forms follow the format settings and
// the run-time library's format tokens (d, dd, ddd, dddd, m, mm, mmm, mmmm,
// yy, yyyy, h, hh, n, nn, s, ss, z, zzz, am/pm, ampm, c, t, tt, /, :, quoted
// literals).
#include <string>
#include <string_view>

#include "platform/rtl/formatsettings.h"

namespace rtl {

using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);        // raises EConvertError on a bad date
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime dt);  // 1 = Sunday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

TDateTime Now();
TDateTime Date();   // today without time
TDateTime Time();
TDateTime DateOf(TDateTime dt);

std::string FormatDateTime(std::string_view format, TDateTime dt,
                           const TFormatSettings& fs = FormatSettings());
std::string DateToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());
std::string TimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());
std::string DateTimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());

// Parsing with the order of day, month and year of the short date format and
// its date separator; an optional time follows a date in the *DateTime forms.
bool TryStrToDate(std::string_view s, TDateTime& out, const TFormatSettings& fs = FormatSettings());
bool TryStrToDateTime(std::string_view s, TDateTime& out, const TFormatSettings& fs = FormatSettings());
bool TryStrToTime(std::string_view s, TDateTime& out, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDate(std::string_view s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs = FormatSettings());

// ISO forms used by the stores: "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS".
std::string DateTimeToIso(TDateTime dt);
bool TryIsoToDateTime(std::string_view s, TDateTime& out);

} // namespace rtl
