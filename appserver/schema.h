#pragma once
// The tables of a store and its identity.
//
// A store is one SQLite file marked with the application id kStoreApplicationId
// and the schema version kSchemaVersion (PRAGMA application_id and
// user_version).  It holds:
//  - the payroll tables the module's statements read (GN_EMPRE, GN_CCOST,
//    BI_EMPLE, NM_CONCE, NM_TGRUC, NM_GRUCO, NM_AGRUC, NM_ACUMU, NM_PRENO,
//    NM_PRORR) and the user-company permissions GN_UEMPR and the notes
//    GN_NOTAS, which client statements may read;
//  - the server's private tables, all named SV_...: users with their secret
//    hashes, program permissions, exit reports and settings.  No client
//    statement may read them.
// Column types are declared the way the client's fields are typed (SMALLINT,
// INTEGER, FLOAT, DATETIME, CHAR(n), VARCHAR(n), BLOB): the server reports
// those declarations as the packet's column types.  DATETIME columns hold
// store text "YYYY-MM-DD HH:MM:SS" (see sqlite_db.h).
#include <string_view>

#include "appserver/sqlite_db.h"

namespace appserver {

constexpr int kStoreApplicationId = 0x4D4E4D44;  // "MNMD"
constexpr int kSchemaVersion = 1;

// Prefix of the server's private tables.
constexpr std::string_view kPrivateTablePrefix = "SV_";

// Whether CreateSchema also creates the indexes of the two large tables
// (NM_ACUMU, NM_PRENO); a bulk load leaves them for after the rows are in.
enum class TBulkIndexes { Now, Later };

// Creates every table of an empty database and marks it as a store.
void CreateSchema(TSqliteDb& db, TBulkIndexes indexes = TBulkIndexes::Now);
void CreateBulkIndexes(TSqliteDb& db);

// Whether CreateSchema makes a table of this name (compared without regard
// to case).
bool IsStoreTable(std::string_view name);

// Raises EDatabaseError unless db is a store of this schema version.
void CheckSchema(TSqliteDb& db);

} // namespace appserver
