#include "appserver/schema.h"

#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

// The accumulation columns, shared by the accumulated payroll (NM_ACUMU) and
// the pre-payroll (NM_PRENO).
constexpr const char* kAccumulationColumns = R"(
    COD_EMPR SMALLINT NOT NULL,
    COD_EMPL FLOAT NOT NULL,
    NRO_CONT VARCHAR(12),
    TIP_SALA CHAR(1),
    COD_TNOM SMALLINT,
    COD_CENP SMALLINT,
    COD_CONC SMALLINT NOT NULL,
    COD_ACUM SMALLINT,
    NUM_CUOT SMALLINT,
    TIP_NOMI CHAR(1),
    PER_ACUM SMALLINT,
    MES_ACUM SMALLINT,
    NUM_DIAS FLOAT,
    FEC_ACUM DATETIME NOT NULL,
    FEC_INIC DATETIME,
    FEC_FINA DATETIME,
    CAN_ACUM FLOAT NOT NULL DEFAULT 0,
    VAL_ACUM FLOAT NOT NULL DEFAULT 0,
    VAL_TOTA FLOAT,
    NUM_DIAR FLOAT,
    VAL_REAL FLOAT,
    COD_ARBO SMALLINT,
    IDE_ARBO VARCHAR(2),
    COD_CCOS SMALLINT NOT NULL,
    COD_NIV1 INTEGER, COD_NIV2 INTEGER, COD_NIV3 INTEGER, COD_NIV4 INTEGER,
    COD_NIV5 INTEGER, COD_NIV6 INTEGER, COD_NIV7 INTEGER,
    ACT_USUA VARCHAR(8),
    ACT_HORA DATETIME,
    ACT_ESTA CHAR(1)
)";

// Spliced into the middle of a column list. It has no comma at either end, so each use writes one
// before and one after it; without the second, the PRIMARY KEY clause that follows would be read
// as part of ACT_ESTA. The defaults let an insert leave out all three columns although they are
// NOT NULL.
constexpr const char* kAuditColumns = R"(
    ACT_USUA VARCHAR(8) NOT NULL DEFAULT '',
    ACT_HORA DATETIME NOT NULL DEFAULT '1900-01-01 00:00:00',
    ACT_ESTA CHAR(1) NOT NULL DEFAULT 'I')";

// Besides being executed, this text is parsed by IsStoreTable, so each table must be written as
// "CREATE TABLE ", its name, then a space or a parenthesis. With IF NOT EXISTS in between, the
// name found would be "IF". As the clause is absent, running the text on a database that already
// has one of these tables fails.
std::string TablesDdl() {
    std::string audit = kAuditColumns;
    // GN_UEMPR refers to SV_USUARIOS before that table is created; SQLite accepts this because
    // creating a child table does not look up its parent.
    return std::string(R"(
CREATE TABLE GN_EMPRE (
    COD_EMPR SMALLINT NOT NULL PRIMARY KEY,
    INI_EMPR CHAR(10) NOT NULL,
    NOM_EMPR CHAR(80) NOT NULL,
    BMP_REPO BLOB,
    NIT_EMPR FLOAT NOT NULL,
    PAI_EMPR SMALLINT
);
CREATE TABLE GN_CCOST (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_CCOS SMALLINT NOT NULL,
    NOM_CCOS CHAR(90) NOT NULL,
    PRIMARY KEY (COD_EMPR, COD_CCOS)
);
CREATE TABLE BI_EMPLE (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_EMPL FLOAT NOT NULL,
    TIP_DOCU CHAR(1) NOT NULL,
    COD_INTE VARCHAR(20),
    NOM_EMPL VARCHAR(40) NOT NULL,
    APE_EMPL VARCHAR(40) NOT NULL,
    COD_CCOS SMALLINT,
    PRIMARY KEY (COD_EMPR, COD_EMPL)
);
CREATE TABLE NM_CONCE (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_CONC SMALLINT NOT NULL,
    NOM_CONC VARCHAR(40) NOT NULL,
    TIP_CONC CHAR(1) NOT NULL,)" + audit + R"(,
    PRIMARY KEY (COD_EMPR, COD_CONC)
);
CREATE TABLE NM_TGRUC (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_TGRU SMALLINT NOT NULL,
    NOM_TGRU CHAR(40) NOT NULL,)" + audit + R"(,
    PRIMARY KEY (COD_EMPR, COD_TGRU)
);
CREATE TABLE NM_GRUCO (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_GRUC SMALLINT NOT NULL,
    NOM_GRUC VARCHAR(40) NOT NULL,
    COD_TGRU SMALLINT NOT NULL,)" + audit + R"(,
    PRIMARY KEY (COD_EMPR, COD_GRUC)
);
CREATE INDEX IX_NM_GRUCO_TIPO ON NM_GRUCO (COD_EMPR, COD_TGRU);
CREATE TABLE NM_AGRUC (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    COD_GRUC SMALLINT NOT NULL,
    COD_CONC SMALLINT NOT NULL,)" + audit + R"(,
    PRIMARY KEY (COD_EMPR, COD_GRUC, COD_CONC)
);
CREATE INDEX IX_NM_AGRUC_CONC ON NM_AGRUC (COD_EMPR, COD_CONC);
CREATE TABLE NM_ACUMU ()" + kAccumulationColumns + R"();
CREATE TABLE NM_PRENO ()" + kAccumulationColumns + R"();
CREATE TABLE NM_PRORR (
    COD_EMPR SMALLINT NOT NULL REFERENCES GN_EMPRE(COD_EMPR),
    FEC_INIC DATETIME NOT NULL,
    FEC_FINA DATETIME NOT NULL,
    TIP_CONT CHAR(1) NOT NULL
);
CREATE TABLE GN_UEMPR (
    COD_USUA VARCHAR(8) NOT NULL COLLATE NOCASE REFERENCES SV_USUARIOS(COD_USUA) ON DELETE CASCADE,
    COD_EMPR SMALLINT NOT NULL,
    PRIMARY KEY (COD_USUA, COD_EMPR)
);
CREATE TABLE GN_NOTAS (
    NUM_NOTA INTEGER PRIMARY KEY,
    COD_FORM VARCHAR(40) NOT NULL COLLATE NOCASE,
    TEX_NOTA TEXT NOT NULL,
    COD_USUA VARCHAR(8) NOT NULL,
    FEC_NOTA DATETIME NOT NULL
);
CREATE INDEX IX_GN_NOTAS_FORMA ON GN_NOTAS (COD_FORM);

CREATE TABLE SV_USUARIOS (
    COD_USUA VARCHAR(8) NOT NULL PRIMARY KEY COLLATE NOCASE,
    NOM_USUA VARCHAR(60) NOT NULL DEFAULT '',
    HAS_CLAV TEXT NOT NULL,
    TIP_USUA VARCHAR(10) NOT NULL,
    BLO_USUA BOOLEAN NOT NULL DEFAULT 0,
    MOT_BLOQ VARCHAR(200) NOT NULL DEFAULT '',
    REQ_TOKE BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE SV_PROGRAMAS (
    COD_USUA VARCHAR(8) NOT NULL COLLATE NOCASE REFERENCES SV_USUARIOS(COD_USUA) ON DELETE CASCADE,
    NOM_PROG VARCHAR(40) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (COD_USUA, NOM_PROG)
);
CREATE TABLE SV_SALIDAS (
    NUM_SALI INTEGER PRIMARY KEY,
    NOM_PROG VARCHAR(40) NOT NULL,
    COD_USUA VARCHAR(8) NOT NULL,
    FEC_SALI DATETIME NOT NULL
);
CREATE TABLE SV_AJUSTES (
    CLAVE VARCHAR(40) NOT NULL PRIMARY KEY,
    VALOR TEXT NOT NULL
);
)");
}

// The indexes of the two large tables, each fitted to statements the report
// sends (A is the accumulation table):
//  - by company and date, for a narrow date range;
//  - by company and concept, covering: the grouped statements walk the
//    concept groups (C), their concepts (B) and then the concept's rows in
//    the date range, reading no table row;
//  - by company, employee, concept and cost centre, covering: the per-row
//    detail reads one employee's rows of one concept and cost centre.
constexpr const char* kBulkIndexes = R"(
CREATE INDEX IF NOT EXISTS IX_NM_ACUMU_FECHA ON NM_ACUMU (COD_EMPR, FEC_ACUM);
CREATE INDEX IF NOT EXISTS IX_NM_ACUMU_CONC ON NM_ACUMU
    (COD_EMPR, COD_CONC, FEC_ACUM, COD_EMPL, COD_CCOS, CAN_ACUM, VAL_ACUM);
CREATE INDEX IF NOT EXISTS IX_NM_ACUMU_DETALLE ON NM_ACUMU
    (COD_EMPR, COD_EMPL, COD_CONC, COD_CCOS, FEC_ACUM, CAN_ACUM, VAL_ACUM);
CREATE INDEX IF NOT EXISTS IX_NM_PRENO_FECHA ON NM_PRENO (COD_EMPR, FEC_ACUM);
CREATE INDEX IF NOT EXISTS IX_NM_PRENO_CONC ON NM_PRENO
    (COD_EMPR, COD_CONC, FEC_ACUM, COD_EMPL, COD_CCOS, CAN_ACUM, VAL_ACUM);
CREATE INDEX IF NOT EXISTS IX_NM_PRENO_DETALLE ON NM_PRENO
    (COD_EMPR, COD_EMPL, COD_CONC, COD_CCOS, FEC_ACUM, CAN_ACUM, VAL_ACUM);
)";

// The pragma's number; SQLite's result code when it cannot be read.
int PragmaInt(TSqliteDb& db, const char* pragma, int& value) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db.Handle(), (std::string("PRAGMA ") + pragma).c_str(), -1, &s, nullptr);
    value = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Runs after a failed prepare as well: s is then null, which sqlite3_finalize accepts.
    sqlite3_finalize(s);
    return rc;
}

[[noreturn]] void CannotRead(TSqliteDb& db, int rc) {
    throw rtl::EDatabaseError(StoreFailureMessage(db.Path(), rc, "Cannot read the store " + db.Path(), sqlite3_errstr(rc)));
}

} // namespace

// If a step throws, tx is destroyed without Commit and the tables, indexes and stamp are rolled
// back together, so no half-made store is left. When the caller already has a transaction open,
// the work joins it and becomes permanent with the caller's commit.
void CreateSchema(TSqliteDb& db, TBulkIndexes indexes) {
    TTransaction tx(db);
    db.Exec(TablesDdl());
    if (indexes == TBulkIndexes::Now) db.Exec(kBulkIndexes);
    db.Exec("PRAGMA application_id = " + std::to_string(kStoreApplicationId) +
            "; PRAGMA user_version = " + std::to_string(kSchemaVersion));
    tx.Commit();
}

// Completes a store made with TBulkIndexes::Later. The statements say IF NOT EXISTS, so a second
// call changes nothing. CheckSchema does not notice when this step was left out; queries then just
// run without the indexes.
void CreateBulkIndexes(TSqliteDb& db) { db.Exec(kBulkIndexes); }

// The list is built on the first call and kept, since the schema text is constant; later calls
// only compare names.
bool IsStoreTable(std::string_view name) {
    // The names after each CREATE TABLE of the schema's own text.
    static const std::vector<std::string> tables = [] {
        std::vector<std::string> names;
        const std::string ddl = TablesDdl();
        const std::string create = "CREATE TABLE ";
        // Moving past the keyword both finds the start of the name and makes the next search
        // advance. For "CREATE TABLE GN_EMPRE (" the position moves on by 13 to the G, and the
        // name ends at the space before the parenthesis. CREATE INDEX lines do not match.
        for (std::size_t at = ddl.find(create); at != std::string::npos; at = ddl.find(create, at)) {
            at += create.size();
            names.push_back(ddl.substr(at, ddl.find_first_of(" (", at) - at));
        }
        return names;
    }();
    for (const std::string& t : tables)
        if (rtl::SameText(t, name)) return true;
    return false;
}

// The id is tested before the version, because user_version means nothing in a file that belongs
// to another program.
void CheckSchema(TSqliteDb& db) {
    int id = 0;
    int rc = PragmaInt(db, "application_id", id);
    // "file is not a database": the header could not even be read.  A store
    // that another program holds locked is a store all the same.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_NOTADB) CannotRead(db, rc);
    // A file that is not a database arrives here with id 0, as does an empty database, whose
    // application_id is 0 by default; both get this message.
    if (id != kStoreApplicationId) throw rtl::EDatabaseError("Not a Morvex store: " + db.Path());
    int version = 0;
    if (int rc2 = PragmaInt(db, "user_version", version); rc2 != SQLITE_OK) CannotRead(db, rc2);
    // Only an exact match passes, so older and newer stores are both refused. Changing the tables
    // therefore calls for a new kSchemaVersion, or a store of the old shape would still be
    // accepted.
    if (version != kSchemaVersion)
        throw rtl::EDatabaseError("The store " + db.Path() + " has schema version " + std::to_string(version) +
                                  "; this server reads version " + std::to_string(kSchemaVersion));
}

} // namespace appserver
