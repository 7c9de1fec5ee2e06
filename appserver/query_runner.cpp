#include "appserver/query_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "appserver/lighter_statements.h"
#include "appserver/schema.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {

using remote::TDataPacket;
using remote::TPacketColumn;
using remote::TPacketParam;
using remote::TPacketType;

namespace {

bool IsPrivateTable(const char* table) {
    return table && rtl::StartsText(kPrivateTablePrefix, table);
}

// Functions whose value is not given by the store alone (the clock, chance,
// the connection's own counters): a statement that calls one is never
// answered from the cache.
bool Volatile(const char* function) {
    static constexpr std::string_view kVolatile[] = {
        "random", "randomblob", "changes", "total_changes", "last_insert_rowid", "date", "time", "datetime",
        "julianday", "strftime", "unixepoch", "timediff", "current_date", "current_time", "current_timestamp"};
    for (std::string_view f : kVolatile)
        if (rtl::SameText(f, function)) return true;
    return false;
}

int Authorize(void* data, int action, const char* arg1, const char* arg2, const char*, const char*) {
    auto* guard = static_cast<TQueryRunner::TGuard*>(data);
    if (guard->Internal) return SQLITE_OK;
    auto refuse = [&](std::string what) {
        if (guard->Refused.empty()) guard->Refused = std::move(what);
        return SQLITE_DENY;
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_READ:
        if (IsPrivateTable(arg1)) return refuse(std::string("the table ") + arg1 + " is not readable");
        return SQLITE_OK;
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
    default: return refuse("only reading is allowed");
    }
}

// True when text holds nothing but blanks, semicolons and comments.
bool OnlyTrivia(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
        } else if (text.substr(i, 2) == "--") {
            std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (text.substr(i, 2) == "/*") {
            std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            return false;
        }
    }
    return true;
}

// The packet type a declared column type stands for, with the size of
// character types; nullopt when the declaration says nothing (expressions).
struct TDeclared {
    TPacketType Type;
    int Size = 0;  // 0: a text without declared size, sized by its values
};

std::optional<TDeclared> FromDeclaredType(const char* declared) {
    if (!declared || !*declared) return std::nullopt;
    std::string d = rtl::UpperCase(declared);
    int size = 0;
    if (auto open = d.find('('); open != std::string::npos) size = std::atoi(d.c_str() + open + 1);
    auto has = [&](const char* word) { return d.find(word) != std::string::npos; };
    if (has("SMALLINT")) return TDeclared{TPacketType::SmallInt};
    if (has("BIGINT")) return TDeclared{TPacketType::LargeInt};
    if (has("INT")) return TDeclared{TPacketType::Integer};
    if (has("BOOL")) return TDeclared{TPacketType::Boolean};
    if (has("DATE") || has("TIME")) return TDeclared{TPacketType::DateTime};
    if (has("VARCHAR") || has("TEXT") || has("CLOB")) return TDeclared{TPacketType::String, size};
    if (has("CHAR")) return TDeclared{TPacketType::FixedString, size > 0 ? size : 1};
    if (has("BLOB")) return TDeclared{TPacketType::Blob};
    if (has("FLOAT") || has("REAL") || has("DOUB") || has("NUM") || has("DEC")) return TDeclared{TPacketType::Float};
    return std::nullopt;
}


[[noreturn]] void Fail(std::string_view context, const std::string& what) {
    throw rtl::EDatabaseError(std::string(context) + ": " + what);
}

rtl::Variant IntegerValue(std::string_view context, const TPacketColumn& c, long long v) {
    auto out = [&](long long low, long long high) {
        if (v < low || v > high)
            Fail(context, "the value " + std::to_string(v) + " of column " + c.Name + " does not fit its type");
    };
    switch (c.Type) {
    case TPacketType::SmallInt: out(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
        return rtl::Variant(static_cast<std::int16_t>(v));
    case TPacketType::Integer: out(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return rtl::Variant(static_cast<int>(v));
    default: return rtl::Variant(v);
    }
}

// A column's name in messages: the table and column it reads, as the store
// names them, else the name the statement gives it.
std::string ColumnInMessage(sqlite3_stmt* s, int col, const TPacketColumn& c) {
    const char* table = sqlite3_column_table_name(s, col);
    const char* origin = sqlite3_column_origin_name(s, col);
    return table && origin ? std::string(origin) + " of " + table : c.Name;
}

// Refuses a text or a blob in a column declared as a number: SQLite keeps
// whatever it is given, and reading it as a number would make it 0.
void RequireNumber(std::string_view context, sqlite3_stmt* s, int col, int type, const TPacketColumn& c) {
    if (type == SQLITE_TEXT) {
        const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
        Fail(context, "the column " + ColumnInMessage(s, col, c) + " holds '" + std::string(text) +
                          "', which is not a number");
    }
    if (type == SQLITE_BLOB)
        Fail(context, "the column " + ColumnInMessage(s, col, c) + " holds a blob of " +
                          std::to_string(sqlite3_column_bytes(s, col)) + " bytes, which is not a number");
}

// The value of a column whose type the declaration gives; type is SQLite's
// type of the value.
rtl::Variant DeclaredValue(std::string_view context, sqlite3_stmt* s, int col, int type, const TPacketColumn& c) {
    switch (c.Type) {
    case TPacketType::SmallInt:
    case TPacketType::Integer:
    case TPacketType::LargeInt: {
        if (type != SQLITE_INTEGER) RequireNumber(context, s, col, type, c);
        if (type == SQLITE_FLOAT) {
            double d = sqlite3_column_double(s, col);
            if (d != std::floor(d))
                Fail(context, "the value " + rtl::FloatToStr(d) + " of column " + c.Name + " is not a whole number");
        }
        return IntegerValue(context, c, sqlite3_column_int64(s, col));
    }
    case TPacketType::Boolean: return rtl::Variant(sqlite3_column_int64(s, col) != 0);
    case TPacketType::Float:
        if (type != SQLITE_FLOAT) RequireNumber(context, s, col, type, c);
        return rtl::Variant(sqlite3_column_double(s, col));
    case TPacketType::DateTime: {
        if (type != SQLITE_TEXT) return rtl::Variant::FromDate(sqlite3_column_double(s, col));
        const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
        rtl::TDateTime dt;
        if (!TryStoreTextToDate(text, dt))
            Fail(context, "the column " + c.Name + " holds '" + std::string(text) + "', which is not a date");
        return rtl::Variant::FromDate(dt);
    }
    case TPacketType::Blob: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, col));
        return rtl::Variant::FromBytes(rtl::TBytes(p, p + sqlite3_column_bytes(s, col)));
    }
    case TPacketType::String:
    case TPacketType::FixedString: break;
    }
    return rtl::Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, col))));
}

// The value of an expression column as SQLite holds it; its packet type is
// settled once all rows are in (see SettleExpressionColumn).
rtl::Variant RawValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: return rtl::Variant(static_cast<long long>(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT: return rtl::Variant(sqlite3_column_double(s, col));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, col));
        return rtl::Variant::FromBytes(rtl::TBytes(p, p + sqlite3_column_bytes(s, col)));
    }
    default:
        return rtl::Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, col))));
    }
}

void SettleExpressionColumn(TDataPacket& packet, std::size_t col) {
    bool text = false, blob = false;
    for (const auto& row : packet.Rows) {
        text = text || row[col].IsText();
        blob = blob || row[col].VarType() == rtl::TVarType::Blob;
    }
    TPacketColumn& c = packet.Columns[col];
    if (blob && !text) {
        c.Type = TPacketType::Blob;
        return;
    }
    if (!text) {
        c.Type = TPacketType::Float;
        for (auto& row : packet.Rows)
            if (!row[col].IsNull()) row[col] = rtl::Variant(row[col].AsDouble());
        return;
    }
    c.Type = TPacketType::String;
    c.Size = 1;
    for (auto& row : packet.Rows) {
        if (row[col].IsNull()) continue;
        if (!row[col].IsText()) row[col] = rtl::Variant(row[col].AsString());
        c.Size = std::max(c.Size, static_cast<int>(rtl::Length(row[col].AsString())));
    }
}

bool OriginNotNull(sqlite3* db, sqlite3_stmt* s, int col) {
    const char* database = sqlite3_column_database_name(s, col);
    const char* table = sqlite3_column_table_name(s, col);
    const char* origin = sqlite3_column_origin_name(s, col);
    if (!database || !table || !origin) return false;
    int notNull = 0;
    if (sqlite3_table_column_metadata(db, database, table, origin, nullptr, nullptr, &notNull, nullptr, nullptr) !=
        SQLITE_OK)
        return false;
    return notNull != 0;
}

const TPacketParam* FindParam(const std::vector<TPacketParam>& params, std::string_view name) {
    for (const TPacketParam& p : params)
        if (rtl::SameText(p.Name, name)) return &p;
    return nullptr;
}

// The bound value in the cache key: its type and its exact contents, as
// BindValue gives them to SQLite.
void AppendKey(std::string& key, const rtl::Variant& v) {
    auto raw = [&](char tag, const void* data, std::size_t size) {
        key += tag;
        const std::uint32_t n = static_cast<std::uint32_t>(size);
        key.append(reinterpret_cast<const char*>(&n), sizeof n);
        key.append(static_cast<const char*>(data), size);
    };
    switch (v.VarType()) {
    case rtl::TVarType::Empty:
    case rtl::TVarType::Null: key += 'N'; break;
    case rtl::TVarType::SmallInt:
    case rtl::TVarType::Integer:
    case rtl::TVarType::Int64:
    case rtl::TVarType::Boolean: {
        long long i = v.AsInt64();
        raw('I', &i, sizeof i);
        break;
    }
    case rtl::TVarType::Double: {
        double d = v.AsDouble();
        raw('D', &d, sizeof d);
        break;
    }
    case rtl::TVarType::Date: {
        std::string t = DateToStoreText(v.AsDateTime());
        raw('T', t.data(), t.size());
        break;
    }
    case rtl::TVarType::String: {
        std::string t = v.AsString();
        raw('T', t.data(), t.size());
        break;
    }
    case rtl::TVarType::Blob: {
        const rtl::TBytes& b = v.AsBytes();
        raw('B', b.data(), b.size());
        break;
    }
    case rtl::TVarType::Array: key += 'A'; break;  // refused by BindValue
    }
}

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool SettingOff(const char* name) {
    const char* v = std::getenv(name);
    return v && (std::strcmp(v, "0") == 0 || rtl::SameText(v, "off") || rtl::SameText(v, "no"));
}

// Answers of more cells than this are not kept; all answers together keep
// at most kAnswerBudget cells.
constexpr std::size_t kAnswerBudget = 1u << 20;
constexpr std::size_t kLargestAnswer = kAnswerBudget / 32;

// A parameter in a statement's text: [Begin, End) and its index.
struct TParamSpan {
    std::size_t Begin, End;
    int Index;
};

bool IdentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The parameters of the text, outside literals, quoted names and comments,
// with SQLite's index for each; false when one does not match SQLite's own
// reading of the statement.
bool SplitParameters(sqlite3_stmt* s, std::string_view text, std::vector<TParamSpan>& spans) {
    spans.clear();
    std::vector<bool> seen(static_cast<std::size_t>(sqlite3_bind_parameter_count(s)) + 1, false);
    std::size_t i = 0;
    auto skipTo = [&](char close) {
        for (++i; i < text.size(); ++i) {
            if (text[i] != close) continue;
            if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
                ++i;
                continue;
            }
            break;
        }
        ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\'' || c == '"' || c == '`') {
            skipTo(c);
        } else if (c == '[') {
            skipTo(']');
        } else if (c == '-' && text.substr(i, 2) == "--") {
            std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '/' && text.substr(i, 2) == "/*") {
            std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else if (c == '?') {
            return false;
        } else if ((c == ':' || c == '@' || c == '$') && i + 1 < text.size() && IdentChar(text[i + 1])) {
            std::size_t end = i + 1;
            while (end < text.size() && IdentChar(text[end])) ++end;
            const std::string name(text.substr(i, end - i));
            const int index = sqlite3_bind_parameter_index(s, name.c_str());
            if (index <= 0) return false;
            seen[static_cast<std::size_t>(index)] = true;
            spans.push_back({i, end, index});
            i = end;
        } else {
            ++i;
        }
    }
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (!seen[k]) return false;
    return true;
}

// The value as the shell reads it back: the literal of what BindValue binds.
void AppendLiteral(std::string& out, const rtl::Variant& v) {
    auto quoted = [&](std::string_view text) {
        out += '\'';
        for (char c : text) {
            if (c == '\'') out += '\'';
            out += c;
        }
        out += '\'';
    };
    switch (v.VarType()) {
    case rtl::TVarType::Empty:
    case rtl::TVarType::Null:
    case rtl::TVarType::Array: out += "NULL"; break;
    case rtl::TVarType::SmallInt:
    case rtl::TVarType::Integer:
    case rtl::TVarType::Int64:
    case rtl::TVarType::Boolean: out += std::to_string(v.AsInt64()); break;
    case rtl::TVarType::Double: {
        const double d = v.AsDouble();
        if (std::isnan(d)) {
            out += "NULL";
        } else if (std::isinf(d)) {
            out += d > 0 ? "9e999" : "-9e999";
        } else {
            char buf[40];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
            std::string_view digits(buf, static_cast<std::size_t>(end - buf));
            out += digits;
            if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
        }
        break;
    }
    case rtl::TVarType::Date: quoted(DateToStoreText(v.AsDateTime())); break;
    case rtl::TVarType::String: quoted(v.AsString()); break;
    case rtl::TVarType::Blob: {
        static const char* hex = "0123456789ABCDEF";
        out += "X'";
        for (std::uint8_t b : v.AsBytes()) {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        out += '\'';
        break;
    }
    }
}

} // namespace

namespace {
std::atomic<bool> gScriptIncomplete = false;
} // namespace

bool StatementScriptIncomplete() { return gScriptIncomplete.load(); }

// A statement's text and where its parameters stand, shared by the entries
// of the script that are still to be written.
struct TScriptShape {
    std::string Text;
    std::vector<TParamSpan> Spans;
};

class TQueryRunner::TScriptWriter {
public:
    struct TEntry {
        std::string Context;
        double Start = 0, Seconds = 0;
        bool Cached = false;
        std::shared_ptr<const TScriptShape> Shape;
        std::vector<rtl::Variant> Values;  // in the order of Shape's spans
        std::string Expanded;              // the whole statement, when no shape
    };

    explicit TScriptWriter(const std::string& path) : path_(path) {
        // The statements hold employee codes and dates: the file is its
        // owner's alone, whatever the umask.
        fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd_ < 0)
            throw rtl::EDatabaseError("Cannot write the statement script " + path + ": " + std::strerror(errno));
        if (::fchmod(fd_, S_IRUSR | S_IWUSR) != 0) {
            const int err = errno;
            ::close(fd_);
            throw rtl::EDatabaseError("Cannot make the statement script " + path + " private: " + std::strerror(err));
        }
        thread_ = std::thread([this] { Write(); });
    }
    ~TScriptWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        ready_.notify_all();
        thread_.join();
        ::close(fd_);
    }

    // Raises EDatabaseError once a statement could not be written.
    void CheckWritten() {
        if (!failed_.load(std::memory_order_relaxed)) return;
        std::lock_guard lock(mutex_);
        throw rtl::EDatabaseError(failure_);
    }

    void Push(TEntry entry) {
        std::unique_lock lock(mutex_);
        // A writer far behind holds the calls back rather than the memory.
        room_.wait(lock, [&] { return queue_.size() < kQueued; });
        queue_.push_back(std::move(entry));
        lock.unlock();
        ready_.notify_one();
    }

private:
    static constexpr std::size_t kQueued = 1 << 16;

    void Write() {
        std::deque<TEntry> batch;
        std::string out;
        bool failed = false;
        while (true) {
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stop_ || !queue_.empty(); });
                if (queue_.empty()) return;
                batch.swap(queue_);
            }
            room_.notify_all();
            for (const TEntry& e : batch) {
                if (failed) break;  // a script with a gap would replay as a lie
                Format(e, out);
                if (!WriteWhole(out)) failed = true;
            }
            batch.clear();
        }
    }

    // One write per statement, so that a run killed part-way leaves whole
    // statements only; a write that falls short (a full disk, a file-size
    // limit) is taken back, reported on standard error and ends the script.
    bool WriteWhole(const std::string& text) {
        std::size_t done = 0;
        int err = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                err = n < 0 ? errno : EIO;
                break;
            }
            done += static_cast<std::size_t>(n);  // the rest again, to learn why it fell short
        }
        if (done == text.size()) return true;
        if (done > 0) {
            const off_t end = ::lseek(fd_, 0, SEEK_CUR);
            if (end >= static_cast<off_t>(done) && ::ftruncate(fd_, end - static_cast<off_t>(done)) != 0) {
                // The part written stays; the message says the script is incomplete.
            }
        }
        const std::string why = "The statement script " + path_ + " could not be written (" + std::strerror(err) +
                                "): it is incomplete";
        std::fprintf(stderr, "%s\n", why.c_str());
        std::fflush(stderr);
        std::lock_guard lock(mutex_);
        failure_ = why;
        failed_ = true;
        gScriptIncomplete = true;
        return false;
    }

    static void Format(const TEntry& e, std::string& out) {
        out.clear();
        out += "-- ";
        out += e.Context;
        for (double v : {e.Start, e.Seconds}) {
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
            out += ' ';
            out.append(buf, ec == std::errc() ? end : buf);
        }
        out += e.Cached ? " cached\n" : "\n";
        if (!e.Shape) {
            out += e.Expanded;
        } else {
            std::size_t at = 0;
            for (std::size_t k = 0; k < e.Shape->Spans.size(); ++k) {
                const TParamSpan& span = e.Shape->Spans[k];
                out.append(e.Shape->Text, at, span.Begin - at);
                AppendLiteral(out, e.Values[k]);
                at = span.End;
            }
            out.append(e.Shape->Text, at);
        }
        out += ";\n";
    }

    std::string path_;
    int fd_ = -1;
    std::mutex mutex_;
    std::string failure_;
    std::atomic<bool> failed_ = false;
    std::condition_variable ready_, room_;
    std::deque<TEntry> queue_;
    bool stop_ = false;
    std::thread thread_;
};

struct TQueryRunner::TPrepared {
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> Stmt{nullptr, sqlite3_finalize};
    std::vector<std::optional<TDeclared>> Declared;
    std::vector<TPacketColumn> Columns;
    // For the statement script: where the parameters stand in the text and
    // which parameter each one is (empty when the text could not be split).
    std::string Text;
    bool Cacheable = true;  // false when it calls a volatile function
    bool ScriptSplit = false;
    // The text with where its parameters stand; null when the text could
    // not be split (SQLite then writes the values).
    std::shared_ptr<const TScriptShape> Shape;
};

struct TQueryRunner::TCached {
    std::string Key;
    TDataPacket Packet;
    std::size_t Cells = 0;
};

TQueryRunnerOptions TQueryRunnerOptions::FromEnvironment() {
    TQueryRunnerOptions o;
    o.StatementCache = !SettingOff("MORVEX_STATEMENT_CACHE");
    o.ResultCache = !SettingOff("MORVEX_RESULT_CACHE");
    o.LighterStatements = !SettingOff("MORVEX_LIGHTER_STATEMENTS");
    if (const char* script = std::getenv("MORVEX_STATEMENT_SCRIPT")) o.ScriptPath = script;
    return o;
}

TQueryRunner::TQueryRunner(const std::string& storePath, TQueryRunnerOptions options)
    : options_(std::move(options)),
      guard_(std::make_unique<TGuard>()),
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
    if (sqlite3_file_control(db_->Handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK ||
        (file_ && !file_->pMethods))
        file_ = nullptr;
    if (const char* name = sqlite3_db_filename(db_->Handle(), "main")) filePath_ = name;
    sqlite3_limit(db_->Handle(), SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db_->Handle(), Authorize, guard_.get());
}

TQueryRunner::~TQueryRunner() {
    script_.reset();  // writes what is left
    // The prepared statements go before the connection.
    prepared_.clear();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    version_.reset();
    permission_.reset();
}

void TQueryRunner::ForgetAnswers() {
    answers_.clear();
    byKey_.clear();
    answerCells_ = 0;
}

// A kept answer's key: the statement's number (a text is kept once, not in
// every key) and the bound values.  A number stands for one text while
// any answer kept under it lasts.
void TQueryRunner::StartKey(std::string& key, std::string_view statement) {
    auto it = textIds_.find(statement);
    if (it == textIds_.end()) {
        if (textIds_.size() >= kKeptTexts) {
            ForgetAnswers();
            textIds_.clear();
        }
        it = textIds_.emplace(std::string(statement), static_cast<std::uint32_t>(textIds_.size())).first;
    }
    key.clear();
    key.append(reinterpret_cast<const char*>(&it->second), sizeof it->second);
}

void TQueryRunner::Internal(sqlite3_stmt* s) {
    guard_->Internal = true;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && s == version_->Handle()) {
        long long v = sqlite3_column_int64(s, 0);
        if (v != version_seen_) {
            // The store changed: nothing kept may answer for it any more.
            ForgetAnswers();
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

void TQueryRunner::CheckVersion() {
    Internal(version_->Handle());
    NoteFileProof();
}

// The header's bytes that SQLite compares, read through the connection's own
// file handle (a handle of our own, once closed, would drop the process's
// locks on the file), and the identity of the file now at the store's path;
// false when the store is in WAL mode or either cannot be read.
bool TQueryRunner::ReadFileProof(TFileProof& proof) const {
    if (!file_) return false;
    unsigned char h[40];
    if (file_->pMethods->xRead(file_, h, sizeof h, 0) != SQLITE_OK) return false;
    // Bytes 18 and 19: the file format versions, 1 for a rollback journal.
    if (h[18] != 1 || h[19] != 1) return false;
    std::memcpy(proof.Header, h + 24, sizeof proof.Header);
    struct stat st;
    if (::stat(filePath_.c_str(), &st) != 0) return false;
    proof.Device = static_cast<std::uint64_t>(st.st_dev);
    proof.Inode = static_cast<std::uint64_t>(st.st_ino);
    proof.Size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

// Inside a read transaction: no commit can happen while it lasts, so the
// proof read now is the one of everything this transaction answers (and of
// everything kept, which a change of the data version has emptied).
void TQueryRunner::NoteFileProof() { proofKnown_ = ReadFileProof(proofSeen_); }

void TQueryRunner::CheckCompanies(const TCompanyCheck& check) {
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

void TQueryRunner::RollbackQuietly() {
    guard_->Internal = true;
    sqlite3_step(rollback_->Handle());
    sqlite3_reset(rollback_->Handle());
    guard_->Internal = false;
}

void TQueryRunner::Check(const TCompanyCheck& check) {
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

TQueryRunner::TPrepared& TQueryRunner::Prepare(std::string_view context, std::string_view statement) {
    if (options_.StatementCache) {
        if (auto it = prepared_.find(statement); it != prepared_.end()) {
            sqlite3_reset(it->second->Stmt.get());
            sqlite3_clear_bindings(it->second->Stmt.get());
            return *it->second;
        }
    }
    const std::string kOnlySelect = "only one read-only SELECT statement is accepted";
    if (OnlyTrivia(statement)) Fail(context, "the statement is empty");

    guard_->Refused.clear();
    guard_->Volatile = false;
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    ++counters_.Prepares;
    int rc = sqlite3_prepare_v2(db_->Handle(), statement.data(), static_cast<int>(statement.size()), &raw, &tail);
    auto p = std::make_unique<TPrepared>();
    p->Stmt.reset(raw);
    p->Text = std::string(statement);
    p->Cacheable = !guard_->Volatile;
    if (rc != SQLITE_OK) {
        if (!guard_->Refused.empty()) Fail(context, kOnlySelect + "; " + guard_->Refused);
        db_->Fail(std::string(context));
    }
    std::string_view rest = statement.substr(static_cast<std::size_t>(tail - statement.data()));
    if (!OnlyTrivia(rest)) Fail(context, kOnlySelect + "; the text holds more than one statement");
    sqlite3_stmt* s = raw;
    if (!sqlite3_stmt_readonly(s) || sqlite3_stmt_isexplain(s) || sqlite3_column_count(s) == 0)
        Fail(context, kOnlySelect);

    const int columns = sqlite3_column_count(s);
    p->Declared.resize(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        TPacketColumn col;
        col.Name = sqlite3_column_name(s, c);
        p->Declared[c] = FromDeclaredType(sqlite3_column_decltype(s, c));
        if (p->Declared[c]) {
            col.Type = p->Declared[c]->Type;
            col.Size = p->Declared[c]->Size;
            col.Required = OriginNotNull(db_->Handle(), s, c);
        }
        p->Columns.push_back(std::move(col));
    }
    if (options_.LighterStatements) Lighten(*p);
    // A store may be read by many statements of a report; keep a bounded
    // number of them.
    if (prepared_.size() >= 256) prepared_.clear();
    auto [it, inserted] = prepared_.insert_or_assign(std::string(statement), std::move(p));
    return *it->second;
}

void TQueryRunner::Lighten(TPrepared& p) {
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
    guard_->Refused.clear();
    guard_->Volatile = false;
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, lighter->data(), static_cast<int>(lighter->size()), &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s(raw, sqlite3_finalize);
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

void TQueryRunner::BindParams(std::string_view context, TPrepared& p, const std::vector<TPacketParam>& params,
                              std::string* key, bool bind) {
    sqlite3_stmt* s = p.Stmt.get();
    for (int i = 1, n = sqlite3_bind_parameter_count(s); i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(s, i);
        if (!name || name[0] == '?') Fail(context, "parameters are written :NAME; unnamed parameters are not accepted");
        std::string_view bare(name + 1);
        const TPacketParam* param = FindParam(params, bare);
        if (!param) Fail(context, "missing parameter " + std::string(bare));
        if (bind) BindValue(*db_, s, i, param->Value);
        if (key) AppendKey(*key, param->Value);
        if (script_) {
            if (bound_.size() <= static_cast<std::size_t>(i)) bound_.resize(static_cast<std::size_t>(i) + 1);
            bound_[static_cast<std::size_t>(i)] = &param->Value;
        }
    }
}

// The current row's values: typed by the declarations, or as SQLite holds
// them for expression columns.
static void ReadRow(std::string_view context, const TQueryRunner::TPrepared& p, std::vector<rtl::Variant>& row) {
    sqlite3_stmt* s = p.Stmt.get();
    const int columns = static_cast<int>(p.Columns.size());
    row.clear();
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(s, c);
        if (type == SQLITE_NULL) row.push_back(rtl::Variant::Null());
        else if (p.Declared[c]) row.push_back(DeclaredValue(context, s, c, type, p.Columns[c]));
        else row.push_back(RawValue(s, c));
    }
}

TDataPacket TQueryRunner::Fetch(std::string_view context, TPrepared& p) {
    sqlite3_stmt* s = p.Stmt.get();
    TDataPacket packet;
    packet.Columns = p.Columns;
    const auto& declared = p.Declared;
    const int columns = static_cast<int>(p.Columns.size());
    // A failure leaves the statement reset, so that it holds no read lock.
    try {
        while (true) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) db_->Fail(std::string(context));
            std::vector<rtl::Variant> row;
            ReadRow(context, p, row);
            packet.Rows.push_back(std::move(row));
        }
    } catch (...) {
        sqlite3_reset(s);
        throw;
    }
    sqlite3_reset(s);

    for (int c = 0; c < columns; ++c) {
        if (!declared[c]) {
            SettleExpressionColumn(packet, static_cast<std::size_t>(c));
        } else if (packet.Columns[c].Type == TPacketType::String && packet.Columns[c].Size == 0) {
            // A text column without a declared size: as wide as its widest value.
            int size = 1;
            for (const auto& row : packet.Rows)
                if (row[c].IsText()) size = std::max(size, static_cast<int>(rtl::Length(row[c].AsString())));
            packet.Columns[c].Size = size;
        }
    }
    return packet;
}

void TQueryRunner::Remember(std::string key, const TDataPacket& packet) {
    const std::size_t cells = (packet.Rows.size() + 1) * std::max<std::size_t>(packet.Columns.size(), 1);
    if (cells > kLargestAnswer) return;
    while (!answers_.empty() && answerCells_ + cells > kAnswerBudget) {
        byKey_.erase(answers_.front().Key);
        answerCells_ -= answers_.front().Cells;
        answers_.pop_front();
    }
    answers_.push_back({std::move(key), packet, cells});
    byKey_[answers_.back().Key] = std::prev(answers_.end());
    answerCells_ += cells;
}

void TQueryRunner::Script(std::string_view context, TPrepared& p, double start, double seconds, bool cached) {
    if (!script_) return;
    TScriptWriter::TEntry e;
    e.Context = context;
    e.Start = start;
    e.Seconds = seconds;
    e.Cached = cached;
    if (!p.ScriptSplit) {
        p.ScriptSplit = true;
        auto shape = std::make_shared<TScriptShape>();
        shape->Text = p.Text;
        if (SplitParameters(p.Stmt.get(), p.Text, shape->Spans)) p.Shape = std::move(shape);
    }
    if (!p.Shape) {
        // A text this runner does not split: SQLite writes the values.
        char* sql = sqlite3_expanded_sql(p.Stmt.get());
        e.Expanded = sql ? sql : "";
        sqlite3_free(sql);
    } else {
        e.Shape = p.Shape;
        e.Values.reserve(p.Shape->Spans.size());
        for (const TParamSpan& span : p.Shape->Spans) e.Values.push_back(*bound_[static_cast<std::size_t>(span.Index)]);
    }
    script_->Push(std::move(e));
}

namespace {

// Whether every column's type and size are known before the rows are read.
bool FinalColumns(const std::vector<std::optional<TDeclared>>& declared, const std::vector<TPacketColumn>& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (!declared[c] || (columns[c].Type == TPacketType::String && columns[c].Size == 0)) return false;
    return true;
}

} // namespace

TDataPacket TQueryRunner::Run(std::string_view context, std::string_view statement,
                              const std::vector<TPacketParam>& params) {
    TPacketCollector collector;
    RunInto(context, statement, params, collector);
    return std::move(collector.Packet);
}

void TQueryRunner::Answer(std::string_view context, TPrepared& p, std::string* key, remote::IRowReceiver& receiver) {
    if (!FinalColumns(p.Declared, p.Columns)) {
        // Column types settle only once every row is in.
        TDataPacket packet = Fetch(context, p);
        if (key) Remember(std::move(*key), packet);
        remote::DeliverPacket(std::move(packet), receiver);
        return;
    }
    // Rows go to the receiver as they are read; a small answer is kept
    // whole first, so that it can also be remembered.
    sqlite3_stmt* s = p.Stmt.get();
    const std::size_t columns = p.Columns.size();
    TDataPacket kept;
    kept.Columns = p.Columns;
    bool streaming = key == nullptr;
    if (streaming) receiver.Columns(p.Columns);
    std::vector<rtl::Variant> row;
    try {
        while (true) {
            int rc = sqlite3_step(s);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) db_->Fail(std::string(context));
            ReadRow(context, p, row);
            if (streaming) {
                receiver.Row(row);
                continue;
            }
            kept.Rows.push_back(std::move(row));
            row = {};
            if ((kept.Rows.size() + 1) * columns > kLargestAnswer) {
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
    Remember(std::move(*key), kept);
    remote::DeliverPacket(std::move(kept), receiver);
}

// A kept answer, given when the file's proof is still the one of the last
// read transaction: no commit has completed since (a commit rewrites the
// change counter before it is complete; one still under way has not changed
// the store yet) and no other file has taken the store's place.  False when
// the call needs the store.
bool TQueryRunner::AnswerOnHeaderProof(std::string_view context, std::string_view statement,
                                       const std::vector<TPacketParam>& params, remote::IRowReceiver& receiver,
                                       const TCompanyCheck* check, double start) {
    if (!proofKnown_ || !options_.ResultCache || !options_.StatementCache || answers_.empty()) return false;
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
    StartKey(key, statement);
    BindParams(context, p, params, &key, false);
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return false;
    TFileProof proof;
    if (!ReadFileProof(proof) || !(proof == proofSeen_)) return false;
    answers_.splice(answers_.end(), answers_, it->second);  // now the most recent
    ++counters_.CachedAnswers;
    ++counters_.HeaderProofs;
    remote::DeliverPacket(std::as_const(it->second->Packet), receiver);
    Script(context, p, start, script_ ? MonotonicSeconds() - start : 0, true);
    return true;
}

void TQueryRunner::RunInto(std::string_view context, std::string_view statement,
                           const std::vector<TPacketParam>& params, remote::IRowReceiver& receiver,
                           const TCompanyCheck* check) {
    // A run whose script was asked for stops once the script is incomplete.
    if (script_) script_->CheckWritten();
    const double start = script_ ? MonotonicSeconds() : 0;
    ++counters_.Calls;
    const bool caching = options_.StatementCache || options_.ResultCache;
    struct TDrop {
        TQueryRunner& r;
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
        Script(context, p, start, script_ ? MonotonicSeconds() - start : 0, false);
        return;
    }

    if (AnswerOnHeaderProof(context, statement, params, receiver, check, start)) return;

    // One read transaction for the version check and the answer, so that
    // the answer given is the one of the version read.
    Internal(begin_->Handle());
    struct TEnd {
        TQueryRunner& r;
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
        StartKey(key, statement);
        keyp = &key;
    }
    BindParams(context, p, params, keyp);

    bool cached = false;
    if (keyp) {
        if (auto it = byKey_.find(key); it != byKey_.end()) {
            answers_.splice(answers_.end(), answers_, it->second);  // now the most recent
            cached = true;
            ++counters_.CachedAnswers;
            end.done = true;
            Internal(commit_->Handle());
            // Nothing runs between the commit and the delivery that could
            // let the kept answer go.
            remote::DeliverPacket(std::as_const(it->second->Packet), receiver);
        }
    }
    if (!cached) {
        Answer(context, p, keyp, receiver);
        end.done = true;
        Internal(commit_->Handle());
    }
    Script(context, p, start, script_ ? MonotonicSeconds() - start : 0, cached);
}

} // namespace appserver
