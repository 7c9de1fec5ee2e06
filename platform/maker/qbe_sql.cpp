/*
 * Turns conditions and orderings into SQL text added after a base statement. BuildQbeStatement
 * drives the work: it reads the base's select list through SelectListColumns, looks each field up
 * in the list it is given, and lets the field's type decide how a typed value becomes a literal.
 * An unknown field or operator, a wrong number of values or an unreadable value raises
 * rtl::Exception, so the caller gets a whole statement or none. Nothing is kept between calls but
 * the constant operator list.
 */
#include "platform/maker/qbe_sql.h"

#include <cctype>
#include <cmath>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace maker {

namespace {

using data::TFieldType;

bool IsNumeric(TFieldType t) {
    switch (t) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftLargeint:
    case TFieldType::ftFloat: case TFieldType::ftCurrency:
        return true;
    default:
        return false;
    }
}

bool IsInteger(TFieldType t) {
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord ||
           t == TFieldType::ftLargeint;
}

// Times count as dates too, so they are read and written in the same full date-and-time form.
bool IsDate(TFieldType t) { return t == TFieldType::ftDate || t == TFieldType::ftDateTime || t == TFieldType::ftTime; }

bool IsText(TFieldType t) {
    return t == TFieldType::ftString || t == TFieldType::ftWideString || t == TFieldType::ftFixedChar ||
           t == TFieldType::ftMemo;
}

// O'Brien becomes 'O''Brien', so a quote inside the text cannot end the literal.
std::string Quote(const std::string& text) { return "'" + rtl::StringReplaceAll(text, "'", "''") + "'"; }

// The field's type, not the look of the value, picks the form. Numbers and dates are read from the
// trimmed text, while texts are quoted from the raw one, so their outer blanks still count in the
// comparison.
std::string Literal(const TQbeField& f, const std::string& raw, const std::string& dateFormat) {
    const std::string v = rtl::Trim(raw);
    if (IsNumeric(f.Type)) {
        // Digits, one point and a sign only: the number is re-written from
        // its value, so nothing else can reach the statement.
        if (IsInteger(f.Type)) {
            long long n;
            try {
                n = rtl::StrToInt64(v);
            } catch (const rtl::EConvertError&) {
                throw rtl::Exception("El valor '" + raw + "' no es un número entero válido para " + f.Label);
            }
            // Writing the parsed value back normalises it: 007 reaches the statement as 7.
            return std::to_string(n);
        }
        double d;
        // Infinities and NaN are no values a column holds, and their text
        // would reach the statement as a name.
        if (!rtl::TryStrToFloat(v, d) || !std::isfinite(d))
            throw rtl::Exception("El valor '" + raw + "' no es un número válido para " + f.Label);
        char buf[64];
        // Fifteen significant digits keep 0.1 as 0.1, where seventeen would give
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.15g", d);
        return buf;
    }
    if (IsDate(f.Type)) {
        // A local copy, so the given format applies to this value only; an empty dateFormat leaves
        // the session's own short date format in force.
        rtl::TFormatSettings fs = rtl::FormatSettings();
        if (!dateFormat.empty()) fs.ShortDateFormat = dateFormat;
        rtl::TDateTime dt;
        if (!rtl::TryStrToDateTime(v, dt, fs))
            throw rtl::Exception("El valor '" + raw + "' no es una fecha válida para " + f.Label);
        // The store keeps dates as 'YYYY-MM-DD HH:MM:SS' texts.
        return Quote(rtl::FormatDateTime("yyyy'-'mm'-'dd hh':'nn':'ss", dt));
    }
    if (IsText(f.Type)) return Quote(raw);
    throw rtl::Exception("El campo " + f.Label + " no admite condiciones");
}

// The result refers into the caller's vector and lasts only as long as that vector. The first
// match wins.
const TQbeField& FieldOf(const std::vector<TQbeField>& fields, const std::string& name) {
    for (const TQbeField& f : fields)
        if (rtl::SameText(f.Name, name)) return f;
    throw rtl::Exception("El campo '" + name + "' no existe en la selección");
}

} // namespace

const std::vector<std::string>& QbeOperators() {
    static const std::vector<std::string> ops = {"=", "<>", "<", "<=", ">", ">=", "between", "in", "starts with",
                                                 "is empty"};
    return ops;
}

// For "SELECT A.COD, NAME FROM T" this gives (COD, A.COD) and (NAME, NAME). The keywords are
// located in an upper-case copy but the items are cut from the original, which keeps their letter
// case and relies on both having the same length. Without SELECT or a following FROM the list is
// empty.
std::vector<std::pair<std::string, std::string>> SelectListColumns(const std::string& statement) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string upper = rtl::UpperCase(statement);
    auto sel = upper.find("SELECT");
    auto from = upper.find("FROM", sel == std::string::npos ? 0 : sel);
    if (sel == std::string::npos || from == std::string::npos) return out;
    std::string list = statement.substr(sel + 6, from - sel - 6);
    std::size_t i = 0;
    while (i <= list.size()) {
        auto comma = list.find(',', i);
        std::string item = rtl::Trim(list.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
        bool plain = !item.empty();
        // A blank, parenthesis or operator rules the item out, so "COUNT(*)" and "A.X AS Y" are
        // skipped.
        for (char c : item)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) plain = false;
        if (plain) {
            // The last dot separates the output name, so "S.T.COL" is listed as COL with its full
            // expression kept.
            auto dot = item.rfind('.');
            out.emplace_back(dot == std::string::npos ? item : item.substr(dot + 1), item);
        }
        if (comma == std::string::npos) break;
        i = comma + 1;
    }
    return out;
}

std::string BuildQbeStatement(const std::string& base, const std::vector<TQbeField>& fields, const TQbeRequest& request,
                              const std::string& extraCondition, bool upperCase, const std::string& dateFormat) {
    const auto columns = SelectListColumns(base);
    // Maps a field to the expression the statement selects it by, which keeps the table alias. A
    // field not found in the select list falls back to its own name, and if several items share
    // the name the last one is used.
    auto column = [&](const std::string& field) {
        const TQbeField& f = FieldOf(fields, field);
        std::string expr = f.Name;
        for (const auto& [name, e] : columns)
            if (rtl::SameText(name, f.Name)) expr = e;
        return upperCase ? rtl::UpperCase(expr) : expr;
    };
    std::vector<std::string> conditions;
    for (const TQbeCondition& c : request.Conditions) {
        const TQbeField& f = FieldOf(fields, c.Field);
        const std::string col = column(c.Field);
        const std::string op = rtl::LowerCase(rtl::Trim(c.Operator));
        // Must run before any Values[i] is read, since the indexing below does not check the size
        // itself.
        auto need = [&](std::size_t n) {
            if (c.Values.size() != n)
                throw rtl::Exception("La condición '" + c.Operator + "' sobre " + f.Label + " lleva " +
                                     std::to_string(n) + " valor(es)");
        };
        // The operator is copied into the SQL only after it has matched one of these fixed texts.
        if (op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=") {
            need(1);
            conditions.push_back(col + " " + op + " " + Literal(f, c.Values[0], dateFormat));
        } else if (op == "between") {
            need(2);
            conditions.push_back(col + " BETWEEN " + Literal(f, c.Values[0], dateFormat) + " AND " +
                                 Literal(f, c.Values[1], dateFormat));
        } else if (op == "in") {
            // An empty list would otherwise produce "IN ()".
            if (c.Values.empty()) throw rtl::Exception("La condición 'in' sobre " + f.Label + " no lleva valores");
            std::string list;
            for (const std::string& v : c.Values) list += (list.empty() ? "" : ", ") + Literal(f, v, dateFormat);
            conditions.push_back(col + " IN (" + list + ")");
        } else if (op == "starts with") {
            need(1);
            if (!IsText(f.Type)) throw rtl::Exception("La condición 'starts with' solo se aplica a textos: " + f.Label);
            // The leading characters compared as "=" compares them: letter
            // case counts (LIKE would ignore it), and the person's text is
            // one quoted literal, wildcards included.
            const std::string& v = c.Values[0];
            // For AB this writes SUBSTR(col, 1, 2) = 'AB'. The length is taken before quotes are
            // doubled, so it measures the text as typed.
            conditions.push_back("SUBSTR(" + col + ", 1, " + std::to_string(rtl::Length(v)) + ") = " + Quote(v));
        } else if (op == "is empty") {
            need(0);
            // The parentheses hold the OR together once the condition is joined to others with
            // AND; without them, rows failing the other conditions could be selected.
            conditions.push_back(IsText(f.Type) ? "(" + col + " IS NULL OR " + col + " = '')" : col + " IS NULL");
        } else {
            throw rtl::Exception("El operador '" + c.Operator + "' no es válido");
        }
    }
    std::string sql = base;
    const bool hasWhere = rtl::UpperCase(base).find("WHERE") != std::string::npos;
    // True while no WHERE has been written. It carries on into the extra condition, so two
    // conditions on a plain base give " WHERE a AND b" and the extra one then continues that
    // chain.
    bool first = !hasWhere;
    for (const std::string& cond : conditions) {
        sql += first ? " WHERE " : " AND ";
        sql += cond;
        first = false;
    }
    if (!extraCondition.empty()) {
        std::string extra = extraCondition;
        if (first) {
            // A condition given as " AND x" joins a statement without WHERE.
            std::string t = rtl::Trim(extra);
            // " AND X=1" becomes " WHERE X=1 ". When a WHERE is already there this step is skipped
            // and the text is appended as given, so the caller must supply its leading " AND ".
            if (rtl::StartsText("AND ", t)) t = t.substr(4);
            extra = " WHERE " + t + " ";
        }
        sql += extra;
    }
    // Kept apart and added last, because ORDER BY has to follow every condition. Two orderings
    // give " ORDER BY A, B DESC".
    std::string order;
    for (const TQbeOrdering& o : request.Orderings)
        order += (order.empty() ? " ORDER BY " : ", ") + column(o.Field) + (o.Descending ? " DESC" : "");
    return sql + order;
}

} // namespace maker
