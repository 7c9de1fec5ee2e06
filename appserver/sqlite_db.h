#pragma once
// Thin owners of SQLite connections and prepared statements for the store.
// Every failure raises rtl::EDatabaseError with SQLite's own explanation, so
// callers never look at result codes.
//
// Dates live in the store as text "YYYY-MM-DD HH:MM:SS" (always with the
// time): text of that one shape orders like the dates it stands for, so SQL
// comparisons against bound dates (>=, <=, BETWEEN, ORDER BY) work unchanged.
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"

namespace appserver {

std::string DateToStoreText(rtl::TDateTime dt);
bool TryStoreTextToDate(std::string_view text, rtl::TDateTime& out);

// The message of a failure of SQLite (result code rc, SQLite's text why)
// while doing `what` on the store at path.  A store that another program
// holds locked, and a damaged one, are named as such whatever was being
// done; any other failure reads "what: why".
std::string StoreFailureMessage(const std::string& path, int rc, const std::string& what, const std::string& why);

class TSqliteDb {
public:
    enum class TMode {
        ReadWrite,  // an existing file, read and written
        ReadOnly,   // an existing file, never written through this connection
        Create      // a new or empty file
    };
    TSqliteDb(const std::string& path, TMode mode);
    ~TSqliteDb();
    TSqliteDb(const TSqliteDb&) = delete;
    TSqliteDb& operator=(const TSqliteDb&) = delete;

    sqlite3* Handle() const { return db_; }
    const std::string& Path() const { return path_; }

    // Runs one or more statements of the server's own (schema, pragmas).
    void Exec(const std::string& sql);
    // Raises EDatabaseError: what + SQLite's message for this connection
    // (StoreFailureMessage).
    [[noreturn]] void Fail(const std::string& what) const;

private:
    sqlite3* db_ = nullptr;
    std::string path_;
};

// Raises EDatabaseError "context: what" for a call that names its provider
// (or other caller) as context.
[[noreturn]] void FailCall(std::string_view context, const std::string& what);

// Binds one value by 1-based position: numbers as numbers, dates as store
// text, Empty and Null as NULL, texts as UTF-8, blobs as blobs.
void BindValue(TSqliteDb& db, sqlite3_stmt* stmt, int index, const rtl::Variant& value);

class TSqliteStmt {
public:
    // Prepares the first statement of sql; tail (when given) receives the
    // text after it.
    TSqliteStmt(TSqliteDb& db, std::string_view sql, std::string_view* tail = nullptr);
    ~TSqliteStmt();
    TSqliteStmt(const TSqliteStmt&) = delete;
    TSqliteStmt& operator=(const TSqliteStmt&) = delete;

    sqlite3_stmt* Handle() const { return stmt_; }
    // Null when the text held no statement at all (only blanks or comments).
    bool Empty() const { return stmt_ == nullptr; }

    TSqliteStmt& Bind(int index, const rtl::Variant& value) {
        BindValue(db_, stmt_, index, value);
        return *this;
    }
    // Binds the parameters 1..n in order.
    template <class... T>
    TSqliteStmt& BindAll(const T&... values) {
        int i = 0;
        (Bind(++i, rtl::Variant(values)), ...);
        return *this;
    }

    bool Step();   // true while a row is available
    void Run();    // steps to the end, for statements without rows
    void Reset();

    bool IsNull(int col) const;
    long long Int(int col) const;
    double Real(int col) const;
    std::string Text(int col) const;

private:
    TSqliteDb& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit().  Inside
// a transaction that is already open it does nothing: the work becomes part
// of the enclosing transaction.
class TTransaction {
public:
    explicit TTransaction(TSqliteDb& db);
    ~TTransaction();
    void Commit();

private:
    TSqliteDb& db_;
    bool open_ = true;
};

} // namespace appserver
