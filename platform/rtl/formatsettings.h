#pragma once
// The run-time library's format settings: one set per process, shared by the
// host, the module and the helper libraries (they run on the same run-time
// package), so what the module sets here holds for the whole process.
#include <string>

namespace rtl {

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "a.m.";
    std::string TimePMString = "p.m.";
    int TwoDigitYearCenturyWindow = 50;
    std::string ShortMonthNames[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                       "jul", "ago", "sep", "oct", "nov", "dic"};
    std::string LongMonthNames[12] = {"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                      "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    std::string ShortDayNames[7] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    std::string LongDayNames[7] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
};

// The process-wide settings.
TFormatSettings& FormatSettings();

} // namespace rtl
