#pragma once
// Strict readers of the host's option values.  Each takes the whole text or
// nothing: a value that is not exactly what the option takes raises
// std::runtime_error with one line that names the option and the value.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rtl/datetime.h"

namespace host {

// YYYY-MM-DD, a real calendar date, nothing before or after it.
rtl::TDateTime DateArgument(const std::string& text, const std::string& option);
// The first date not after the last.
void CheckDateRange(const std::string& from, const std::string& to);
// A company code: decimal digits only, at most 2147483647.
int CompanyArgument(const std::string& text, const std::string& option);
// Company codes separated by commas ("1,2"); empty items are skipped.
std::vector<int> CompanyListArgument(const std::string& text, const std::string& option);
// A seed: decimal digits only, at most 18446744073709551615.
std::uint64_t SeedArgument(const std::string& text, const std::string& option);
// Text handed to the module: UTF-8, no control characters.
void CheckTextArgument(const std::string& text, const std::string& option);
// "FIELD OPERATOR VALUE" as the query-by-example condition it stands for:
// the operator may be two words ("starts with", "is empty"); between and in
// take their values separated by commas; "is empty" takes none.
nlohmann::json SelectArgument(const std::string& text);

} // namespace host
