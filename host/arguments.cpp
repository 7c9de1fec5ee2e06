/*
 * Turns the text of command-line options into typed values, or throws EUsage with a message for
 * the person at the keyboard. Integers pass through one digit-by-digit parser, which the company
 * and seed readers call with their own limits; a date is checked for shape first and against the
 * calendar second. A selection condition is cut from left to right into field, operator and
 * values, and leaves as a JSON object. The readers share no state and can be called in any order;
 * the option helpers in the header turn their EUsage into CLI11's validation error.
 */
#include "host/arguments.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/maker/qbe_sql.h"
#include "platform/rtl/strings.h"

namespace host {

namespace {

// Does not return, so a caller needs no return after it on its failing path.
[[noreturn]] void Refuse(const std::string& option, const std::string& takes, const std::string& text) {
    throw EUsage(option + " takes " + takes + ", not '" + text + "'");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits only, at most `maximum`.
bool TryUnsigned(const std::string& text, std::uint64_t maximum, std::uint64_t& out) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so the value can neither wrap nor pass the limit. With maximum
        // 2147483647 and value 214748364, a next digit 7 gives (2147483647 - 7) / 10 = 214748364
        // and passes; an 8 gives 214748363 and is refused. The subtraction needs a maximum of at
        // least 9.
        if (value > (maximum - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // Written only on success: a refused text leaves the caller's variable as it was.
    out = value;
    return true;
}

int Int32Of(const std::string& text, const std::string& option, const std::string& takes) {
    std::uint64_t value = 0;
    if (!TryUnsigned(text, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()), value))
        Refuse(option, takes, text);
    return static_cast<int>(value);
}

} // namespace

rtl::TDateTime DateArgument(const std::string& text, const std::string& option) {
    // The length is tested first, so the fixed positions 4 and 7 exist when they are read.
    bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    for (std::size_t i = 0; shaped && i < text.size(); ++i) shaped = i == 4 || i == 7 || IsDigit(text[i]);
    if (!shaped) Refuse(option, "a date as YYYY-MM-DD", text);
    // The shape check above leaves only digits in these three pieces, so std::stoi cannot throw
    // here.
    const int year = std::stoi(text.substr(0, 4)), month = std::stoi(text.substr(5, 2)),
              day = std::stoi(text.substr(8, 2));
    rtl::TDateTime date = 0;
    if (!rtl::TryEncodeDate(year, month, day, date)) {
        // The month is judged first, so DaysInMonth is asked only about months 1 to 12.
        // "2023-02-29" is told that the month has 28 days.
        std::string why = month < 1 || month > 12 ? "there is no month " + std::to_string(month)
                                                  : "that month has " + std::to_string(rtl::DaysInMonth(year, month)) +
                                                        " days";
        if (year == 0) why = "there is no year 0";
        throw EUsage(option + " " + text + ": the date does not exist (" + why + ")");
    }
    return date;
}

void CheckDateRange(rtl::TDateTime from, rtl::TDateTime to) {
    auto iso = [](rtl::TDateTime d) { return rtl::FormatDateTime("yyyy'-'mm'-'dd", d); };
    if (from > to) throw EUsage("--from " + iso(from) + " is after --to " + iso(to));
}

int CompanyArgument(const std::string& text, const std::string& option) {
    return Int32Of(text, option, "a company code (decimal digits)");
}

std::vector<int> CompanyListArgument(const std::string& text, const std::string& option) {
    std::vector<int> out;
    std::stringstream in(text);
    // Items are not trimmed: "1,,2" gives 1 and 2, but "1, 2" is refused because the blank is no
    // digit. An empty text gives an empty list.
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(Int32Of(item, option, "company codes separated by commas (\"1,2\")"));
    return out;
}

std::uint64_t SeedArgument(const std::string& text, const std::string& option) {
    std::uint64_t value = 0;
    if (!TryUnsigned(text, std::numeric_limits<std::uint64_t>::max(), value))
        Refuse(option, "a whole number from 0 to 18446744073709551615", text);
    return value;
}

std::string TextArgument(const std::string& text, const std::string& option) {
    if (!rtl::IsValidUtf8(text)) throw EUsage(option + " is not UTF-8 text");
    // Read as unsigned, so the bytes of accented letters, 0x80 and up, do not compare as negative
    // and count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) throw EUsage(option + " holds a control character");
    return text;
}

std::string SourceArgument(const std::string& text, const std::string& option) {
    const std::string source = rtl::LowerCase(TextArgument(text, option));
    // Both spellings are returned as they came, so a caller that compares the result has to accept
    // "prenomina" with and without the accent.
    if (source != "acumulados" && source != "prenomina" && source != "prenómina")
        throw EUsage(option + " is acumulados or prenomina, not '" + text + "'");
    return source;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsOperatorSymbol(char c) { return c == '<' || c == '>' || c == '=' || c == '!'; }

// The words of `text` from `at` on, split at blanks.
std::vector<std::string> Words(const std::string& text, std::size_t at) {
    std::istringstream in(text.substr(at));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

} // namespace

std::string SelectOperatorList() {
    std::string list;
    for (const std::string& op : maker::QbeOperators()) list += (list.empty() ? "" : ", ") + op;
    return list;
}

nlohmann::json SelectArgument(const std::string& text, const std::string& option) {
    // Called for its exceptions only; the result is the same text.
    TextArgument(text, option);
    auto refuse = [&](const std::string& why) { throw EUsage(option + " '" + text + "': " + why); };
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::size_t fieldStart = at;
    while (at < text.size() && !IsBlank(text[at]) && !IsOperatorSymbol(text[at])) ++at;
    const std::string field = text.substr(fieldStart, at - fieldStart);
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (field.empty() || at == text.size())
        throw EUsage(option + " takes \"FIELD OPERATOR VALUE\", not '" + text + "'");

    // The operator: a run of symbols, or the longest word operator the
    // words that follow spell.
    std::string op;
    std::size_t opEnd = at;
    // The check above guarantees a character at this position. The whole run of symbols is taken,
    // so "A>=5" gives ">=" and "A=!5" gives "=!", which the list check then decides on.
    if (IsOperatorSymbol(text[at])) {
        while (opEnd < text.size() && IsOperatorSymbol(text[opEnd])) ++opEnd;
        op = text.substr(at, opEnd - at);
    } else {
        while (opEnd < text.size() && !IsBlank(text[opEnd])) ++opEnd;
        op = rtl::LowerCase(text.substr(at, opEnd - at));
        for (const std::string& known : maker::QbeOperators()) {
            const std::size_t blank = known.find(' ');
            // Only operators of two words matter here. For "A is empty", op is "is"; the known "is
            // empty" starts with it and the next word matches its remainder, so op becomes "is
            // empty" and opEnd moves past "empty".
            if (blank == std::string::npos || known.substr(0, blank) != op) continue;
            const std::vector<std::string> next = Words(text, opEnd);
            if (!next.empty() && rtl::LowerCase(next[0]) == known.substr(blank + 1)) {
                op = known;
                opEnd = text.find(next[0], opEnd) + next[0].size();
            }
        }
    }
    const std::vector<std::string>& known = maker::QbeOperators();
    if (std::find(known.begin(), known.end(), op) == known.end())
        refuse("the operator '" + op + "' is not one of " + SelectOperatorList());

    std::string rest;
    // Runs of blanks inside the value shrink to one, and blanks at its ends disappear.
    for (const std::string& w : Words(text, opEnd)) rest += (rest.empty() ? "" : " ") + w;
    nlohmann::json values = nlohmann::json::array();
    if (op == "is empty") {
        if (!rest.empty()) refuse("is empty takes no value");
    } else if (op == "between" || op == "in") {
        std::stringstream parts(rest);
        for (std::string v; std::getline(parts, v, ',');) values.push_back(rtl::Trim(v));
    } else {
        // Any other operator gets exactly one value, commas included; with nothing after the
        // operator that value is an empty text.
        values.push_back(rest);
    }
    return {{"field", field}, {"operator", op}, {"values", values}};
}

std::string Wrapped(const std::string& text) {
    constexpr std::size_t kWidth = 64;  // beside the option column of 34
    std::string out, line;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // A word longer than the width is never cut: it gets a line of its own. The extra 1 is the
        // blank that would join the word to the line.
        if (!line.empty() && rtl::Length(line) + 1 + rtl::Length(word) > kWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

} // namespace host
