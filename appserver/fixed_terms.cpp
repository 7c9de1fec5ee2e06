/*
 * Shortens a SELECT by dropping GROUP BY and ORDER BY columns that its WHERE clause already holds
 * to one value. Tokens cuts the text into offsets; TStatement::Rewrite then checks the clause
 * layout, maps aliases to tables, gathers the fixed columns and splices the remaining terms into
 * the original text. The lookup passed in supplies a column's declared type and collation, which
 * decide whether equality means one stored value. A statement outside the plain form gives nullopt
 * instead of a partial rewrite.
 */
#include "appserver/fixed_terms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace appserver {
namespace {

// Quoted is a name in double quotes, backticks or brackets, and Text is a literal in single
// quotes. Keyword tests accept only Word and Punct, so a quoted name spelled FROM is not taken for
// a clause.
enum class TKind { Word, Quoted, Text, Number, Param, Punct };

// Begin and End are byte offsets into the statement, End exclusive, so the exact source text of a
// token can be copied back.
struct TToken {
    TKind Kind;
    std::size_t Begin, End;
};

// Bytes above 0x7F count as letters, which keeps a UTF-8 name in one word. The cast is needed
// because isalpha is undefined for negative values.
bool WordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool WordChar(char c) { return WordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

// The statement's tokens without blanks and comments; nullopt when a
// literal, quoted name or comment is left open.
std::optional<std::vector<TToken>> Tokens(std::string_view s) {
    std::vector<TToken> out;
    std::size_t i = 0;
    // Reads from the opening mark at i to its closing mark and leaves i just past it. A doubled
    // mark stands for itself, so 'it''s' is one token; brackets have no such escape.
    const auto closing = [&](char close, TKind kind) {
        const std::size_t begin = i;
        for (++i; i < s.size(); ++i) {
            if (s[i] != close) continue;
            if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
                ++i;
                continue;
            }
            out.push_back({kind, begin, ++i});
            return true;
        }
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (s.substr(i, 2) == "--") {
            const std::size_t end = s.find('\n', i);
            i = end == std::string_view::npos ? s.size() : end + 1;
        } else if (s.substr(i, 2) == "/*") {
            const std::size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 2;
        } else if (c == '\'') {
            if (!closing('\'', TKind::Text)) return std::nullopt;
        } else if (c == '"' || c == '`') {
            if (!closing(c, TKind::Quoted)) return std::nullopt;
        } else if (c == '[') {
            if (!closing(']', TKind::Quoted)) return std::nullopt;
        } else if (WordStart(c)) {
            const std::size_t begin = i;
            while (i < s.size() && WordChar(s[i])) ++i;
            out.push_back({TKind::Word, begin, i});
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            // Digits, a point, an exponent (with its sign), hexadecimal
            // digits: whatever SQLite reads as one number.
            const std::size_t begin = i;
            // 1e-5 is one token, but 0x1E+2 is three, because E is a digit there and the plus an
            // operator. The first character is a digit or a point, so s[i - 1] is read only once i
            // has moved past begin.
            while (i < s.size()) {
                const char d = s[i];
                if (std::isalnum(static_cast<unsigned char>(d)) || d == '.') {
                    ++i;
                } else if ((d == '+' || d == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E') &&
                           !(s.substr(begin, 2) == "0x" || s.substr(begin, 2) == "0X")) {
                    ++i;
                } else {
                    break;
                }
            }
            out.push_back({TKind::Number, begin, i});
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < s.size() && WordChar(s[i + 1])) {
            const std::size_t begin = i++;
            while (i < s.size() && WordChar(s[i])) ++i;
            out.push_back({TKind::Param, begin, i});
        } else if (c == '?') {
            const std::size_t begin = i++;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            out.push_back({TKind::Param, begin, i});
        } else {
            // Operators of two characters stay one token ("==", "<=", "||").
            static constexpr std::array<std::string_view, 8> kPairs{"==", "<=", ">=", "<>", "!=", "||", "<<", ">>"};
            // At the last character substr yields a single character, which matches no pair, so
            // the length is 1.
            const std::size_t length =
                std::find(kPairs.begin(), kPairs.end(), s.substr(i, 2)) != kPairs.end() ? 2 : 1;
            out.push_back({TKind::Punct, i, i + length});
            i += length;
        }
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The affinity SQLite gives a declared type is BLOB when the type is empty
// or names a BLOB; such a column may hold equal values of different types.
bool ComparesAsStored(const TColumnFacts& facts) {
    // INT, CHAR, CLOB and TEXT are looked for as well because SQLite applies those rules before
    // the one for BLOB. VARCHAR(20) with BINARY passes; with NOCASE it fails, since 'a' and 'A'
    // are equal there but stored differently.
    const std::string type = Upper(facts.DeclaredType);
    const bool blob = type.empty() || (type.find("BLOB") != std::string::npos && type.find("INT") == std::string::npos &&
                                       type.find("CHAR") == std::string::npos && type.find("CLOB") == std::string::npos &&
                                       type.find("TEXT") == std::string::npos);
    return !blob && Upper(facts.Collation) == "BINARY";
}

// Holds one tokenized statement. sql_ is a view, so the caller's text must outlive the object, and
// the tokens must come from that same text.
class TStatement {
public:
    TStatement(std::string_view sql, std::vector<TToken> tokens) : sql_(sql), t_(std::move(tokens)) {}

    std::optional<std::string> Rewrite(const TColumnLookup& lookup);

private:
    using TRange = std::pair<std::size_t, std::size_t>;  // tokens [first, second)

    std::string_view Text(const TToken& t) const { return sql_.substr(t.Begin, t.End - t.Begin); }
    // Ignores the case of the statement, but `word` must be given in upper case. An index past the
    // end answers false, so callers look ahead without a bounds check.
    bool Is(std::size_t i, std::string_view word) const {
        return i < t_.size() && (t_[i].Kind == TKind::Word || t_[i].Kind == TKind::Punct) &&
               Upper(Text(t_[i])) == word;
    }
    // Splits [r) at the top-level tokens `sep` (a word or a punctuation).
    std::vector<TRange> Split(TRange r, std::string_view sep) const {
        // At least one part comes back, and neighbouring separators give an empty one, which
        // callers have to handle. A.X, F(B, C) splits at its first comma only.
        std::vector<TRange> parts;
        int depth = 0;
        std::size_t from = r.first;
        for (std::size_t i = r.first; i < r.second; ++i) {
            if (Is(i, "(")) ++depth;
            else if (Is(i, ")")) --depth;
            else if (depth == 0 && Is(i, sep)) {
                parts.push_back({from, i});
                from = i + 1;
            }
        }
        parts.push_back({from, r.second});
        return parts;
    }
    // "alias.column" at token i, as "ALIAS.COLUMN".
    std::optional<std::string> Column(std::size_t i) const {
        // Both halves must be plain words, so a quoted name is not recognised. Upper case makes
        // a.id and A.ID the same key.
        if (i + 2 >= t_.size() || t_[i].Kind != TKind::Word || !Is(i + 1, ".") || t_[i + 2].Kind != TKind::Word)
            return std::nullopt;
        return Upper(Text(t_[i])) + "." + Upper(Text(t_[i + 2]));
    }
    // A literal number or text, or a parameter, filling [first, last).
    bool Value(std::size_t first, std::size_t last) const {
        // A sign is a token of its own, so -5 passes with two tokens while 5 + 1 fails with three.
        // NULL is a Word and is refused, which is right because = NULL holds for no row.
        if (first < last && (Is(first, "-") || Is(first, "+"))) ++first;
        if (last - first != 1) return false;
        const TKind k = t_[first].Kind;
        return k == TKind::Number || k == TKind::Text || k == TKind::Param;
    }
    // The column a condition "alias.column = value" (either way round) holds.
    std::optional<std::string> Fixed(TRange c) const {
        const std::size_t n = c.second - c.first;
        // Five tokens are the least possible: alias, point, column, equals, value. The test also
        // keeps c.second - 4 inside the condition.
        if (n < 5) return std::nullopt;
        if (auto col = Column(c.first); col && (Is(c.first + 3, "=") || Is(c.first + 3, "==")) &&
                                        Value(c.first + 4, c.second))
            return col;
        if (auto col = Column(c.second - 3);
            col && (Is(c.second - 4, "=") || Is(c.second - 4, "==")) && Value(c.first, c.second - 4))
            return col;
        return std::nullopt;
    }
    // Whether a term is exactly "alias.column" (with ASC or DESC when
    // `direction`) of a fixed column.
    bool FixedTerm(TRange term, const std::set<std::string>& fixed, bool direction) const {
        std::size_t n = term.second - term.first;
        // A.X DESC has four tokens; leaving out the direction makes it count as the three of A.X.
        if (direction && n == 4 && (Is(term.first + 3, "ASC") || Is(term.first + 3, "DESC"))) n = 3;
        if (n != 3) return false;
        const auto col = Column(term.first);
        return col && fixed.count(*col);
    }

    std::string_view sql_;
    std::vector<TToken> t_;
};

std::optional<std::string> TStatement::Rewrite(const TColumnLookup& lookup) {
    std::size_t end = t_.size();
    while (end > 0 && Is(end - 1, ";")) --end;
    if (end == 0 || !Is(0, "SELECT")) return std::nullopt;

    // The plain form: nothing that makes a WHERE condition hold less than
    // the whole statement, nor a second SELECT.
    static const std::set<std::string> kRefused{"SELECT", "UNION", "INTERSECT", "EXCEPT", "WITH", "OVER",
                                                "WINDOW", "DISTINCT", "HAVING", "LIMIT", "JOIN", "USING",
                                                "NATURAL", "COLLATE", "VALUES", "ON", ";"};
    // The scan covers parentheses too, so a subquery anywhere refuses the statement, while a
    // literal 'UNION' does not. Trailing semicolons are already cut off, so one found here
    // separates two statements.
    for (std::size_t i = 1; i < end; ++i)
        if ((t_[i].Kind == TKind::Word || t_[i].Kind == TKind::Punct) && kRefused.count(Upper(Text(t_[i]))))
            return std::nullopt;

    // The top-level clauses, each once and in order.
    std::size_t from = 0, where = 0, group = 0, order = 0;
    int depth = 0;
    for (std::size_t i = 1; i < end; ++i) {
        if (Is(i, "(")) ++depth;
        else if (Is(i, ")")) --depth;
        else if (depth != 0) continue;
        else if (Is(i, "FROM")) {
            // Zero stands for a clause not yet seen, which works because token 0 is SELECT and no
            // clause can start there.
            if (from || where || group || order) return std::nullopt;
            from = i;
        } else if (Is(i, "WHERE")) {
            if (!from || where || group || order) return std::nullopt;
            where = i;
        } else if (Is(i, "GROUP") && Is(i + 1, "BY")) {
            if (!where || group || order) return std::nullopt;
            group = i;
        } else if (Is(i, "ORDER") && Is(i + 1, "BY")) {
            if (!where || order) return std::nullopt;
            order = i;
        }
    }
    // An unbalanced parenthesis leaves depth nonzero. Without WHERE nothing is fixed, and without
    // GROUP BY or ORDER BY there is nothing to drop.
    if (depth != 0 || !from || !where || (!group && !order)) return std::nullopt;

    // FROM: "table [AS] alias" items, each alias once.
    std::map<std::string, std::string> tables;
    for (TRange item : Split({from + 1, where}, ",")) {
        const std::size_t n = item.second - item.first;
        // A point, a parenthesis or a quoted name ends the attempt here, so schema.table is not
        // accepted.
        for (std::size_t i = item.first; i < item.second; ++i)
            if (t_[i].Kind != TKind::Word) return std::nullopt;
        std::string table, alias;
        if (n == 1) table = alias = std::string(Text(t_[item.first]));
        else if (n == 2 && !Is(item.first + 1, "AS")) {
            table = Text(t_[item.first]);
            alias = Text(t_[item.first + 1]);
        } else if (n == 3 && Is(item.first + 1, "AS")) {
            table = Text(t_[item.first]);
            alias = Text(t_[item.first + 2]);
        } else {
            return std::nullopt;
        }
        // Aliases are compared in upper case, and a repeated one is refused because a column could
        // then belong to either table.
        if (!tables.emplace(Upper(alias), table).second) return std::nullopt;
    }

    // WHERE: a chain of AND; the columns its conditions fix.
    const std::size_t whereEnd = group ? group : order ? order : end;
    // OR would let a row pass without meeting each condition, and BETWEEN and CASE can hold an AND
    // of their own at which Split would cut. Within parentheses they do not matter, since Split
    // leaves the whole group in one part.
    depth = 0;
    for (std::size_t i = where + 1; i < whereEnd; ++i) {
        if (Is(i, "(")) ++depth;
        else if (Is(i, ")")) --depth;
        else if (depth == 0 && (Is(i, "OR") || Is(i, "CASE") || Is(i, "BETWEEN"))) return std::nullopt;
    }
    std::set<std::string> fixed;
    // A condition that fixes nothing is passed over: joined by AND, it can only narrow the rows
    // further.
    for (TRange c : Split({where + 1, whereEnd}, "AND")) {
        const auto col = Fixed(c);
        if (!col) continue;
        const std::size_t dot = col->find('.');
        const auto table = tables.find(col->substr(0, dot));
        if (table == tables.end()) continue;
        // The lookup gets the table name as written and the column in upper case. Without facts
        // the column does not count as fixed.
        const auto facts = lookup(table->second, col->substr(dot + 1));
        if (facts && ComparesAsStored(*facts)) fixed.insert(*col);
    }
    if (fixed.empty()) return std::nullopt;

    // The terms that stay, as the statement wrote them.
    bool dropped = false;
    // Returns the new term list of one clause, or nullopt when the clause is to stay as it is.
    // With A.X = 5 in WHERE, GROUP BY A.X, A.Y becomes A.Y.
    const auto keep = [&](TRange clause, bool direction, bool keepOne, bool needOther) -> std::optional<std::string> {
        std::vector<TRange> terms = Split(clause, ",");
        std::vector<TRange> kept;
        for (TRange term : terms) {
            if (term.first == term.second) return std::nullopt;
            if (!FixedTerm(term, fixed, direction)) kept.push_back(term);
        }
        if (kept.size() == terms.size()) return std::nullopt;
        // Neither clause may end up without terms: GROUP BY keeps its first term, and ORDER BY is
        // left whole.
        if (kept.empty()) {
            if (needOther) return std::nullopt;
            if (keepOne) kept.push_back(terms.front());
        }
        dropped = true;
        std::string out;
        for (TRange term : kept) {
            if (!out.empty()) out += ", ";
            // Copies from the first token to the last, so spacing, letter case and a trailing DESC
            // survive.
            out += sql_.substr(t_[term.first].Begin, t_[term.second - 1].End - t_[term.first].Begin);
        }
        return out;
    };
    // With group or order at zero these ranges mean nothing; they are used only after testing that
    // the clause exists.
    const TRange groupTerms{group + 2, order ? order : end};
    const TRange orderTerms{order + 2, end};
    const auto groupKept = group ? keep(groupTerms, false, true, false) : std::nullopt;
    const auto orderKept = order ? keep(orderTerms, true, false, true) : std::nullopt;
    if (!dropped) return std::nullopt;

    // The text again, the kept terms in place of the clauses' terms.
    std::string out;
    // Offset in the source up to which the text is already copied. It only moves forward, so GROUP
    // BY has to be replaced before ORDER BY.
    std::size_t at = 0;
    const auto replace = [&](TRange terms, const std::optional<std::string>& kept) {
        if (!kept || terms.first >= terms.second) return;
        out.append(sql_.substr(at, t_[terms.first].Begin - at));
        out += *kept;
        at = t_[terms.second - 1].End;
    };
    if (group) replace(groupTerms, groupKept);
    if (order) replace(orderTerms, orderKept);
    // The tail brings along whatever follows the last replaced term, such as a closing semicolon.
    out.append(sql_.substr(at));
    return out;
}

} // namespace

// The text is only borrowed during the call; the returned string owns its own copy.
std::optional<std::string> WithoutFixedTerms(std::string_view sql, const TColumnLookup& lookup) {
    auto tokens = Tokens(sql);
    if (!tokens) return std::nullopt;
    return TStatement(sql, std::move(*tokens)).Rewrite(lookup);
}

} // namespace appserver
