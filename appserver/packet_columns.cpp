// Declared types to packet columns, and the conversion of each value to its
// column's type (packet_columns.h).
#include "appserver/packet_columns.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/rtl/strings.h"

namespace appserver {

using remote::TDataPacket;
using remote::TPacketColumn;
using remote::TPacketType;

std::optional<TDeclared> FromDeclaredType(const char* declared) {
    if (!declared || !*declared) return std::nullopt;
    std::string d = rtl::UpperCase(declared);
    int size = 0;
    if (auto open = d.find('('); open != std::string::npos) size = std::atoi(d.c_str() + open + 1);
    auto has = [&](const char* word) { return d.find(word) != std::string::npos; };
    if (has("SMALLINT")) return TDeclared{TPacketType::SmallInt};
    if (has("BIGINT")) return TDeclared{TPacketType::LargeInt};
    if (has("INT")) return TDeclared{TPacketType::Integer};
    if (has("BOOL")) return TDeclared{TPacketType::Boolean};
    if (has("DATE") || has("TIME")) return TDeclared{TPacketType::DateTime};
    if (has("VARCHAR") || has("TEXT") || has("CLOB")) return TDeclared{TPacketType::String, size};
    if (has("CHAR")) return TDeclared{TPacketType::FixedString, size > 0 ? size : 1};
    if (has("BLOB")) return TDeclared{TPacketType::Blob};
    if (has("FLOAT") || has("REAL") || has("DOUB") || has("NUM") || has("DEC")) return TDeclared{TPacketType::Float};
    return std::nullopt;
}

namespace {

rtl::Variant IntegerValue(std::string_view context, const TPacketColumn& c, long long v) {
    auto out = [&](long long low, long long high) {
        if (v < low || v > high)
            FailCall(context, "the value " + std::to_string(v) + " of column " + c.Name + " does not fit its type");
    };
    switch (c.Type) {
    case TPacketType::SmallInt: out(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
        return rtl::Variant(static_cast<std::int16_t>(v));
    case TPacketType::Integer: out(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return rtl::Variant(static_cast<int>(v));
    default: return rtl::Variant(v);
    }
}

// A column's name in messages: the table and column it reads, as the store
// names them, else the name the statement gives it.
std::string ColumnInMessage(sqlite3_stmt* s, int col, const TPacketColumn& c) {
    const char* table = sqlite3_column_table_name(s, col);
    const char* origin = sqlite3_column_origin_name(s, col);
    return table && origin ? std::string(origin) + " of " + table : c.Name;
}

std::string_view ColumnText(sqlite3_stmt* s, int col) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
            static_cast<std::size_t>(sqlite3_column_bytes(s, col))};
}

rtl::Variant BlobValue(sqlite3_stmt* s, int col) {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, col));
    return rtl::Variant::FromBytes(rtl::TBytes(p, p + sqlite3_column_bytes(s, col)));
}

// Refuses a text or a blob in a column declared as a number: SQLite keeps
// whatever it is given, and reading it as a number would make it 0.
void RequireNumber(std::string_view context, sqlite3_stmt* s, int col, int type, const TPacketColumn& c) {
    if (type == SQLITE_TEXT)
        FailCall(context, "the column " + ColumnInMessage(s, col, c) + " holds '" + std::string(ColumnText(s, col)) +
                              "', which is not a number");
    if (type == SQLITE_BLOB)
        FailCall(context, "the column " + ColumnInMessage(s, col, c) + " holds a blob of " +
                              std::to_string(sqlite3_column_bytes(s, col)) + " bytes, which is not a number");
}

// The value of a column whose type the declaration gives; type is SQLite's
// type of the value.
rtl::Variant DeclaredValue(std::string_view context, sqlite3_stmt* s, int col, int type, const TPacketColumn& c) {
    switch (c.Type) {
    case TPacketType::SmallInt:
    case TPacketType::Integer:
    case TPacketType::LargeInt: {
        if (type != SQLITE_INTEGER) RequireNumber(context, s, col, type, c);
        if (type == SQLITE_FLOAT) {
            double d = sqlite3_column_double(s, col);
            if (d != std::floor(d))
                FailCall(context, "the value " + rtl::FloatToStr(d) + " of column " + c.Name + " is not a whole number");
        }
        return IntegerValue(context, c, sqlite3_column_int64(s, col));
    }
    case TPacketType::Boolean: return rtl::Variant(sqlite3_column_int64(s, col) != 0);
    case TPacketType::Float:
        if (type != SQLITE_FLOAT) RequireNumber(context, s, col, type, c);
        return rtl::Variant(sqlite3_column_double(s, col));
    case TPacketType::DateTime: {
        if (type != SQLITE_TEXT) return rtl::Variant::FromDate(sqlite3_column_double(s, col));
        const std::string_view text = ColumnText(s, col);
        rtl::TDateTime dt;
        if (!TryStoreTextToDate(text, dt))
            FailCall(context, "the column " + c.Name + " holds '" + std::string(text) + "', which is not a date");
        return rtl::Variant::FromDate(dt);
    }
    case TPacketType::Blob: return BlobValue(s, col);
    case TPacketType::String:
    case TPacketType::FixedString: break;
    }
    return rtl::Variant(std::string(ColumnText(s, col)));
}

// The value of an expression column as SQLite holds it; its packet type is
// settled once all rows are in (see SettleExpressionColumn).
rtl::Variant RawValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return rtl::Variant(static_cast<long long>(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT: return rtl::Variant(sqlite3_column_double(s, col));
    case SQLITE_BLOB: return BlobValue(s, col);
    default: return rtl::Variant(std::string(ColumnText(s, col)));
    }
}

void SettleExpressionColumn(TDataPacket& packet, std::size_t col) {
    bool text = false, blob = false;
    for (const auto& row : packet.Rows) {
        text = text || row[col].IsText();
        blob = blob || row[col].VarType() == rtl::TVarType::Blob;
    }
    TPacketColumn& c = packet.Columns[col];
    if (blob && !text) {
        c.Type = TPacketType::Blob;
        return;
    }
    if (!text) {
        c.Type = TPacketType::Float;
        for (auto& row : packet.Rows)
            if (!row[col].IsNull()) row[col] = rtl::Variant(row[col].AsDouble());
        return;
    }
    c.Type = TPacketType::String;
    c.Size = 1;
    for (auto& row : packet.Rows) {
        if (row[col].IsNull()) continue;
        if (!row[col].IsText()) row[col] = rtl::Variant(row[col].AsString());
        c.Size = std::max(c.Size, static_cast<int>(rtl::Length(row[col].AsString())));
    }
}

bool OriginNotNull(sqlite3* db, sqlite3_stmt* s, int col) {
    const char* database = sqlite3_column_database_name(s, col);
    const char* table = sqlite3_column_table_name(s, col);
    const char* origin = sqlite3_column_origin_name(s, col);
    if (!database || !table || !origin) return false;
    int notNull = 0;
    if (sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr, &notNull, nullptr, nullptr) !=
        SQLITE_OK)
        return false;
    return notNull != 0;
}

} // namespace

TPacketColumns TPacketColumns::Of(sqlite3* db, sqlite3_stmt* s) {
    TPacketColumns out;
    const int columns = sqlite3_column_count(s);
    out.Declared.resize(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        TPacketColumn col;
        col.Name = sqlite3_column_name(s, c);
        out.Declared[c] = FromDeclaredType(sqlite3_column_decltype(s, c));
        if (out.Declared[c]) {
            col.Type = out.Declared[c]->Type;
            col.Size = out.Declared[c]->Size;
            col.Required = OriginNotNull(db, s, c);
        }
        out.Columns.push_back(std::move(col));
    }
    return out;
}

bool TPacketColumns::Final() const {
    for (std::size_t c = 0; c < Columns.size(); ++c)
        if (!Declared[c] || (Columns[c].Type == TPacketType::String && Columns[c].Size == 0)) return false;
    return true;
}

void TPacketColumns::ReadRow(std::string_view context, sqlite3_stmt* s, std::vector<rtl::Variant>& row) const {
    const int columns = static_cast<int>(Columns.size());
    row.clear();
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(s, c);
        if (type == SQLITE_NULL) row.push_back(rtl::Variant::Null());
        else if (Declared[c]) row.push_back(DeclaredValue(context, s, c, type, Columns[c]));
        else row.push_back(RawValue(s, c));
    }
}

void TPacketColumns::Settle(TDataPacket& packet) const {
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        if (!Declared[c]) {
            SettleExpressionColumn(packet, c);
        } else if (packet.Columns[c].Type == TPacketType::String && packet.Columns[c].Size == 0) {
            // A text column without a declared size: as wide as its widest value.
            int size = 1;
            for (const auto& row : packet.Rows)
                if (row[c].IsText()) size = std::max(size, static_cast<int>(rtl::Length(row[c].AsString())));
            packet.Columns[c].Size = size;
        }
    }
}

} // namespace appserver
