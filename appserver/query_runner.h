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
//
// Two caches make the repeated statements of a report cheap:
//  - prepared statements, by statement text, with their column headers;
//  - answers of small results, by statement text and bound values.
// Both are emptied whenever the store has changed since they were filled:
// a call that reads the store reads its data version inside the read
// transaction in which it answers, so a cached answer is always the answer
// of the store as it is.
//
// A call whose answer is kept proves the store unchanged more cheaply: in a
// rollback-journal store every commit, by any connection or process,
// rewrites the change counter in the file's header before it is complete.
// The runner notes, in each read transaction, what SQLite itself compares to
// know whether its pages are still good (the header's bytes 24 to 39: the
// change counter, the page count and the free-page list) and the identity of
// the file at the store's path (device, inode, size).  A later call that
// finds all of them as noted (one read of the header and one stat, no lock)
// knows that nothing was committed in between, nor the file replaced or
// overwritten by another store, and answers from the cache without a
// transaction.  A store in WAL mode, whose commits leave the header alone,
// always takes the read transaction.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "appserver/sqlite_db.h"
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

// Whether a statement script of this process stopped short of a statement
// (a full disk, a file-size limit): its writer has said so on standard
// error, and a run that asked for the script did not get it whole.
bool StatementScriptIncomplete();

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

    const TQueryRunnerCounters& Counters() const { return counters_; }

    // What the authorizer refused while the last statement was prepared;
    // the runner's own statements (transaction, data version) pass.
    struct TGuard {
        std::string Refused;
        bool Internal = false;
        bool Volatile = false;  // the statement calls a function of the clock or of chance
    };

    struct TPrepared;

private:
    struct TCached;
    TPrepared& Prepare(std::string_view context, std::string_view statement);
    // Puts the statement without its fixed terms in the place of the one
    // sent, when there is such a statement and it reads the same.
    void Lighten(TPrepared& p);
    void ForgetAnswers();
    void StartKey(std::string& key, std::string_view statement);
    // Binds the values (unless bind is false) and appends them to key.
    void BindParams(std::string_view context, TPrepared& p, const std::vector<remote::TPacketParam>& params,
                    std::string* key, bool bind = true);
    remote::TDataPacket Fetch(std::string_view context, TPrepared& p);
    void Answer(std::string_view context, TPrepared& p, std::string* key, remote::IRowReceiver& receiver);
    void CheckVersion();
    void Remember(std::string key, const remote::TDataPacket& packet);
    void Script(std::string_view context, TPrepared& p, double start, double seconds, bool cached);
    void Internal(sqlite3_stmt* s);
    void CheckCompanies(const TCompanyCheck& check);
    void RollbackQuietly();
    // What proves the store unchanged without a read transaction.
    struct TFileProof {
        unsigned char Header[16] = {};  // bytes 24 to 39 of the header
        std::uint64_t Device = 0, Inode = 0, Size = 0;
        bool operator==(const TFileProof&) const = default;
    };
    bool ReadFileProof(TFileProof& proof) const;
    void NoteFileProof();
    bool AnswerOnHeaderProof(std::string_view context, std::string_view statement,
                             const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver,
                             const TCompanyCheck* check, double start);

    // Statement texts looked up without a copy.
    struct TTextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    TQueryRunnerOptions options_;
    std::unique_ptr<TGuard> guard_;
    std::unique_ptr<TSqliteDb> db_;
    std::unique_ptr<TSqliteStmt> begin_, commit_, rollback_, version_, permission_;
    std::unordered_map<std::string, bool> permissions_;  // user, NUL, company
    long long version_seen_ = -1;
    sqlite3_file* file_ = nullptr;  // the connection's own handle of the store's file
    std::string filePath_;          // the store's file as SQLite names it (absolute)
    bool proofKnown_ = false;       // proofSeen_ was read in a read transaction
    TFileProof proofSeen_;
    std::unordered_map<std::string, std::unique_ptr<TPrepared>, TTextHash, std::equal_to<>> prepared_;
    // Least recently used first.
    std::list<TCached> answers_;
    // The numbers of the statements in the keys of kept answers.
    static constexpr std::size_t kKeptTexts = 4096;
    std::unordered_map<std::string, std::uint32_t, TTextHash, std::equal_to<>> textIds_;
    std::unordered_map<std::string_view, std::list<TCached>::iterator> byKey_;
    std::size_t answerCells_ = 0;
    // Writes the statement script on a thread of its own, so that the
    // calls it records do not wait for it.
    class TScriptWriter;
    std::unique_ptr<TScriptWriter> script_;
    std::vector<const rtl::Variant*> bound_;  // by parameter index, for the script
    TQueryRunnerCounters counters_;
};

} // namespace appserver
