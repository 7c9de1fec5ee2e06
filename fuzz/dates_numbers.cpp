// Date and number texts of the run-time library: any text reads or is
// refused, in the settings a session may have, and what reads writes back.
#include <cmath>

#include "fuzz_input.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numfmt.h"
#include "platform/rtl/strings.h"

namespace {

rtl::TFormatSettings Settings(std::uint8_t choice) {
    rtl::TFormatSettings fs;
    static const char* const dateFormats[] = {"dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd", "d/m/yy",
                                              "dd/mm/yy",   "yyyy/m/d",   "d/m/yyyy",   "m/d/yyyy"};
    fs.ShortDateFormat = dateFormats[choice & 7];
    fs.DateSeparator = (choice & 8) ? '-' : '/';
    if (choice & 16) {
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
    }
    if (choice & 32) fs.TwoDigitYearCenturyWindow = 0;
    return fs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view input = fuzz::Text(data, size);
    const rtl::TFormatSettings fs = Settings(data[0]);
    const std::string_view text = input.substr(1);

    rtl::TDateTime dt;
    // Four-digit years write every date a text may give; two-digit ones
    // read back in the century window.
    const bool fullYear = fs.ShortDateFormat.find("yyyy") != std::string::npos;
    if (rtl::TryStrToDate(text, dt, fs) && fullYear) {
        rtl::TDateTime back;
        if (!rtl::TryStrToDate(rtl::DateToStr(dt, fs), back, fs) || back != dt)
            fuzz::Broken("a date read does not read back from its text", input);
    }
    if (rtl::TryStrToDateTime(text, dt, fs)) (void)rtl::DateTimeToStr(dt, fs);
    if (rtl::TryStrToTime(text, dt, fs)) (void)rtl::TimeToStr(dt, fs);
    if (rtl::TryIsoToDateTime(text, dt)) {
        rtl::TDateTime back;
        if (!rtl::TryIsoToDateTime(rtl::DateTimeToIso(dt), back) || std::fabs(back - dt) > 1e-6)
            fuzz::Broken("an ISO date read does not read back from its text", input);
    }

    rtl::FormatSettings() = fs;  // the number routines read the process's settings
    int i;
    if (rtl::TryStrToInt(text, i) && rtl::StrToInt(rtl::IntToStr(i)) != i)
        fuzz::Broken("an integer read does not read back from its text", input);
    try {
        (void)rtl::StrToInt64(text);
    } catch (const rtl::EConvertError&) {
    }
    double d;
    if (rtl::TryStrToFloat(text, d)) {
        (void)rtl::FloatToStr(d);
        (void)rtl::FormatFloat("#,##0.00;(#,##0.00)", d, fs);
        (void)rtl::FormatFloat("0.###E+00", d, fs);
    }
    rtl::FormatSettings() = rtl::TFormatSettings();
    return 0;
}
