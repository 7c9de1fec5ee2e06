#pragma once
// Lighter forms of a report's statements, which SQLite answers with the
// same rows in the same order and less work.
//
// 1. GROUP BY and ORDER BY terms that a statement's own WHERE clause holds
// to one value.
//
// A report's detail statement repeats its summary's grouping and adds
// "AND A.COD_EMPL = :P_COD_EMPL ..." for one row of the summary: every
// group then shares those columns, yet SQLite still sorts on them, and the
// sort costs more than the rows it reads.  Without the fixed terms the
// same groups come out in the same order, and SQLite can often read them
// in that order from an index and sort nothing.
//
// Only a statement of the plainest form is rewritten: one SELECT without
// subqueries, compound parts, JOIN clauses, DISTINCT, HAVING, LIMIT,
// window functions or COLLATE; tables listed in FROM with commas; a WHERE
// clause that is a chain of AND at its top level (no OR, CASE or BETWEEN
// there).  A term is fixed when it is "alias.column" (ORDER BY: with ASC or
// DESC at most) and a condition "alias.column = value" of that chain holds
// it, the value being a literal number or text or a parameter, and the
// column compares equal values as identical ones (a declared type, and the
// BINARY collation).  At least one GROUP BY term is kept, so that a
// statement whose rows are all filtered away still answers no row; ORDER BY
// terms go only when another one stays.  Nothing goes when the ORDER BY
// leaves a kept GROUP BY column out: rows tied on the order would come in
// the order of another plan.
//
// Both forms are written only when every name in the statement is placed:
// each column written "alias.column" with the alias of an ordinary table in
// FROM that has the column (no view, no quoted or bare name), each word
// that is no column a keyword where SQLite can only read it as one.
//
// 2. Tables that a grouping without aggregates reads nothing from.  The
// statements that list a report's groups ("SELECT B.COD_GRUC, C.COD_TGRU
// FROM NM_ACUMU A, NM_AGRUC B, NM_GRUCO C WHERE ... GROUP BY ...") join
// every accumulation row only to learn which groups have one; SQLite reads
// and sorts them all.  When every column read is a grouping term, ORDER BY
// names exactly the grouping terms, the conditions call no function, and
// every column compares equal values as identical ones, the tables read
// from nothing become one "EXISTS (SELECT 1 FROM ... WHERE <the conditions that name them>)":
// the same groups, each found by one seek.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace appserver {

struct TColumnFacts {
    std::string DeclaredType;  // as CREATE TABLE wrote it; empty when none
    std::string Collation;     // "BINARY", "NOCASE", ...
};

// The facts of table.column, or nullopt when the table has no such column
// or is a view (sqlite3_table_column_metadata knows no view's columns): a
// view's column may mix values of any type, whatever its declaration.
using TColumnLookup = std::function<std::optional<TColumnFacts>(const std::string& table, const std::string& column)>;

// The statement without its fixed terms; nullopt when no term goes or the
// statement is not of the form above.
std::optional<std::string> WithoutFixedTerms(std::string_view sql, const TColumnLookup& lookup);

// The statement with the tables it reads nothing from in an EXISTS; nullopt
// when it is not of the plain form above or has no such table.
std::optional<std::string> WithExistsForUnreadTables(std::string_view sql, const TColumnLookup& lookup);

} // namespace appserver
