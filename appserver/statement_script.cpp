// The statement script's writer thread, the literals it writes and the
// process-wide "incomplete" flag (statement_script.h).
#include "appserver/statement_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appserver/sql_text.h"
#include "platform/rtl/exceptions.h"

namespace appserver {
namespace {

std::atomic<bool> gScriptIncomplete = false;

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

void Format(const TScriptWriter::TEntry& e, std::string& out) {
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

} // namespace

bool StatementScriptIncomplete() { return gScriptIncomplete.load(); }

bool SplitParameters(sqlite3_stmt* s, std::string_view text, std::vector<TParamSpan>& spans) {
    spans.clear();
    std::vector<bool> seen(static_cast<std::size_t>(sqlite3_bind_parameter_count(s)) + 1, false);
    TSqlScanner scan(text);
    TSqlToken t{};
    while (scan.Next(t)) {
        if (t.Kind != TSqlKind::Param) continue;
        if (text[t.Begin] == '?') return false;
        const std::string name(text.substr(t.Begin, t.End - t.Begin));
        const int index = sqlite3_bind_parameter_index(s, name.c_str());
        if (index <= 0) return false;
        seen[static_cast<std::size_t>(index)] = true;
        spans.push_back({t.Begin, t.End, index});
    }
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (!seen[k]) return false;
    return true;
}

TScriptWriter::TScriptWriter(const std::string& path) : path_(path) {
    // The statements hold employee codes and dates: the file is its
    // owner's alone, whatever the umask.
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd_ < 0) throw rtl::EDatabaseError("Cannot write the statement script " + path + ": " + std::strerror(errno));
    if (::fchmod(fd_, S_IRUSR | S_IWUSR) != 0) {
        const int err = errno;
        ::close(fd_);
        throw rtl::EDatabaseError("Cannot make the statement script " + path + " private: " + std::strerror(err));
    }
    thread_ = std::thread([this] { Write(); });
}

TScriptWriter::~TScriptWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    ready_.notify_all();
    thread_.join();
    ::close(fd_);
}

void TScriptWriter::CheckWritten() {
    if (!failed_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(mutex_);
    throw rtl::EDatabaseError(failure_);
}

void TScriptWriter::Push(TEntry entry) {
    std::unique_lock lock(mutex_);
    // A writer far behind holds the calls back rather than the memory.
    room_.wait(lock, [&] { return queue_.size() < kQueued; });
    queue_.push_back(std::move(entry));
    lock.unlock();
    ready_.notify_one();
}

void TScriptWriter::Write() {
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
bool TScriptWriter::WriteWhole(const std::string& text) {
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

} // namespace appserver
