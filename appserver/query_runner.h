#pragma once
// Runs the statements of the providers: exactly one read-only SELECT per
// call, parameters bound by name, rows returned as a typed data packet.
//
// The statements run on a connection of their own, opened read-only, with an
// authorizer that allows reading and nothing else (no writes, ATTACH, PRAGMA,
// transactions or schema changes) and that keeps the server's private SV_
// tables out of reach.  Each statement must also be the only one in its text,
// read-only by SQLite's own judgement, and produce columns.
//
// Column types come from the declared types of the columns a statement reads
// (SMALLINT, INTEGER, BIGINT, FLOAT/REAL/NUMERIC, DATETIME/DATE, CHAR(n),
// VARCHAR(n), TEXT, BLOB, BOOLEAN); columns that are expressions (SUM(...),
// literals such as 0.00 AS TOT_CANT) are Float when their values are numbers,
// String when they are texts (sized to the longest) and Blob for blobs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "appserver/sqlite_db.h"
#include "platform/remote/appserver_api.h"

namespace appserver {

class TQueryRunner {
public:
    // Opens the store's file read-only.  Raises EDatabaseError.
    explicit TQueryRunner(const std::string& storePath);
    ~TQueryRunner();

    // `context` names the provider in messages.  Refusals, unknown or
    // missing parameters and database failures raise EDatabaseError.
    // Parameters in the statement are written :NAME and matched against
    // params by name without regard to case; params the statement does not
    // name are ignored.
    remote::TDataPacket Run(std::string_view context, std::string_view statement,
                            const std::vector<remote::TPacketParam>& params);

    // What the authorizer refused while the last statement was prepared.
    struct TGuard {
        std::string Refused;
    };

private:
    std::unique_ptr<TGuard> guard_;
    std::unique_ptr<TSqliteDb> db_;
};

} // namespace appserver
