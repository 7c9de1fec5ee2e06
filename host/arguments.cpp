#include "host/arguments.h"

#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/rtl/strings.h"

namespace host {

namespace {

[[noreturn]] void Refuse(const std::string& option, const std::string& takes, const std::string& text) {
    throw std::runtime_error(option + " takes " + takes + ", not '" + text + "'");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits only, at most `maximum`.
bool TryUnsigned(const std::string& text, std::uint64_t maximum, std::uint64_t& out) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (maximum - digit) / 10) return false;
        value = value * 10 + digit;
    }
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
    bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-';
    for (std::size_t i = 0; shaped && i < text.size(); ++i) shaped = i == 4 || i == 7 || IsDigit(text[i]);
    rtl::TDateTime date = 0;
    if (!shaped || !rtl::TryEncodeDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                                       std::stoi(text.substr(8, 2)), date))
        Refuse(option, "a date as YYYY-MM-DD", text);
    return date;
}

void CheckDateRange(const std::string& from, const std::string& to) {
    if (DateArgument(from, "--from") > DateArgument(to, "--to"))
        throw std::runtime_error("--from " + from + " is after --to " + to);
}

int CompanyArgument(const std::string& text, const std::string& option) {
    return Int32Of(text, option, "a company code (decimal digits)");
}

std::vector<int> CompanyListArgument(const std::string& text, const std::string& option) {
    std::vector<int> out;
    std::stringstream in(text);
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

void CheckTextArgument(const std::string& text, const std::string& option) {
    if (!rtl::IsValidUtf8(text)) throw std::runtime_error(option + " is not UTF-8 text");
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) throw std::runtime_error(option + " holds a control character");
}

nlohmann::json SelectArgument(const std::string& text) {
    CheckTextArgument(text, "--select");
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 2) throw std::runtime_error("--select takes \"FIELD OPERATOR VALUE\", not '" + text + "'");
    std::size_t next = 2;
    std::string op = rtl::LowerCase(words[1]);
    if ((op == "starts" || op == "is") && words.size() > 2) {
        op += " " + rtl::LowerCase(words[2]);
        next = 3;
    }
    std::string rest;
    for (std::size_t i = next; i < words.size(); ++i) rest += (rest.empty() ? "" : " ") + words[i];
    nlohmann::json values = nlohmann::json::array();
    if (op == "is empty") {
        if (!rest.empty()) throw std::runtime_error("--select '" + text + "': is empty takes no value");
    } else if (op == "between" || op == "in") {
        std::stringstream parts(rest);
        for (std::string v; std::getline(parts, v, ',');) values.push_back(rtl::Trim(v));
    } else {
        values.push_back(rest);
    }
    return {{"field", words[0]}, {"operator", op}, {"values", values}};
}

} // namespace host
