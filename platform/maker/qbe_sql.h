#pragma once
// The query-by-example's statement writing: a person's conditions and
// orderings become SQL after a base statement.  Nothing a person types
// changes what the SQL does: field names come only from the dataset's
// fields (mapped to the columns of the statement's select list), values are
// written as literals of the field's type (numbers checked, texts quoted
// with their quotes doubled, dates read in the session's date format and
// written in the store's form; a number must be finite), and anything else
// is refused with a clear message (rtl::Exception).  Every operator compares
// texts as "=" does, letter case included; the upper-case setting writes
// the statement's column names in upper case and leaves values as typed.
#include <string>
#include <vector>

#include "platform/data/db_types.h"

namespace maker {

struct TQbeField {
    std::string Name;          // the dataset's field name
    std::string Label;
    data::TFieldType Type = data::TFieldType::ftString;
};

struct TQbeCondition {
    std::string Field;
    std::string Operator;      // = <> < <= > >= between in "starts with" "is empty"
    std::vector<std::string> Values;
};

struct TQbeOrdering {
    std::string Field;
    bool Descending = false;
};

struct TQbeRequest {
    std::vector<TQbeCondition> Conditions;
    std::vector<TQbeOrdering> Orderings;
};

// The operators offered, in the order the dialog shows them.
const std::vector<std::string>& QbeOperators();

// The column expression of each select-list item by its output name:
// "A.COD_EMPL" for COD_EMPL.  Only plain "alias.column" and "column" items
// are recognised (expressions are not offered).
std::vector<std::pair<std::string, std::string>> SelectListColumns(const std::string& statement);

// The statement: base, then " AND ..." (or " WHERE ...") for the
// conditions and the extra condition, then " ORDER BY ...".
std::string BuildQbeStatement(const std::string& base, const std::vector<TQbeField>& fields,
                              const TQbeRequest& request, const std::string& extraCondition,
                              bool upperCase, const std::string& dateFormat);

} // namespace maker
