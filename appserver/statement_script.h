#pragma once
// The statement script: every statement a query runner runs (answered from
// its cache or not), its bound values written as literals where its
// parameters stand, each after a comment line "-- PROVIDER START SECONDS
// [cached]" (START on the monotonic clock, in seconds), so that the sqlite3
// shell can replay it.  A thread of its own writes it, so that the calls it
// records do not wait for it.  The file is its owner's alone; each statement
// is written whole or not at all, and once one could not be written the
// script ends there and the process-wide "incomplete" flag is set.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "appserver/sqlite_db.h"

namespace appserver {

// Whether a statement script of this process stopped short of a statement
// (a full disk, a file-size limit): its writer has said so on standard
// error, and a run that asked for the script did not get it whole.
bool StatementScriptIncomplete();

// A parameter in a statement's text: [Begin, End) and its index.
struct TParamSpan {
    std::size_t Begin, End;
    int Index;
};

// The parameters of the text (outside literals, quoted names and comments)
// with SQLite's index for each; false when one does not match SQLite's own
// reading of the statement s prepared from it, or is written ?.
bool SplitParameters(sqlite3_stmt* s, std::string_view text, std::vector<TParamSpan>& spans);

// A statement's text and where its parameters stand, shared by the entries
// of the script that are still to be written.
struct TScriptShape {
    std::string Text;
    std::vector<TParamSpan> Spans;
};

class TScriptWriter {
public:
    struct TEntry {
        std::string Context;
        double Start = 0, Seconds = 0;
        bool Cached = false;
        std::shared_ptr<const TScriptShape> Shape;
        std::vector<rtl::Variant> Values;  // in the order of Shape's spans
        std::string Expanded;              // the whole statement, when no shape
    };

    // Opens (appending) or creates the script.  Raises EDatabaseError.
    explicit TScriptWriter(const std::string& path);
    // Writes what is left.
    ~TScriptWriter();
    TScriptWriter(const TScriptWriter&) = delete;
    TScriptWriter& operator=(const TScriptWriter&) = delete;

    // Raises EDatabaseError once a statement could not be written.
    void CheckWritten();
    void Push(TEntry entry);

private:
    static constexpr std::size_t kQueued = 1 << 16;

    void Write();
    bool WriteWhole(const std::string& text);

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

} // namespace appserver
