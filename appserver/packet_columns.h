#pragma once
// What a statement's columns and values become in a data packet.
//
// Column types come from the declared types of the columns a statement reads
// (SMALLINT, INTEGER, BIGINT, FLOAT/REAL/NUMERIC, DATETIME/DATE, CHAR(n),
// VARCHAR(n), TEXT, BLOB, BOOLEAN); each value is converted to its column's
// type, and one that does not fit it (a text in a numeric column, a fraction
// in an integer one, a number too large) is refused, naming the column.
// Columns that are expressions (SUM(...), literals such as 0.00 AS TOT_CANT)
// are Float when their values are numbers, String when they are texts (sized
// to the longest) and Blob for blobs: they settle once all rows are in.
#include <optional>
#include <string_view>
#include <vector>

#include "appserver/sqlite_db.h"
#include "platform/remote/appserver_api.h"

namespace appserver {

// The packet type a declared column type stands for, with the size of
// character types.
struct TDeclared {
    remote::TPacketType Type;
    int Size = 0;  // 0: a text without declared size, sized by its values
};

// Nullopt when the declaration says nothing (expressions).
std::optional<TDeclared> FromDeclaredType(const char* declared);

// A prepared statement's columns as its packets give them.
struct TPacketColumns {
    std::vector<std::optional<TDeclared>> Declared;  // by column; nullopt for expressions
    std::vector<remote::TPacketColumn> Columns;

    // The columns of the prepared statement s of connection db; a column
    // read from a NOT NULL column is Required.
    static TPacketColumns Of(sqlite3* db, sqlite3_stmt* s);
    // Whether every column's type and size are known before the rows are read.
    bool Final() const;
    // The current row of s: typed by the declarations, or as SQLite holds
    // them for expression columns.  Raises EDatabaseError, naming context,
    // for a value its column's type cannot hold.
    void ReadRow(std::string_view context, sqlite3_stmt* s, std::vector<rtl::Variant>& row) const;
    // The types of the expression columns and the sizes of the texts
    // without a declared size, from all the rows of the packet.
    void Settle(remote::TDataPacket& packet) const;
};

} // namespace appserver
