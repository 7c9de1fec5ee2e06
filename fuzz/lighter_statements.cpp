// The server's lighter forms of statements: any text either stays as it is
// or becomes a statement that, on a small store with duplicates and NULLs,
// gives the very rows of the original in the very order.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "appserver/lighter_statements.h"
#include "fuzz_input.h"

namespace {

sqlite3* Store() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(d, R"(
            CREATE TABLE T1 (A SMALLINT, B VARCHAR(8), C FLOAT, D BLOB, E VARCHAR(8) COLLATE NOCASE);
            CREATE TABLE T2 (A SMALLINT, F INTEGER, G FLOAT);
            CREATE TABLE T3 (F INTEGER, H CHAR(1));
            INSERT INTO T1 VALUES (1,'x',1.5,1,'a'),(1,'x',2.25,'1','A'),(2,'y',NULL,NULL,'b'),(NULL,'x',0.1,2,NULL),
                                  (3,NULL,-4,x'01','c'),(2,'y',1e300,3,'B');
            INSERT INTO T2 VALUES (1,10,0.5),(1,11,0.25),(2,10,NULL),(3,12,7),(NULL,10,1),(1,10,0.125);
            INSERT INTO T3 VALUES (10,'I'),(11,'E'),(12,'I'),(NULL,'E'),(10,'E');
        )",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

std::optional<appserver::TColumnFacts> Lookup(const std::string& table, const std::string& column) {
    const char* type = nullptr;
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(Store(), "main", table.c_str(), column.c_str(), &type, &collation, nullptr,
                                      nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    return appserver::TColumnFacts{type ? type : "", collation ? collation : ""};
}

// The rows as text with their types; nullopt when the statement cannot run.
std::optional<std::string> Rows(const std::string& sql, std::vector<std::string>* names) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(Store(), sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK || !s) {
        sqlite3_finalize(s);
        return std::nullopt;
    }
    const bool readOnly = sqlite3_stmt_readonly(s);
    std::string out;
    for (int i = 1; i <= sqlite3_bind_parameter_count(s); ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        if (names) names->push_back(name ? name : "?");
        sqlite3_bind_int(s, i, 1 + i % 3);
    }
    int rc = SQLITE_ROW;
    for (int n = 0; readOnly && n < 10000 && (rc = sqlite3_step(s)) == SQLITE_ROW; ++n) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            out += std::to_string(sqlite3_column_type(s, c)) + ":";
            const unsigned char* t = sqlite3_column_text(s, c);
            out += t ? reinterpret_cast<const char*>(t) : "";
            out += '|';
        }
        out += '\n';
    }
    sqlite3_finalize(s);
    if (!readOnly || rc != SQLITE_DONE) return std::nullopt;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string sql(fuzz::Text(data, size));
    for (int form = 0; form < 2; ++form) {
        const std::optional<std::string> lighter =
            form == 0 ? appserver::WithoutFixedTerms(sql, Lookup) : appserver::WithExistsForUnreadTables(sql);
        if (!lighter) continue;
        if (*lighter == sql) fuzz::Broken("a lighter form that is the statement itself", sql);
        std::vector<std::string> sent, light;
        const std::optional<std::string> expected = Rows(sql, &sent);
        if (!expected) continue;
        // The server keeps the statement as sent when the lighter one does
        // not prepare or binds other parameters; when both run, the rows
        // must be the same.  Parameters are bound by position here, so only
        // a statement whose parameters keep their places is compared.
        const std::optional<std::string> got = Rows(*lighter, &light);
        if (got && light == sent && *got != *expected) fuzz::Broken("the lighter form gives other rows", sql);
    }
    return 0;
}
