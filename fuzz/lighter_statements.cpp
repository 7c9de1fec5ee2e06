// The server's lighter forms of statements: any text either stays as it is
// or becomes a statement that, on a small store with duplicates, NULLs,
// collations, affinities and views, gives the very rows of the original in
// the very order.  Inputs are statements, or choices of a generated one.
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
        // Duplicates and NULLs; a column of each affinity, one without type,
        // NOCASE columns whose values differ only in case, numbers held as
        // texts, and views whose columns mix texts and numbers.
        sqlite3_exec(d, R"(
            CREATE TABLE T1 (A SMALLINT, B VARCHAR(8), C FLOAT, D BLOB, E VARCHAR(8) COLLATE NOCASE);
            CREATE TABLE T2 (A SMALLINT, F INTEGER, G FLOAT);
            CREATE TABLE T3 (F INTEGER, H CHAR(1));
            CREATE TABLE T4 (K, N NUMERIC, E TEXT COLLATE NOCASE, F INTEGER);
            INSERT INTO T1 VALUES (1,'x',1.5,1,'a'),(1,'x',2.25,'1','A'),(2,'y',NULL,NULL,'b'),(NULL,'x',0.1,2,NULL),
                                  (3,NULL,-4,x'01','c'),(2,'y',1e300,3,'B');
            INSERT INTO T2 VALUES (1,10,0.5),(1,11,0.25),(2,10,NULL),(3,12,7),(NULL,10,1),(1,10,0.125);
            INSERT INTO T3 VALUES (10,'I'),(11,'E'),(12,'I'),(NULL,'E'),(10,'E');
            INSERT INTO T4 VALUES (1,'1','Abc',10),('1',1.0,'ABC',10),(1.0,'x','abc',11),(NULL,NULL,NULL,12),
                                  (2,'2.0','b',10),('H',2,'B',NULL);
            CREATE VIEW V1 AS SELECT B AS K, A AS N FROM T1 UNION ALL SELECT F, G FROM T2;
            CREATE VIEW V2 AS SELECT A, E, C AS K FROM T1 WHERE A IS NOT NULL;
        )",
                     nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

// The input's bytes, one choice at a time; zero once they run out.
class TChoices {
public:
    TChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned Next(unsigned n) { return at_ < size_ ? data_[at_++] % n : 0; }
    template <std::size_t N> const char* Pick(const char* const (&options)[N]) { return options[Next(N)]; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// A statement of the form the lighter forms look for, with the names,
// literals and tables that test them: columns qualified, quoted or bare,
// columns of views and of other collations, NULLs, numbers and texts.
std::string Generated(TChoices& in) {
    struct TSource {
        const char* Name;
        std::vector<const char*> Columns;
    };
    static const std::vector<TSource> kSources = {{"T1", {"A", "B", "C", "D", "E"}}, {"T2", {"A", "F", "G"}},
                                                  {"T3", {"F", "H"}}, {"T4", {"K", "N", "E", "F"}},
                                                  {"V1", {"K", "N"}}, {"V2", {"A", "E", "K"}}};
    std::vector<std::pair<std::string, const TSource*>> from;  // alias, source
    const unsigned count = 1 + in.Next(3);
    for (unsigned i = 0; i < count; ++i) {
        const TSource& source = kSources[in.Next(static_cast<unsigned>(kSources.size()))];
        from.push_back({in.Next(4) == 0 ? std::string(source.Name) : "X" + std::to_string(i), &source});
    }
    const auto column = [&] {
        const auto& [alias, source] = from[in.Next(static_cast<unsigned>(from.size()))];
        const std::string name = source->Columns[in.Next(static_cast<unsigned>(source->Columns.size()))];
        switch (in.Next(8)) {
        case 0: return "\"" + name + "\"";
        case 1: return name;
        case 2: return alias + ".\"" + name + "\"";
        case 3: return "[" + name + "]";
        default: return alias + "." + name;
        }
    };
    static const char* const kValues[] = {"1", "'1'", "1.0", "'x'", "'a'", "'A'", "'abc'", "NULL", "10",
                                          "'I'", "'E'", ":P", "-4", "'H'", "2", "x'01'"};
    static const char* const kOperators[] = {" = ", " == ", " <> ", " < ", " >= ", " IS "};
    const auto condition = [&]() -> std::string {
        switch (in.Next(6)) {
        case 0: return column() + " = " + column();
        case 1: return column() + " IS NULL";
        case 2: return column() + " IN (" + in.Pick(kValues) + ", " + in.Pick(kValues) + ")";
        case 3: return "(" + column() + " = " + in.Pick(kValues) + " OR " + column() + " = " + in.Pick(kValues) + ")";
        default: return column() + in.Pick(kOperators) + in.Pick(kValues);
        }
    };
    std::vector<std::string> grouped;
    const unsigned terms = 1 + in.Next(3);
    for (unsigned i = 0; i < terms; ++i) grouped.push_back(column());
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < grouped.size(); ++i) sql += (i ? ", " : "") + grouped[i];
    if (in.Next(3) == 0) sql += in.Next(2) ? ", COUNT(*)" : ", SUM(" + column() + ")";
    sql += " FROM ";
    for (std::size_t i = 0; i < from.size(); ++i)
        sql += (i ? ", " : "") + std::string(from[i].second->Name) +
               (from[i].first == from[i].second->Name ? "" : " " + from[i].first);
    sql += " WHERE ";
    const unsigned conditions = 1 + in.Next(4);
    for (unsigned i = 0; i < conditions; ++i) sql += (i ? " AND " : "") + condition();
    sql += " GROUP BY ";
    for (std::size_t i = 0; i < grouped.size(); ++i) sql += (i ? ", " : "") + grouped[i];
    if (in.Next(4) != 0) {
        sql += " ORDER BY ";
        for (std::size_t i = 0; i < grouped.size(); ++i)
            sql += (i ? ", " : "") + grouped[(i + in.Next(3)) % grouped.size()] + (in.Next(4) == 0 ? " DESC" : "");
    }
    return sql;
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
    // An input that starts with a NUL chooses a generated statement byte by
    // byte; any other is the statement itself.
    TChoices choices(data + 1, size > 0 ? size - 1 : 0);
    const std::string sql = size > 0 && data[0] == 0 ? Generated(choices) : std::string(fuzz::Text(data, size));
    for (int form = 0; form < 2; ++form) {
        const std::optional<std::string> lighter =
            form == 0 ? appserver::WithoutFixedTerms(sql, Lookup) : appserver::WithExistsForUnreadTables(sql, Lookup);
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
