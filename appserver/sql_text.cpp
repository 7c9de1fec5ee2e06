// The SQL scanner that the statement guard, the statement script and the
// lighter statements share (sql_text.h).
#include "appserver/sql_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace appserver {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool WordStart(char c) {
    // The cast matters where char is signed: the first byte of a UTF-8 "ñ", 0xC3, would otherwise
    // compare as -61 and not count as a letter.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool WordChar(char c) { return WordStart(c) || Digit(c) || c == '$'; }

} // namespace

// Each token begins where the last one ended, and each branch takes at least one character, so the
// scan leaves no gaps and comes to an end.
bool TSqlScanner::Next(TSqlToken& token) {
    const std::string_view s = text_;
    std::size_t i = at_;
    if (i >= s.size()) return false;
    token = {TSqlKind::Punct, i, i, false};
    const char c = s[i];
    // Up to the quote `close`, a doubled one standing for itself unless
    // the quote is ]; open when the text ends first.
    const auto quoted = [&](TSqlKind kind, char close) {
        token.Kind = kind;
        for (++i; i < s.size(); ++i) {
            if (s[i] != close) continue;
            // Skips both quotes of a doubled pair. In 'it''s' the quote at 3 is followed by one at
            // 4, so reading goes on at 5 and the token ends at 7, after the quote at 6.
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                ++i;
                continue;
            }
            return i + 1;
        }
        token.Open = true;
        return s.size();
    };
    std::size_t end;
    if (Blank(c)) {
        token.Kind = TSqlKind::Blank;
        end = i + 1;
        while (end < s.size() && Blank(s[end])) ++end;
    } else if (s.substr(i, 2) == "--") {
        token.Kind = TSqlKind::Comment;
        // The newline stays outside the comment and opens the next blank token. Without a newline,
        // find gives npos and min turns it into the end of the text.
        end = std::min(s.find('\n', i), s.size());
    } else if (s.substr(i, 2) == "/*") {
        token.Kind = TSqlKind::Comment;
        const std::size_t close = s.find("*/", i + 2);
        token.Open = close == std::string_view::npos;
        end = token.Open ? s.size() : close + 2;
    } else if (c == '\'') {
        end = quoted(TSqlKind::Text, '\'');
    } else if (c == '"' || c == '`') {
        end = quoted(TSqlKind::Quoted, c);
    } else if (c == '[') {
        end = quoted(TSqlKind::Quoted, ']');
    } else if (WordStart(c)) {
        token.Kind = TSqlKind::Word;
        end = i + 1;
        while (end < s.size() && WordChar(s[end])) ++end;
    } else if (Digit(c) || (c == '.' && i + 1 < s.size() && Digit(s[i + 1]))) {
        token.Kind = TSqlKind::Number;
        // A sign continues a number only after a decimal exponent's e: "1e+2" is one token, while
        // "0x1E+2" is three, as E is a hexadecimal digit there. The first character is a digit or
        // a point and is taken at once, so s[end - 1] stays inside the token.
        const bool hex = s.substr(i, 2) == "0x" || s.substr(i, 2) == "0X";
        end = i;
        while (end < s.size()) {
            const char d = s[end];
            if (std::isalnum(static_cast<unsigned char>(d)) || d == '.') ++end;
            else if ((d == '+' || d == '-') && !hex && (s[end - 1] == 'e' || s[end - 1] == 'E')) ++end;
            else break;
        }
    } else if ((c == ':' || c == '@' || c == '$') && i + 1 < s.size() && WordChar(s[i + 1])) {
        token.Kind = TSqlKind::Param;
        end = i + 1;
        while (end < s.size() && WordChar(s[end])) ++end;
    } else if (c == '?') {
        token.Kind = TSqlKind::Param;
        end = i + 1;
        while (end < s.size() && Digit(s[end])) ++end;
    } else {
        static constexpr std::array<std::string_view, 8> kPairs{"==", "<=", ">=", "<>", "!=", "||", "<<", ">>"};
        // At the last character substr yields a single character, which matches no pair, so the
        // length is 1.
        end = i + (std::find(kPairs.begin(), kPairs.end(), s.substr(i, 2)) != kPairs.end() ? 2 : 1);
    }
    token.End = end;
    at_ = end;
    return true;
}

// The tokens hold offsets and no text, so they are of use only together with the text they were
// cut from.
std::vector<TSqlToken> SqlTokens(std::string_view text) {
    std::vector<TSqlToken> out;
    TSqlScanner scan(text);
    TSqlToken t{};
    while (scan.Next(t)) out.push_back(t);
    return out;
}

} // namespace appserver
