#pragma once
// What a provider's statement may do.  The runner's connection reads through
// an authorizer that allows reading and nothing else (no writes, ATTACH,
// PRAGMA, transactions or schema changes) and keeps the server's private SV_
// tables out of reach; and a text must hold exactly one statement, read-only
// by SQLite's own judgement, that produces columns.
#include <string>
#include <string_view>

#include "appserver/sqlite_db.h"

namespace appserver {

// What the authorizer refused while the last statement was prepared; the
// runner's own statements (transaction, data version) pass while Internal
// is set.
struct TStatementGuard {
    std::string Refused;
    bool Internal = false;
    bool Volatile = false;  // the statement calls a function of the clock or of chance

    // Makes the guard the connection's authorizer; it must outlive db's use.
    void Install(sqlite3* db);
    // Forgets what the last statement did, before the next is prepared.
    void Start() {
        Refused.clear();
        Volatile = false;
    }
};

// True when text holds nothing but blanks, semicolons and comments.
bool OnlyTrivia(std::string_view text);

// The refusal of a text that is not one read-only SELECT; `why` adds what
// was refused.
std::string NotOneSelect(std::string_view why = {});

// Raises EDatabaseError, naming context, unless s (prepared from a text
// whose rest after it is `rest`) is the text's only statement, read-only and
// with columns.
void RequireOneReadOnlySelect(std::string_view context, sqlite3_stmt* s, std::string_view rest);

} // namespace appserver
