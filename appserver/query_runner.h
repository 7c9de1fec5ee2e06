#pragma once
// Runs the statements of the providers: exactly one read-only SELECT per
// call, prepared once, its parameters bound by name, its rows returned as a
// typed data packet.
//
// The parts it stands on:
//  - statement_guard.h: the connection (opened read-only) reads through an
//    authorizer that allows reading only, and a text must be one read-only
//    statement with columns;
//  - packet_columns.h: the packet's column types from the declared types,
//    and each value converted to its column's type;
//  - lighter_statements.h: a lighter form of a statement, put in its place
//    when it is first prepared;
//  - answer_cache.h: the kept answers of small results and the proof that
//    the store has not changed since they were read;
//  - statement_script.h: the script of every statement run, for the sqlite3
//    shell.
//
// Prepared statements are kept by statement text with their columns, and
// answers by statement and bound values.  Both are emptied whenever the
// store has changed since they were filled: a call that reads the store
// reads its data version inside the read transaction in which it answers,
// so a cached answer is always the answer of the store as it is.  A call
// whose answer is kept and whose store file still shows the freshness proof
// of the last read transaction is answered without a transaction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote/appserver_api.h"

namespace appserver {

struct TQueryRunnerOptions {
    bool StatementCache = true;
    bool ResultCache = true;
    // When set, every statement run (answered from the cache or not) is
    // appended to this file with its bound values written as literals, each
    // after a comment line "-- PROVIDER START SECONDS [cached]" (START on the
    // monotonic clock, in seconds), so that the sqlite3 shell can replay it.
    // The file is complete once the runner is destroyed.
    std::string ScriptPath;
    // Threads that may help SQLite sort a large answer (PRAGMA threads).
    // The page cache keeps SQLite's default size: the sorter works in
    // pieces of that size, and a larger cache makes the grouped statements'
    // sorts slower, not faster.
    int SortThreads = 2;
    // Runs a statement in a lighter form when it has one (lighter_statements.h):
    // without the GROUP BY and ORDER BY terms its WHERE clause holds to one
    // value, or with the tables it reads nothing from in an EXISTS.  The
    // same rows in the same order, with less reading and sorting.
    bool LighterStatements = true;

    // Read from the server's settings in the environment:
    //   MORVEX_STATEMENT_CACHE=0  no prepared-statement cache
    //   MORVEX_RESULT_CACHE=0     no result cache
    //   MORVEX_LIGHTER_STATEMENTS=0 every statement run as it was sent
    //   MORVEX_STATEMENT_SCRIPT   the script file
    static TQueryRunnerOptions FromEnvironment();
};

// The companies a provider call names, checked against the user's company
// permissions (GN_UEMPR) in the same read of the store as the answer, and
// remembered like the answers.
struct TCompanyCheck {
    std::string User;
    std::vector<int> Companies;
    // The message of the refusal of a company.
    std::function<std::string(int company)> Refusal;
};

// Keeps what it receives as one packet.
class TPacketCollector final : public remote::IRowReceiver {
public:
    void Columns(const std::vector<remote::TPacketColumn>& columns) override { Packet.Columns = columns; }
    void Row(std::vector<rtl::Variant>& values) override { Packet.Rows.push_back(std::move(values)); }
    remote::TDataPacket Packet;
};

struct TQueryRunnerCounters {
    long long Calls = 0;
    long long CachedAnswers = 0;
    long long Prepares = 0;
    // Statements run without their fixed GROUP BY and ORDER BY terms.
    long long Lightened = 0;
    // Cached answers given on the header's proof, without a read transaction.
    long long HeaderProofs = 0;
};

class TQueryRunner {
public:
    // Opens the store's file read-only.  Raises EDatabaseError.
    explicit TQueryRunner(const std::string& storePath, TQueryRunnerOptions options = {});
    ~TQueryRunner();

    // `context` names the provider in messages.  Refusals, unknown or
    // missing parameters and database failures raise EDatabaseError.
    // Parameters in the statement are written :NAME and matched against
    // params by name without regard to case; params the statement does not
    // name are ignored.
    remote::TDataPacket Run(std::string_view context, std::string_view statement,
                            const std::vector<remote::TPacketParam>& params);
    // The same answer, handed to the receiver as it is read: a large answer
    // is never held whole here.
    void RunInto(std::string_view context, std::string_view statement,
                 const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver,
                 const TCompanyCheck* check = nullptr);
    // Only the company check; raises EDatabaseError with its refusal.
    void Check(const TCompanyCheck& check);

    const TQueryRunnerCounters& Counters() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace appserver
