// The query runner: prepares a provider's statement (guarded, typed, in its
// lighter form), binds its parameters and runs it, answering from the kept
// answers where the store has not changed (query_runner.h).
#include "appserver/query_runner.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>

#include "appserver/answer_cache.h"
#include "appserver/lighter_statements.h"
#include "appserver/packet_columns.h"
#include "appserver/schema.h"
#include "appserver/sqlite_db.h"
#include "appserver/statement_guard.h"
#include "appserver/statement_script.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {

using remote::TDataPacket;
using remote::TPacketParam;

namespace {

const TPacketParam* FindParam(const std::vector<TPacketParam>& params, std::string_view name) {
    for (const TPacketParam& p : params)
        if (rtl::SameText(p.Name, name)) return &p;
    return nullptr;
}

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SettingOff(const char* name) {
    const char* v = std::getenv(name);
    return v && (std::strcmp(v, "0") == 0 || rtl::SameText(v, "off") || rtl::SameText(v, "no"));
}

using TStmtOwner = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// A statement as prepared, with its packet's columns.
struct TPrepared {
    TStmtOwner Stmt{nullptr, sqlite3_finalize};
    TPacketColumns Packet;
    std::string Text;       // as it was sent
    bool Cacheable = true;  // false when it calls a volatile function
    // For the statement script: whether the text was split yet, and the
    // text with where its parameters stand (null when it could not be split:
    // SQLite then writes the values).
    bool ScriptSplit = false;
    std::shared_ptr<const TScriptShape> Shape;
};

} // namespace

TQueryRunnerOptions TQueryRunnerOptions::FromEnvironment() {
    TQueryRunnerOptions o;
    o.StatementCache = !SettingOff("MORVEX_STATEMENT_CACHE");
    o.ResultCache = !SettingOff("MORVEX_RESULT_CACHE");
    o.LighterStatements = !SettingOff("MORVEX_LIGHTER_STATEMENTS");
    if (const char* script = std::getenv("MORVEX_STATEMENT_SCRIPT")) o.ScriptPath = script;
    return o;
}

struct TQueryRunner::TImpl {
    TImpl(const std::string& storePath, TQueryRunnerOptions options);
    ~TImpl();

    TPrepared& Prepare(std::string_view context, std::string_view statement);
    void Lighten(TPrepared& p);
    // Binds the values (unless bind is false) and appends them to key.
    void BindParams(std::string_view context, TPrepared& p, const std::vector<TPacketParam>& params,
                    std::string* key, bool bind = true);
    TDataPacket Fetch(std::string_view context, TPrepared& p);
    void Answer(std::string_view context, TPrepared& p, std::string* key, remote::IRowReceiver& receiver);
    bool AnswerOnHeaderProof(std::string_view context, std::string_view statement,
                             const std::vector<TPacketParam>& params, remote::IRowReceiver& receiver,
                             const TCompanyCheck* check, double start);
    void RunInto(std::string_view context, std::string_view statement, const std::vector<TPacketParam>& params,
                 remote::IRowReceiver& receiver, const TCompanyCheck* check);
    void Check(const TCompanyCheck& check);
    void CheckVersion();
    void CheckCompanies(const TCompanyCheck& check);
    void Internal(sqlite3_stmt* s);
    void RollbackQuietly();
    void Script(std::string_view context, TPrepared& p, double start, bool cached);

    TQueryRunnerOptions options_;
    std::unique_ptr<TStatementGuard> guard_;
    std::unique_ptr<TSqliteDb> db_;
    std::unique_ptr<TSqliteStmt> begin_, commit_, rollback_, version_, permission_;
    std::unordered_map<std::string, bool> permissions_;  // user, NUL, company
    long long version_seen_ = -1;
    std::optional<TFreshnessProof> proof_;
    std::unordered_map<std::string, std::unique_ptr<TPrepared>, TTextHash, std::equal_to<>> prepared_;
    TAnswerCache answers_;
    std::unique_ptr<TScriptWriter> script_;
    std::vector<const rtl::Variant*> bound_;  // by parameter index, for the script
    TQueryRunnerCounters counters_;
};

TQueryRunner::TImpl::TImpl(const std::string& storePath, TQueryRunnerOptions options)
    : options_(std::move(options)),
      guard_(std::make_unique<TStatementGuard>()),
      db_(std::make_unique<TSqliteDb>(storePath, TSqliteDb::TMode::ReadOnly)) {
    CheckSchema(*db_);
    db_->Exec("PRAGMA threads = " + std::to_string(options_.SortThreads));
    begin_ = std::make_unique<TSqliteStmt>(*db_, "BEGIN");
    commit_ = std::make_unique<TSqliteStmt>(*db_, "COMMIT");
    rollback_ = std::make_unique<TSqliteStmt>(*db_, "ROLLBACK");
    version_ = std::make_unique<TSqliteStmt>(*db_, "PRAGMA data_version");
    permission_ = std::make_unique<TSqliteStmt>(*db_, R"(SELECT 1 FROM GN_UEMPR U, GN_EMPRE E
        WHERE U.COD_USUA = ? AND U.COD_EMPR = ? AND E.COD_EMPR = U.COD_EMPR)");
    if (!options_.ScriptPath.empty()) script_ = std::make_unique<TScriptWriter>(options_.ScriptPath);
    proof_.emplace(db_->Handle());
    sqlite3_limit(db_->Handle(), SQLITE_LIMIT_ATTACHED, 0);
    guard_->Install(db_->Handle());
}

TQueryRunner::TImpl::~TImpl() {
    script_.reset();  // writes what is left
    // The prepared statements go before the connection.
    prepared_.clear();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    version_.reset();
    permission_.reset();
}

void TQueryRunner::TImpl::Internal(sqlite3_stmt* s) {
    guard_->Internal = true;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && s == version_->Handle()) {
        long long v = sqlite3_column_int64(s, 0);
        if (v != version_seen_) {
            // The store changed: nothing kept may answer for it any more.
            answers_.Forget();
            prepared_.clear();
            permissions_.clear();
            version_seen_ = v;
        }
        rc = sqlite3_step(s);
    }
    sqlite3_reset(s);
    guard_->Internal = false;
    if (rc != SQLITE_DONE) db_->Fail("The store could not be read");
}

void TQueryRunner::TImpl::CheckVersion() {
    Internal(version_->Handle());
    proof_->Note();
}

void TQueryRunner::TImpl::CheckCompanies(const TCompanyCheck& check) {
    const bool remember = options_.ResultCache;
    for (int company : check.Companies) {
        std::string key = check.User + '\0' + std::to_string(company);
        bool permitted;
        if (auto it = permissions_.find(key); remember && it != permissions_.end()) {
            permitted = it->second;
        } else {
            sqlite3_stmt* s = permission_->Handle();
            guard_->Internal = true;
            sqlite3_bind_text(s, 1, check.User.data(), static_cast<int>(check.User.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, company);
            int rc = sqlite3_step(s);
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            guard_->Internal = false;
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->Fail("The company permissions could not be read");
            permitted = rc == SQLITE_ROW;
            if (remember) permissions_[std::move(key)] = permitted;
        }
        if (!permitted) throw rtl::EDatabaseError(check.Refusal(company));
    }
}

void TQueryRunner::TImpl::RollbackQuietly() {
    guard_->Internal = true;
    sqlite3_step(rollback_->Handle());
    sqlite3_reset(rollback_->Handle());
    guard_->Internal = false;
}

void TQueryRunner::TImpl::Check(const TCompanyCheck& check) {
    Internal(begin_->Handle());
    try {
        CheckVersion();
        CheckCompanies(check);
    } catch (...) {
        RollbackQuietly();
        throw;
    }
    Internal(commit_->Handle());
}

TPrepared& TQueryRunner::TImpl::Prepare(std::string_view context, std::string_view statement) {
    if (options_.StatementCache) {
        if (auto it = prepared_.find(statement); it != prepared_.end()) {
            sqlite3_reset(it->second->Stmt.get());
            sqlite3_clear_bindings(it->second->Stmt.get());
            return *it->second;
        }
    }
    if (OnlyTrivia(statement)) FailCall(context, "the statement is empty");

    guard_->Start();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    ++counters_.Prepares;
    int rc = sqlite3_prepare_v2(db_->Handle(), statement.data(), static_cast<int>(statement.size()), &raw, &tail);
    auto p = std::make_unique<TPrepared>();
    p->Stmt.reset(raw);
    p->Text = std::string(statement);
    p->Cacheable = !guard_->Volatile;
    if (rc != SQLITE_OK) {
        if (!guard_->Refused.empty()) FailCall(context, NotOneSelect(guard_->Refused));
        db_->Fail(std::string(context));
    }
    RequireOneReadOnlySelect(context, raw, statement.substr(static_cast<std::size_t>(tail - statement.data())));
    p->Packet = TPacketColumns::Of(db_->Handle(), raw);
    if (options_.LighterStatements) Lighten(*p);
    // A store may be read by many statements of a report; keep a bounded
    // number of them.
    if (prepared_.size() >= 256) prepared_.clear();
    auto [it, inserted] = prepared_.insert_or_assign(std::string(statement), std::move(p));
    return *it->second;
}

// Puts the statement without its fixed terms, or with its unread tables in
// an EXISTS, in the place of the one sent, when there is such a statement
// and it reads the same.
void TQueryRunner::TImpl::Lighten(TPrepared& p) {
    sqlite3* db = db_->Handle();
    const auto lookup = [db](const std::string& table, const std::string& column) -> std::optional<TColumnFacts> {
        const char* type = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", table.c_str(), column.c_str(), &type, &collation, nullptr,
                                          nullptr, nullptr) != SQLITE_OK)
            return std::nullopt;  // no such column, or a view's
        return TColumnFacts{type ? type : "", collation ? collation : ""};
    };
    std::optional<std::string> lighter = WithExistsForUnreadTables(p.Text, lookup);
    if (!lighter) lighter = WithoutFixedTerms(p.Text, lookup);
    if (!lighter) return;

    // The lighter statement takes the place of the one sent only when it
    // reads as that one does: same columns, same parameters, nothing the
    // guard objects to.
    guard_->Start();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, lighter->data(), static_cast<int>(lighter->size()), &raw, nullptr);
    TStmtOwner s(raw, sqlite3_finalize);
    sqlite3_stmt* sent = p.Stmt.get();
    if (rc != SQLITE_OK || !s || !guard_->Refused.empty() || guard_->Volatile != !p.Cacheable ||
        !sqlite3_stmt_readonly(raw) || sqlite3_column_count(raw) != sqlite3_column_count(sent) ||
        sqlite3_bind_parameter_count(raw) != sqlite3_bind_parameter_count(sent))
        return;
    const auto same = [](const char* a, const char* b) { return (a == nullptr) == (b == nullptr) && (!a || std::strcmp(a, b) == 0); };
    for (int c = 0; c < sqlite3_column_count(raw); ++c)
        if (!same(sqlite3_column_name(raw, c), sqlite3_column_name(sent, c)) ||
            !same(sqlite3_column_decltype(raw, c), sqlite3_column_decltype(sent, c)))
            return;
    // The parameters may stand in another order; they are bound by name.
    for (int i = 1; i <= sqlite3_bind_parameter_count(raw); ++i) {
        const char* name = sqlite3_bind_parameter_name(raw, i);
        if (!name || sqlite3_bind_parameter_index(sent, name) <= 0) return;
    }
    p.Stmt = std::move(s);
    ++counters_.Lightened;
}

void TQueryRunner::TImpl::BindParams(std::string_view context, TPrepared& p, const std::vector<TPacketParam>& params,
                                     std::string* key, bool bind) {
    sqlite3_stmt* s = p.Stmt.get();
    for (int i = 1, n = sqlite3_bind_parameter_count(s); i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        if (!name || name[0] == '?')
            FailCall(context, "parameters are written :NAME; unnamed parameters are not accepted");
        std::string_view bare(name + 1);
        const TPacketParam* param = FindParam(params, bare);
        if (!param) FailCall(context, "missing parameter " + std::string(bare));
        if (bind) BindValue(*db_, s, i, param->Value);
        if (key) TAnswerCache::AppendKey(*key, param->Value);
        if (script_) {
            if (bound_.size() <= static_cast<std::size_t>(i)) bound_.resize(static_cast<std::size_t>(i) + 1);
            bound_[static_cast<std::size_t>(i)] = &param->Value;
        }
    }
}

TDataPacket TQueryRunner::TImpl::Fetch(std::string_view context, TPrepared& p) {
    sqlite3_stmt* s = p.Stmt.get();
    TDataPacket packet;
    packet.Columns = p.Packet.Columns;
    // A failure leaves the statement reset, so that it holds no read lock.
    try {
        while (true) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) db_->Fail(std::string(context));
            std::vector<rtl::Variant> row;
            p.Packet.ReadRow(context, s, row);
            packet.Rows.push_back(std::move(row));
        }
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    sqlite3_reset(s);
    p.Packet.Settle(packet);
    return packet;
}

void TQueryRunner::TImpl::Script(std::string_view context, TPrepared& p, double start, bool cached) {
    if (!script_) return;
    TScriptWriter::TEntry e;
    e.Context = context;
    e.Start = start;
    e.Seconds = MonotonicSeconds() - start;
    e.Cached = cached;
    if (!p.ScriptSplit) {
        p.ScriptSplit = true;
        auto shape = std::make_shared<TScriptShape>();
        shape->Text = p.Text;
        if (SplitParameters(p.Stmt.get(), p.Text, shape->Spans)) p.Shape = std::move(shape);
    }
    if (!p.Shape) {
        char* sql = sqlite3_expanded_sql(p.Stmt.get());
        e.Expanded = sql ? sql : "";
        sqlite3_free(sql);
    } else {
        e.Values.reserve(p.Shape->Spans.size());
        for (const TParamSpan& span : p.Shape->Spans) e.Values.push_back(*bound_[static_cast<std::size_t>(span.Index)]);
        e.Shape = p.Shape;
    }
    script_->Push(std::move(e));
}

void TQueryRunner::TImpl::Answer(std::string_view context, TPrepared& p, std::string* key,
                                 remote::IRowReceiver& receiver) {
    if (!p.Packet.Final()) {
        // Column types settle only once every row is in.
        TDataPacket packet = Fetch(context, p);
        if (key) answers_.Remember(std::move(*key), packet);
        remote::DeliverPacket(std::move(packet), receiver);
        return;
    }
    // Rows go to the receiver as they are read; a small answer is kept
    // whole first, so that it can also be remembered.
    sqlite3_stmt* s = p.Stmt.get();
    const std::size_t columns = p.Packet.Columns.size();
    TDataPacket kept;
    kept.Columns = p.Packet.Columns;
    bool streaming = key == nullptr;
    if (streaming) receiver.Columns(p.Packet.Columns);
    std::vector<rtl::Variant> row;
    try {
        while (true) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) db_->Fail(std::string(context));
            p.Packet.ReadRow(context, s, row);
            if (streaming) {
                receiver.Row(row);
                continue;
            }
            kept.Rows.push_back(std::move(row));
            row = {};
            if ((kept.Rows.size() + 1) * columns > TAnswerCache::kLargestAnswer) {
                streaming = true;
                remote::DeliverPacket(std::move(kept), receiver);
            }
        }
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    sqlite3_reset(s);
    if (streaming) return;
    answers_.Remember(std::move(*key), kept);
    remote::DeliverPacket(std::move(kept), receiver);
}

// A kept answer, given when the file's proof is still the one of the last
// read transaction: no commit has completed since (a commit rewrites the
// change counter before it is complete; one still under way has not changed
// the store yet) and no other file has taken the store's place.  False when
// the call needs the store.
bool TQueryRunner::TImpl::AnswerOnHeaderProof(std::string_view context, std::string_view statement,
                                              const std::vector<TPacketParam>& params,
                                              remote::IRowReceiver& receiver, const TCompanyCheck* check,
                                              double start) {
    if (!proof_->Known() || !options_.ResultCache || !options_.StatementCache || answers_.Empty()) return false;
    auto prepared = prepared_.find(statement);
    if (prepared == prepared_.end() || !prepared->second->Cacheable) return false;
    if (check) {
        for (int company : check->Companies) {
            auto it = permissions_.find(check->User + '\0' + std::to_string(company));
            if (it == permissions_.end() || !it->second) return false;
        }
    }
    // Only the key: nothing runs the statement here (the read transaction
    // binds it afresh if the answer is not kept).
    TPrepared& p = *prepared->second;
    std::string key;
    answers_.StartKey(key, statement);
    BindParams(context, p, params, &key, false);
    const auto kept = answers_.Find(key);
    if (!kept || !proof_->Holds()) return false;
    ++counters_.CachedAnswers;
    ++counters_.HeaderProofs;
    remote::DeliverPacket(answers_.Use(*kept), receiver);
    Script(context, p, start, true);
    return true;
}

void TQueryRunner::TImpl::RunInto(std::string_view context, std::string_view statement,
                                  const std::vector<TPacketParam>& params, remote::IRowReceiver& receiver,
                                  const TCompanyCheck* check) {
    // A run whose script was asked for stops once the script is incomplete.
    if (script_) script_->CheckWritten();
    const double start = script_ ? MonotonicSeconds() : 0;
    ++counters_.Calls;
    const bool caching = options_.StatementCache || options_.ResultCache;
    struct TDrop {
        TImpl& r;
        ~TDrop() {
            if (!r.options_.StatementCache) r.prepared_.clear();
        }
    } drop{*this};
    if (!caching) {
        // Nothing kept: every statement is prepared, run and dropped.
        if (check) CheckCompanies(*check);
        TPrepared& p = Prepare(context, statement);
        BindParams(context, p, params, nullptr);
        Answer(context, p, nullptr, receiver);
        Script(context, p, start, false);
        return;
    }

    if (AnswerOnHeaderProof(context, statement, params, receiver, check, start)) return;

    // One read transaction for the version check and the answer, so that
    // the answer given is the one of the version read.
    Internal(begin_->Handle());
    struct TEnd {
        TImpl& r;
        bool done = false;
        ~TEnd() {
            if (!done) r.RollbackQuietly();
        }
    } end{*this};
    CheckVersion();
    if (check) CheckCompanies(*check);
    TPrepared& p = Prepare(context, statement);
    std::string key;
    std::string* keyp = nullptr;
    if (options_.ResultCache && p.Cacheable) {
        answers_.StartKey(key, statement);
        keyp = &key;
    }
    BindParams(context, p, params, keyp);

    bool cached = false;
    if (keyp) {
        if (const auto kept = answers_.Find(key)) {
            const TDataPacket& packet = answers_.Use(*kept);
            cached = true;
            ++counters_.CachedAnswers;
            end.done = true;
            Internal(commit_->Handle());
            // Nothing runs between the commit and the delivery that could
            // let the kept answer go.
            remote::DeliverPacket(packet, receiver);
        }
    }
    if (!cached) {
        Answer(context, p, keyp, receiver);
        end.done = true;
        Internal(commit_->Handle());
    }
    Script(context, p, start, cached);
}

TQueryRunner::TQueryRunner(const std::string& storePath, TQueryRunnerOptions options)
    : impl_(std::make_unique<TImpl>(storePath, std::move(options))) {}

TQueryRunner::~TQueryRunner() = default;

TDataPacket TQueryRunner::Run(std::string_view context, std::string_view statement,
                              const std::vector<TPacketParam>& params) {
    TPacketCollector collector;
    RunInto(context, statement, params, collector);
    return std::move(collector.Packet);
}

void TQueryRunner::RunInto(std::string_view context, std::string_view statement,
                           const std::vector<TPacketParam>& params, remote::IRowReceiver& receiver,
                           const TCompanyCheck* check) {
    impl_->RunInto(context, statement, params, receiver, check);
}

void TQueryRunner::Check(const TCompanyCheck& check) { impl_->Check(check); }

const TQueryRunnerCounters& TQueryRunner::Counters() const { return impl_->counters_; }

} // namespace appserver
