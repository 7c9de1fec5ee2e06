#pragma once
// Number formats of the run-time library: "#,##0.00", "(#,##0.00)",
// "#,##0.00;(#,##0.00)" and the like.  Up to three sections separated by
// ';' (positive; negative; zero).  In a section, '0' is a digit that is
// always shown, '#' a digit shown when significant, '.' the decimal point,
// ',' anywhere in the integer part asks for thousands grouping, and other
// characters and quoted texts are copied.  A negative number formatted with
// a one-section format gets a leading minus; with a negative section it is
// formatted as its absolute value with that section.  Separators come from
// the format settings.
#include <string>
#include <string_view>

#include "platform/rtl/formatsettings.h"

namespace rtl {

std::string FormatFloat(std::string_view format, double value,
                        const TFormatSettings& fs = FormatSettings());

} // namespace rtl
