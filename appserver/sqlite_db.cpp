/*
 * Opens and configures connections, prepares, binds and steps statements, and turns SQLite's
 * failures into exceptions. A value passes from Bind through BindValue, where dates become text by
 * DateToStoreText; rows come back through Step and the column readers. Most failures end in
 * StoreFailureMessage, which replaces SQLite's wording for locked and damaged stores. Statements
 * and transactions keep a reference to their TSqliteDb, so the connection object must outlive
 * them.
 */
#include "appserver/sqlite_db.h"

#include <cmath>
#include <cstdio>

#include "appserver/schema.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {

std::string DateToStoreText(rtl::TDateTime dt) {
    // Whole seconds, rounded, so that 10:59:59.9996 does not print as 10:59:59.
    long long seconds = std::llround(dt * 86400.0);
    // Splitting after the rounding lets a carry reach the day: 23:59:59.7 becomes 00:00:00 of the
    // next day. For 1.5 the 129600 seconds give day 1 and a rest of 43200, which is 12:00:00.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int y, m, d;
    rtl::DecodeDate(static_cast<double>(days), y, m, d);
    // The digit writer below has room for four year digits and no sign, so other years go through
    // snprintf.
    if (y < 0 || y > 9999) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(rest / 3600),
                      static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
        return buf;
    }
    // Bound with every dated statement: written digit by digit.
    std::string text = "0000-00-00 00:00:00";
    // Expects v from 0 to 99; beyond that the first character would not be a digit.
    auto two = [&](std::size_t at, int v) {
        text[at] = static_cast<char>('0' + v / 10);
        text[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, y / 100);
    two(2, y % 100);
    two(5, m);
    two(8, d);
    // A rest of 45296 gives 12 hours, 754 % 60 = 34 minutes and 56 seconds.
    two(11, static_cast<int>(rest / 3600));
    two(14, static_cast<int>(rest / 60 % 60));
    two(17, static_cast<int>(rest % 60));
    return text;
}

bool TryStoreTextToDate(std::string_view text, rtl::TDateTime& out) {
    // The store's own form, "YYYY-MM-DD HH:MM:SS", read on every dated row:
    // digit by digit, to the value the general reading gives it.
    auto digits = [&](std::size_t at, std::size_t n, int& v) {
        v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, m, d, h, mi, sec;
    // The size test must come first: it stops the evaluation for shorter texts, and digits indexes
    // without checking bounds.
    if (text.size() == 19 && text[4] == '-' && text[7] == '-' && (text[10] == ' ' || text[10] == 'T') &&
        text[13] == ':' && text[16] == ':' && digits(0, 4, y) && digits(5, 2, m) && digits(8, 2, d) &&
        digits(11, 2, h) && digits(14, 2, mi) && digits(17, 2, sec)) {
        rtl::TDateTime date, time;
        // A text of this shape with an impossible date or time fails here, without a try at the
        // general reading, and out keeps its old value.
        if (!rtl::TryEncodeDate(y, m, d, date) || !rtl::TryEncodeTime(h, mi, sec, 0, time)) return false;
        out = date < 0 ? date - time : date + time;
        return true;
    }
    return rtl::TryIsoToDateTime(text, out);
}

std::string StoreFailureMessage(const std::string& path, int rc, const std::string& what, const std::string& why) {
    // The low byte is the primary code. Connections report extended codes, so a damaged index may
    // arrive as 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "The store " + path + " is busy: another program holds a lock on it. Try again once it has finished";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "The store " + path + " is damaged: " + why;
    case SQLITE_ERROR: {
        // A table of the schema that the store lacks: the store is not of
        // this server's making (a statement's own misspelt table is the
        // statement's fault, reported as it is).
        constexpr std::string_view kNoTable = "no such table: ";
        // For "no such table: main.GN_NOTAS" the prefix is cut, then the five characters of
        // "main.", and GN_NOTAS is found in the schema. An unknown name leaves the switch and gets
        // the general message.
        if (why.rfind(kNoTable, 0) == 0) {
            std::string table = why.substr(kNoTable.size());
            if (rtl::StartsText("main.", table)) table.erase(0, 5);
            if (IsStoreTable(table))
                return "The store " + path + " has no table " + table + ": it was made by another version";
        }
        break;
    }
    default: break;
    }
    return what + ": " + why;
}

// ---------------------------------------------------------------------------

TSqliteDb::TSqliteDb(const std::string& path, TMode mode) : path_(path) {
    // NOMUTEX means SQLite does not serialize calls on this connection, so two threads must not
    // use it at the same time. Without the CREATE flag, opening a missing file fails and leaves no
    // empty file behind.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case TMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case TMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case TMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. Its message is copied before the
    // close that would invalidate it, and the close is done here because a constructor that throws
    // gets no destructor call.
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw rtl::EDatabaseError("Cannot open the store " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Several servers (one per module load) may share one store file.
    sqlite3_busy_timeout(db_, 5000);
    // Nothing in a store relies on triggers or views running code, and no
    // statement may reach the file system through the SQL functions.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// If a statement is still unfinalized, close_v2 puts off the real closing until it is finalized.
TSqliteDb::~TSqliteDb() { sqlite3_close_v2(db_); }

// Stops at the first failing statement. The ones before it stay in effect unless a transaction
// encloses the call.
void TSqliteDb::Exec(const std::string& sql) {
    char* err = nullptr;
    if (int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        // The message is SQLite's allocation: copied first, then released with sqlite3_free.
        std::string why = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw rtl::EDatabaseError(StoreFailureMessage(path_, rc, "Store " + path_, why));
    }
}

void FailCall(std::string_view context, const std::string& what) {
    throw rtl::EDatabaseError(std::string(context) + ": " + what);
}

// Reads the connection's most recent error, so it must be called right after the failing call,
// before anything else uses the connection.
void TSqliteDb::Fail(const std::string& what) const {
    throw rtl::EDatabaseError(StoreFailureMessage(path_, sqlite3_extended_errcode(db_), what, sqlite3_errmsg(db_)));
}

// ---------------------------------------------------------------------------

TSqliteStmt::TSqliteStmt(TSqliteDb& db, std::string_view sql, std::string_view* tail) : db_(db) {
    // SQLite sets end inside the caller's buffer, so tail is a view of the same text: "SELECT 1;
    // SELECT 2" leaves " SELECT 2". Text with only blanks or comments prepares without error and
    // leaves stmt_ null, so Empty() is worth asking before Step.
    const char* end = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, &end) != SQLITE_OK)
        db.Fail("Cannot prepare the statement");
    if (tail) *tail = sql.substr(static_cast<std::size_t>(end - sql.data()));
}

TSqliteStmt::~TSqliteStmt() { sqlite3_finalize(stmt_); }

void BindValue(TSqliteDb& db, sqlite3_stmt* stmt, int index, const rtl::Variant& v) {
    int rc = SQLITE_OK;
    switch (v.VarType()) {
    case rtl::TVarType::Empty:
    case rtl::TVarType::Null: rc = sqlite3_bind_null(stmt, index); break;
    case rtl::TVarType::SmallInt:
    case rtl::TVarType::Integer:
    case rtl::TVarType::Int64:
    case rtl::TVarType::Boolean: rc = sqlite3_bind_int64(stmt, index, v.AsInt64()); break;
    case rtl::TVarType::Double: rc = sqlite3_bind_double(stmt, index, v.AsDouble()); break;
    case rtl::TVarType::Date: {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local string is gone
        // before the statement runs.
        std::string text = DateToStoreText(v.AsDateTime());
        rc = sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case rtl::TVarType::String: {
        std::string text = v.AsString();
        rc = sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case rtl::TVarType::Blob: {
        const rtl::TBytes& b = v.AsBytes();
        rc = sqlite3_bind_blob(stmt, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case rtl::TVarType::Array:
        throw rtl::EDatabaseError("An array cannot be bound as a statement parameter");
    }
    // An index outside the statement's parameters ends here, as does binding to a statement that
    // has been stepped and not reset.
    if (rc != SQLITE_OK) db.Fail("Cannot bind parameter " + std::to_string(index));
}

bool TSqliteStmt::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Fail does not return, so no value is needed after it. A lock held elsewhere gets here once
    // the busy timeout has run out.
    db_.Fail("Statement failed");
}

void TSqliteStmt::Run() {
    while (Step()) {
    }
}

void TSqliteStmt::Reset() {
    // The result is ignored because sqlite3_reset merely repeats the error of the last step, which
    // Step has already raised. Clearing the bindings sets the parameters to NULL, so bind them all
    // again before the next run.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

// Columns count from 0, while Bind counts from 1. Int and Real return 0 for NULL, so only IsNull
// tells the two apart.
bool TSqliteStmt::IsNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
long long TSqliteStmt::Int(int col) const { return sqlite3_column_int64(stmt_, col); }
double TSqliteStmt::Real(int col) const { return sqlite3_column_double(stmt_, col); }

std::string TSqliteStmt::Text(int col) const {
    // The text is fetched before its length, since the fetch may convert the value and change the
    // byte count. The copy is needed because the pointer lasts only until the next step or reset.
    const unsigned char* t = sqlite3_column_text(stmt_, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

// ---------------------------------------------------------------------------

TTransaction::TTransaction(TSqliteDb& db) : db_(db), open_(sqlite3_get_autocommit(db.Handle()) != 0) {
    // open_ means that this object began the transaction. IMMEDIATE takes the write lock now, so a
    // busy store fails here and not halfway through the work.
    if (open_) db_.Exec("BEGIN IMMEDIATE");
}

TTransaction::~TTransaction() {
    // Uses sqlite3_exec directly because Exec throws, and a throw during unwinding would end the
    // program. A failed rollback is ignored.
    if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TTransaction::Commit() {
    if (!open_) return;
    db_.Exec("COMMIT");
    // Cleared only after COMMIT succeeds; if it throws, the destructor still rolls back.
    open_ = false;
}

} // namespace appserver
