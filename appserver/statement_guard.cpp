// The authorizer of the runner's connection and the one-read-only-statement
// check (statement_guard.h).
#include "appserver/statement_guard.h"

#include "appserver/schema.h"
#include "appserver/sql_text.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

// A null name counts as not private, so callers can pass the authorizer's argument on unchecked.
bool IsPrivateTable(const char* table) {
    return table && rtl::StartsText(kPrivateTablePrefix, table);
}

// Functions whose value is not given by the store alone (the clock, chance,
// the connection's own counters): a statement that calls one is never
// answered from the cache.
bool Volatile(const char* function) {
    // Only the name is compared, not the arguments: date('2024-01-01') counts as volatile too,
    // which costs a cache hit but never gives a stale answer.
    static constexpr std::string_view kVolatile[] = {
        "random", "randomblob", "changes", "total_changes", "last_insert_rowid", "date", "time", "datetime",
        "julianday", "strftime", "unixepoch", "timediff", "current_date", "current_time", "current_timestamp"};
    for (std::string_view f : kVolatile)
        if (rtl::SameText(f, function)) return true;
    return false;
}

// SQLite calls this while it compiles a statement, once for each access it finds; one SQLITE_DENY
// makes the prepare fail, and the reason stays in the guard.
int Authorize(void* data, int action, const char* arg1, const char* arg2, const char*, const char*) {
    auto* guard = static_cast<TStatementGuard*>(data);
    if (guard->Internal) return SQLITE_OK;
    auto refuse = [&](std::string what) {
        // The first reason wins; later refusals leave it alone until Start clears it.
        if (guard->Refused.empty()) guard->Refused = std::move(what);
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_READ:
        if (IsPrivateTable(arg1)) return refuse(std::string("the table ") + arg1 + " is not readable");
        return SQLITE_OK;
    // For this action SQLite passes the function's name in arg2, not arg1.
    case SQLITE_FUNCTION:
        // Functions that reach outside the database.
        if (arg2 && (rtl::SameText(arg2, "load_extension") || rtl::SameText(arg2, "fts3_tokenizer")))
            return refuse(std::string("the function ") + arg2 + " is not available");
        if (arg2 && Volatile(arg2)) guard->Volatile = true;
        return SQLITE_OK;
    case SQLITE_PRAGMA: return refuse("PRAGMA is not allowed");
    case SQLITE_ATTACH:
    case SQLITE_DETACH: return refuse("ATTACH and DETACH are not allowed");
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: return refuse("transactions are not allowed");
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: return refuse("writing is not allowed");
    // Codes not listed above, such as those for CREATE and DROP, end here, so an action is refused
    // unless named.
    default: return refuse("only reading is allowed");
    }
}

} // namespace

// SQLite keeps the bare pointer, so the guard must not move while installed.
void TStatementGuard::Install(sqlite3* db) { sqlite3_set_authorizer(db, Authorize, this); }

bool OnlyTrivia(std::string_view text) {
    TSqlScanner scan(text);
    TSqlToken t{};
    while (scan.Next(t)) {
        // "; -- end" passes, "; SELECT 2" fails at SELECT, and an empty text passes.
        const bool semicolon = t.Kind == TSqlKind::Punct && text[t.Begin] == ';';
        if (t.Kind != TSqlKind::Blank && t.Kind != TSqlKind::Comment && !semicolon) return false;
    }
    return true;
}

std::string NotOneSelect(std::string_view why) {
    std::string out = "only one read-only SELECT statement is accepted";
    if (!why.empty()) {
        out += "; ";
        out += why;
    }
    return out;
}

void RequireOneReadOnlySelect(std::string_view context, sqlite3_stmt* s, std::string_view rest) {
    if (!OnlyTrivia(rest)) FailCall(context, NotOneSelect("the text holds more than one statement"));
    // Each test catches what the others let through: BEGIN counts as read-only but has no columns,
    // and EXPLAIN is read-only with columns. An empty text prepares to a null statement, which has
    // no columns either.
    if (!sqlite3_stmt_readonly(s) || sqlite3_stmt_isexplain(s) || sqlite3_column_count(s) == 0)
        FailCall(context, NotOneSelect());
}

} // namespace appserver
