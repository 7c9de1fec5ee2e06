// The lighter forms of a report's statements (lighter_statements.h): two
// rewrites, each a function of TStatement with its rule on the line above it.
// TQueryRunner calls them when a statement is first prepared and runs the
// lighter form in its place only when SQLite prepares it to the same columns
// and parameters; MORVEX_LIGHTER_STATEMENTS=0 (TQueryRunnerOptions::
// LighterStatements = false) turns them off, and every statement runs as sent.
#include "appserver/lighter_statements.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

#include "appserver/sql_text.h"

namespace appserver {
namespace {

using TKind = TSqlKind;
using TToken = TSqlToken;

// The statement's tokens without blanks and comments; nullopt when a
// literal, quoted name or comment is left open.
std::optional<std::vector<TToken>> Tokens(std::string_view s) {
    // SQLite reads a text only up to a NUL.
    if (s.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<TToken> out;
    TSqlScanner scan(s);
    TToken t{};
    while (scan.Next(t)) {
        if (t.Open) return std::nullopt;
        if (t.Kind != TKind::Blank && t.Kind != TKind::Comment) out.push_back(t);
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
    // An equality can pin a column to one stored value only when equal values are stored alike. An
    // untyped column may hold both 1 and 1.0, and a collation other than BINARY may treat
    // different texts as equal.
    const std::string type = Upper(facts.DeclaredType);
    const bool blob = type.empty() || (type.find("BLOB") != std::string::npos && type.find("INT") == std::string::npos &&
                                       type.find("CHAR") == std::string::npos && type.find("CLOB") == std::string::npos &&
                                       type.find("TEXT") == std::string::npos);
    return !blob && Upper(facts.Collation) == "BINARY";
}

class TStatement {
public:
    TStatement(std::string_view sql, std::vector<TToken> tokens) : sql_(sql), t_(std::move(tokens)) {}

    // Finds the clauses of the plain form; false when the statement is not
    // of that form.
    bool Parse();
    std::optional<std::string> DropFixed(const TColumnLookup& lookup) const;
    std::optional<std::string> SemiJoin(const TColumnLookup& lookup) const;

private:
    using TRange = std::pair<std::size_t, std::size_t>;  // tokens [first, second)
    struct TItem {
        std::string Alias;  // upper case
        std::string Table;
        TRange Tokens;
    };

    std::string_view Text(const TToken& t) const { return sql_.substr(t.Begin, t.End - t.Begin); }
    std::string_view Text(TRange r) const { return sql_.substr(t_[r.first].Begin, t_[r.second - 1].End - t_[r.first].Begin); }
    bool Is(std::size_t i, std::string_view word) const {
        return i < t_.size() && (t_[i].Kind == TKind::Word || t_[i].Kind == TKind::Punct) &&
               Upper(Text(t_[i])) == word;
    }
    // Splits [r) at the top-level tokens `sep` (a word or a punctuation).
    std::vector<TRange> Split(TRange r, std::string_view sep) const {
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
        if (i + 2 >= t_.size() || t_[i].Kind != TKind::Word || !Is(i + 1, ".") || t_[i + 2].Kind != TKind::Word)
            return std::nullopt;
        return Upper(Text(t_[i])) + "." + Upper(Text(t_[i + 2]));
    }
    // A term that is exactly "alias.column" (with ASC or DESC when
    // `direction`), as "ALIAS.COLUMN".
    std::optional<std::string> ColumnTerm(TRange term, bool direction) const {
        std::size_t n = term.second - term.first;
        if (direction && n == 4 && (Is(term.first + 3, "ASC") || Is(term.first + 3, "DESC"))) n = 3;
        if (n != 3) return std::nullopt;
        return Column(term.first);
    }
    // A literal number or text, or a parameter, filling [first, last).
    bool Value(std::size_t first, std::size_t last) const {
        if (first < last && (Is(first, "-") || Is(first, "+"))) ++first;
        if (last - first != 1) return false;
        const TKind k = t_[first].Kind;
        return k == TKind::Number || k == TKind::Text || k == TKind::Param;
    }
    // The column a condition "alias.column = value" (either way round) holds.
    std::optional<std::string> Fixed(TRange c) const {
        if (c.second - c.first < 5) return std::nullopt;
        if (auto col = Column(c.first); col && (Is(c.first + 3, "=") || Is(c.first + 3, "==")) &&
                                        Value(c.first + 4, c.second))
            return col;
        if (auto col = Column(c.second - 3);
            col && (Is(c.second - 4, "=") || Is(c.second - 4, "==")) && Value(c.first, c.second - 4))
            return col;
        return std::nullopt;
    }
    // The aliases a condition names; nullopt when it names a column
    // without its alias or calls a function.
    std::optional<std::set<std::string>> Aliases(TRange c) const {
        static const std::set<std::string> kWords{"IN",     "NOT",  "NULL",  "IS",  "LIKE", "GLOB",
                                                 "ESCAPE", "TRUE", "FALSE", "AND", "OR",   "BETWEEN"};
        std::set<std::string> out;
        for (std::size_t i = c.first; i < c.second; ++i) {
            if (t_[i].Kind != TKind::Word) continue;
            if (Is(i + 1, ".")) out.insert(Upper(Text(t_[i])));
            else if (i > c.first && Is(i - 1, ".")) continue;
            else if (!kWords.count(Upper(Text(t_[i])))) return std::nullopt;
        }
        return out;
    }
    std::string AliasOf(const std::string& column) const { return column.substr(0, column.find('.')); }
    // Whether token i closes an operand: a literal, a parameter, a closing
    // parenthesis, NULL, or the column of "alias.column".
    bool EndsOperand(std::size_t i) const {
        const TKind k = t_[i].Kind;
        return k == TKind::Number || k == TKind::Text || k == TKind::Param || Is(i, ")") || Is(i, "*") ||
               Is(i, "NULL") || (k == TKind::Word && i > 0 && Is(i - 1, "."));
    }
    using TColumns = std::map<std::string, TColumnFacts>;
    std::optional<TColumns> Columns(const TColumnLookup& lookup) const;

    std::string_view sql_;
    std::vector<TToken> t_;
    // Token indexes, where 0 means the clause is absent; index 0 itself is SELECT. end_ leaves out
    // the trailing semicolons.
    std::size_t end_ = 0, from_ = 0, where_ = 0, group_ = 0, order_ = 0, whereEnd_ = 0;
    std::vector<TItem> items_;
    std::vector<TRange> conditions_;
};

bool TStatement::Parse() {
    // Parse expects fresh members: the clause checks rely on zeros, and items_ is only appended
    // to.
    end_ = t_.size();
    while (end_ > 0 && Is(end_ - 1, ";")) --end_;
    if (end_ == 0 || !Is(0, "SELECT")) return false;

    // Nothing that makes a WHERE condition hold less than the whole
    // statement, nor a second SELECT.
    static const std::set<std::string> kRefused{"SELECT", "UNION", "INTERSECT", "EXCEPT", "WITH", "OVER",
                                                "WINDOW", "DISTINCT", "HAVING", "LIMIT", "JOIN", "USING",
                                                "NATURAL", "COLLATE", "VALUES", "ON", ";", "ALL"};
    for (std::size_t i = 1; i < end_; ++i)
        if ((t_[i].Kind == TKind::Word || t_[i].Kind == TKind::Punct) && kRefused.count(Upper(Text(t_[i]))))
            return false;

    // The top-level clauses, each once and in order.
    int depth = 0;
    // Only depth 0 counts, so the words within a function's parentheses are not taken for clauses.
    // Any order other than FROM, WHERE, GROUP BY, ORDER BY is refused.
    for (std::size_t i = 1; i < end_; ++i) {
        if (Is(i, "(")) ++depth;
        else if (Is(i, ")")) --depth;
        else if (depth != 0) continue;
        else if (Is(i, "FROM")) {
            if (from_ || where_ || group_ || order_) return false;
            from_ = i;
        } else if (Is(i, "WHERE")) {
            if (!from_ || where_ || group_ || order_) return false;
            where_ = i;
        } else if (Is(i, "GROUP") && Is(i + 1, "BY")) {
            if (!where_ || group_ || order_) return false;
            group_ = i;
        } else if (Is(i, "ORDER") && Is(i + 1, "BY")) {
            if (!where_ || order_) return false;
            order_ = i;
        }
    }
    if (depth != 0 || !from_ || !where_ || (!group_ && !order_)) return false;

    // FROM: "table [AS] alias" items, each alias once.
    for (TRange r : Split({from_ + 1, where_}, ",")) {
        // One to three words are accepted: T, T A or T AS A. An empty item from a stray comma has
        // n at 0 and falls through to the refusal.
        const std::size_t n = r.second - r.first;
        for (std::size_t i = r.first; i < r.second; ++i)
            if (t_[i].Kind != TKind::Word) return false;
        TItem item;
        // The whole item is remembered so that SemiJoin can move it with its alias as written.
        item.Tokens = r;
        if (n == 1) {
            item.Table = Text(t_[r.first]);
            item.Alias = Upper(item.Table);
        } else if (n == 2 && !Is(r.first + 1, "AS")) {
            item.Table = Text(t_[r.first]);
            item.Alias = Upper(Text(t_[r.first + 1]));
        } else if (n == 3 && Is(r.first + 1, "AS")) {
            item.Table = Text(t_[r.first]);
            item.Alias = Upper(Text(t_[r.first + 2]));
        } else {
            return false;
        }
        // Repeated aliases are refused because later steps find a table by alias alone and would
        // settle on the first match.
        for (const TItem& other : items_)
            if (other.Alias == item.Alias) return false;
        items_.push_back(std::move(item));
    }

    // WHERE: a chain of AND.
    whereEnd_ = group_ ? group_ : order_ ? order_ : end_;
    depth = 0;
    for (std::size_t i = where_ + 1; i < whereEnd_; ++i) {
        // Split cuts at each top-level AND, so a BETWEEN 1 AND 5 would fall apart into two false
        // conditions. An OR in parentheses stays whole and is allowed.
        if (Is(i, "(")) ++depth;
        else if (Is(i, ")")) --depth;
        else if (depth == 0 && (Is(i, "OR") || Is(i, "CASE") || Is(i, "BETWEEN"))) return false;
    }
    conditions_ = Split({where_ + 1, whereEnd_}, "AND");
    for (TRange c : conditions_)
        if (c.first == c.second) return false;
    return true;
}

// Every column the statement names, as "ALIAS.COLUMN" with its facts.
// Nullopt when a name cannot be placed for certain: a quoted name (SQLite
// reads "X" as a text when no column X is in reach, so its meaning changes
// with the tables around it), a column without its alias, an alias not in
// FROM, a column its table does not have, a view's or a virtual table's
// column (the lookup knows only ordinary tables), or a word standing where
// an operand stands that is no keyword (SQLite takes many keywords for names
// there).
std::optional<TStatement::TColumns> TStatement::Columns(const TColumnLookup& lookup) const {
    static const std::set<std::string> kOperators{"AND", "OR", "NOT", "IN", "IS", "LIKE", "GLOB",
                                                  "ESCAPE", "BETWEEN", "ASC", "DESC", "AS"};
    std::set<std::size_t> clauses{where_};
    if (group_) clauses.insert({group_, group_ + 1});
    if (order_) clauses.insert({order_, order_ + 1});
    TColumns out;
    for (std::size_t i = 1; i < end_; ++i) {
        if (i == from_) {
            i = where_;  // the FROM items are plain words, checked by Parse
            continue;
        }
        if (t_[i].Kind == TKind::Quoted) return std::nullopt;
        if (Is(i, ".")) return std::nullopt;  // a point that no alias stands before
        if (t_[i].Kind != TKind::Word || clauses.count(i)) continue;
        const std::string word = Upper(Text(t_[i]));
        if (Is(i + 1, ".")) {
            if (i + 2 >= end_ || t_[i + 2].Kind != TKind::Word || Is(i + 3, ".")) return std::nullopt;
            const auto item =
                std::find_if(items_.begin(), items_.end(), [&](const TItem& it) { return it.Alias == word; });
            if (item == items_.end()) return std::nullopt;
            auto facts = lookup(item->Table, std::string(Text(t_[i + 2])));
            if (!facts) return std::nullopt;
            out[word + "." + Upper(Text(t_[i + 2]))] = std::move(*facts);
            i += 2;
            continue;
        }
        if (Is(i + 1, "(")) continue;  // a function
        const bool afterOperand = EndsOperand(i - 1);
        if (afterOperand && kOperators.count(word)) continue;
        if (!afterOperand && (word == "NOT" || word == "NULL")) continue;
        // A name the select list gives its column.
        if (i < from_ && (Is(i - 1, "AS") || (afterOperand && (Is(i + 1, ",") || i + 1 == from_)))) continue;
        return std::nullopt;
    }
    return out;
}

// Rule: WHERE ... AND a.c = value ... GROUP BY/ORDER BY ..., a.c, ...  =>  without a.c, some term staying in each
std::optional<std::string> TStatement::DropFixed(const TColumnLookup& lookup) const {
    const auto columns = Columns(lookup);
    if (!columns) return std::nullopt;
    // A kept grouping on a column whose equal values may differ would show
    // whichever row the new order meets last.
    if (group_)
        for (TRange term : Split({group_ + 2, order_ ? order_ : end_}, ","))
            if (const auto col = ColumnTerm(term, false); col && !ComparesAsStored(columns->at(*col)))
                return std::nullopt;
    std::set<std::string> fixed;
    for (TRange c : conditions_)
        if (const auto col = Fixed(c); col && ComparesAsStored(columns->at(*col))) fixed.insert(*col);
    if (fixed.empty()) return std::nullopt;

    // The terms that stay, as the statement wrote them.
    bool dropped = false, unordered = false;
    const auto keep = [&](TRange clause, bool direction, bool keepOne, bool needOther) -> std::optional<std::string> {
        std::vector<TRange> terms = Split(clause, ",");
        std::vector<TRange> kept;
        for (TRange term : terms) {
            if (term.first == term.second) return std::nullopt;
            const auto col = ColumnTerm(term, direction);
            if (!col || !fixed.count(*col)) kept.push_back(term);
        }
        if (kept.empty()) {
            // An order every term of which is held leaves the rows in the
            // order the grouping happens to give, which the dropped terms
            // would change.
            if (needOther) {
                unordered = true;
                return std::nullopt;
            }
            if (keepOne) kept.push_back(terms.front());
        }
        if (kept.size() == terms.size()) return std::nullopt;
        dropped = true;
        std::string out;
        for (TRange term : kept) {
            if (!out.empty()) out += ", ";
            out += Text(term);
        }
        return out;
    };
    const TRange groupTerms{group_ + 2, order_ ? order_ : end_};
    const TRange orderTerms{order_ + 2, end_};
    const auto groupKept = group_ ? keep(groupTerms, false, true, false) : std::nullopt;
    const auto orderKept = order_ ? keep(orderTerms, true, false, true) : std::nullopt;
    if (!dropped || unordered) return std::nullopt;
    // Rows that tie on the ORDER BY terms come in the order the plan gives,
    // which the dropped terms change: the order must name every kept group.
    if (group_ && order_) {
        std::set<std::string> ordered;
        for (TRange term : Split(orderTerms, ","))
            if (const auto col = ColumnTerm(term, true)) ordered.insert(*col);
        for (TRange term : Split(groupTerms, ",")) {
            const auto col = ColumnTerm(term, false);
            if (!col || (!fixed.count(*col) && !ordered.count(*col))) return std::nullopt;
        }
    }

    // The text again, the kept terms in place of the clauses' terms.
    std::string out;
    std::size_t at = 0;
    const auto replace = [&](TRange terms, const std::optional<std::string>& kept) {
        if (!kept || terms.first >= terms.second) return;
        out.append(sql_.substr(at, t_[terms.first].Begin - at));
        out += *kept;
        at = t_[terms.second - 1].End;
    };
    if (group_) replace(groupTerms, groupKept);
    if (order_) replace(orderTerms, orderKept);
    out.append(sql_.substr(at));
    return out;
}

// Rule: SELECT a.c FROM A a, T t WHERE p GROUP BY a.c ORDER BY a.c  =>  FROM A a WHERE EXISTS (SELECT 1 FROM T t WHERE p)
std::optional<std::string> TStatement::SemiJoin(const TColumnLookup& lookup) const {
    if (!group_ || !order_) return std::nullopt;
    // Each group shows the values of another row now: they must be the
    // same values, and the conditions must compare as they did.
    const auto columns = Columns(lookup);
    if (!columns) return std::nullopt;
    for (const auto& [name, facts] : *columns)
        if (!ComparesAsStored(facts)) return std::nullopt;
    // Every column read is a grouping term; the order is the groups' order.
    std::set<std::string> grouped, ordered, read;
    for (TRange term : Split({group_ + 2, order_}, ",")) {
        const auto col = ColumnTerm(term, false);
        if (!col) return std::nullopt;
        grouped.insert(*col);
    }
    for (TRange term : Split({order_ + 2, end_}, ",")) {
        const auto col = ColumnTerm(term, true);
        if (!col || !grouped.count(*col)) return std::nullopt;
        ordered.insert(*col);
    }
    if (ordered != grouped) return std::nullopt;
    for (TRange item : Split({1, from_}, ",")) {
        const auto col = ColumnTerm(item, false);
        if (!col || !grouped.count(*col)) return std::nullopt;
        read.insert(AliasOf(*col));
    }
    for (const std::string& col : grouped) read.insert(AliasOf(col));

    // The tables nothing reads from: only whether they hold a matching row
    // counts, and each group is there once however many they hold.
    std::vector<const TItem*> kept, tested;
    for (const TItem& item : items_) (read.count(item.Alias) ? kept : tested).push_back(&item);
    if (kept.empty() || tested.empty()) return std::nullopt;
    for (const std::string& alias : read)
        if (std::none_of(kept.begin(), kept.end(), [&](const TItem* i) { return i->Alias == alias; }))
            return std::nullopt;

    std::vector<TRange> outer, inner;
    for (TRange c : conditions_) {
        const auto names = Aliases(c);
        if (!names) return std::nullopt;
        for (const std::string& n : *names)
            if (std::none_of(items_.begin(), items_.end(), [&](const TItem& i) { return i.Alias == n; }))
                return std::nullopt;
        const bool test = std::any_of(tested.begin(), tested.end(), [&](const TItem* i) { return names->count(i->Alias); });
        (test ? inner : outer).push_back(c);
    }
    if (inner.empty()) return std::nullopt;

    const auto join = [&](const auto& parts, std::string_view sep, auto text) {
        std::string out;
        for (const auto& p : parts) {
            if (!out.empty()) out += sep;
            out += text(p);
        }
        return out;
    };
    const auto itemText = [&](const TItem* i) { return std::string(Text(i->Tokens)); };
    const auto rangeText = [&](TRange r) { return std::string(Text(r)); };
    std::string out(sql_.substr(0, t_[from_].End));
    out += ' ';
    out += join(kept, ", ", itemText);
    out += ' ';
    out += Text(t_[where_]);
    out += ' ';
    if (!outer.empty()) out += join(outer, " AND ", rangeText) + " AND ";
    out += "EXISTS (SELECT 1 FROM " + join(tested, ", ", itemText) + " WHERE " + join(inner, " AND ", rangeText) + ")";
    out += ' ';
    out += sql_.substr(t_[group_].Begin);
    return out;
}

} // namespace

namespace {

// The statement rewritten by one rule; nullopt when it is not of the plain
// form or the rule does not apply.
template <class TRule>
std::optional<std::string> Rewritten(std::string_view sql, TRule rule) {
    auto tokens = Tokens(sql);
    if (!tokens) return std::nullopt;
    TStatement statement(sql, std::move(*tokens));
    if (!statement.Parse()) return std::nullopt;
    return rule(statement);
}

} // namespace

std::optional<std::string> WithoutFixedTerms(std::string_view sql, const TColumnLookup& lookup) {
    return Rewritten(sql, [&](const TStatement& s) { return s.DropFixed(lookup); });
}

std::optional<std::string> WithExistsForUnreadTables(std::string_view sql, const TColumnLookup& lookup) {
    return Rewritten(sql, [&](const TStatement& s) { return s.SemiJoin(lookup); });
}

} // namespace appserver
