#pragma once
// The host's option values, read once into typed values.  Each reader takes
// the whole text or nothing: a value that is not exactly what the option
// takes raises EUsage with one line that names the option and the value.
// The Add*Option helpers declare an option whose value goes through a
// reader while CLI11 parses, so a bad value is a usage error like an
// unknown option.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rtl/datetime.h"

namespace host {

// A usage error: a value an option does not take, or options that do not go
// together.  The host exits with status 2 and points at the command's help.
class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// YYYY-MM-DD, a real calendar date, nothing before or after it.
rtl::TDateTime DateArgument(const std::string& text, const std::string& option);
// The first date not after the last.
void CheckDateRange(rtl::TDateTime from, rtl::TDateTime to);
// A company code: decimal digits only, at most 2147483647.
int CompanyArgument(const std::string& text, const std::string& option);
// Company codes separated by commas ("1,2"); empty items are skipped.
std::vector<int> CompanyListArgument(const std::string& text, const std::string& option);
// A seed: decimal digits only, at most 18446744073709551615.
std::uint64_t SeedArgument(const std::string& text, const std::string& option);
// Text handed to the module: UTF-8, no control characters.
std::string TextArgument(const std::string& text, const std::string& option);
// The request's source: acumulados or prenomina (prenómina), in any letter
// case; returned in lower case.
std::string SourceArgument(const std::string& text, const std::string& option);
// "FIELD OPERATOR VALUE" as the query-by-example condition it stands for.
// The operator is one the query-by-example knows (maker::QbeOperators());
// a symbolic one needs no blanks around it ("COD_CCOS=20").  between and in
// take their values separated by commas; "is empty" takes none.
nlohmann::json SelectArgument(const std::string& text, const std::string& option = "--select");
// The operators of a selection condition, as its help lists them.
std::string SelectOperatorList();

// A help text broken into lines that keep the help within 100 columns.
std::string Wrapped(const std::string& text);

// An option read by `reader` into `target`.
template <class T>
CLI::Option* AddReadOption(CLI::App& app, const std::string& name, T& target,
                           std::type_identity_t<std::function<T(const std::string&, const std::string&)>> reader,
                           const std::string& description) {
    const std::string option = name.substr(0, name.find(','));
    return app.add_option_function<std::string>(
        name,
        [&target, reader, option](const std::string& text) {
            try {
                target = reader(text, option);
            } catch (const EUsage& e) {
                throw CLI::ValidationError(e.what());
            }
        },
        description);
}

// A repeatable option, each value read by `reader` and appended to `target`.
template <class T>
CLI::Option* AddRepeatedReadOption(CLI::App& app, const std::string& name, std::vector<T>& target,
                                   std::type_identity_t<std::function<T(const std::string&, const std::string&)>> reader,
                                   const std::string& description) {
    return app.add_option_function<std::vector<std::string>>(
        name,
        [&target, reader, name](const std::vector<std::string>& texts) {
            target.clear();
            try {
                for (const std::string& text : texts) target.push_back(reader(text, name));
            } catch (const EUsage& e) {
                throw CLI::ValidationError(e.what());
            }
        },
        description);
}

} // namespace host
