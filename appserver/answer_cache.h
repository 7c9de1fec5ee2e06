#pragma once
// The answers a query runner keeps, and the proof that they are still the
// store's answers.
//
// A kept answer's key is the statement's number (a text is kept once, not in
// every key) and the bound values, by type and exact contents.  Answers of
// more than kLargestAnswer cells are not kept, and all of them together keep
// at most kAnswerBudget cells, the least recently used going first.
//
// The freshness proof: in a rollback-journal store every commit, by any
// connection or process, rewrites the change counter in the file's header
// before it is complete.  Each read transaction notes what SQLite itself
// compares to know whether its pages are still good (the header's bytes 24
// to 39: the change counter, the page count and the free-page list) and the
// identity of the file at the store's path (device, inode, size).  A later
// call that finds all of them as noted (one read of the header and one stat,
// no lock) knows that nothing was committed in between, nor the file
// replaced or overwritten by another store.  A store in WAL mode, whose
// commits leave the header alone, has no such proof.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "appserver/sqlite_db.h"
#include "platform/remote/appserver_api.h"

namespace appserver {

// Statement texts and keys looked up without a copy.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TAnswerCache {
public:
    static constexpr std::size_t kAnswerBudget = 1u << 20;
    static constexpr std::size_t kLargestAnswer = kAnswerBudget / 32;

    struct TAnswer {
        std::string Key;
        remote::TDataPacket Packet;
        std::size_t Cells = 0;
    };
    using TKept = std::list<TAnswer>::iterator;

    // Starts the key of an answer of the statement.  A statement's number
    // stands for one text while any answer kept under it lasts.
    void StartKey(std::string& key, std::string_view statement);
    // Appends a bound value to the key: its type and its exact contents, as
    // BindValue gives them to SQLite.
    static void AppendKey(std::string& key, const rtl::Variant& value);

    bool Empty() const { return answers_.empty(); }
    std::optional<TKept> Find(std::string_view key);
    // The kept answer, now the most recently used.
    const remote::TDataPacket& Use(TKept kept);
    // Keeps the answer unless it is too large, making room for it.
    void Remember(std::string key, const remote::TDataPacket& packet);
    void Forget();

private:
    static constexpr std::size_t kKeptTexts = 4096;
    std::list<TAnswer> answers_;  // least recently used first
    std::unordered_map<std::string, std::uint32_t, TTextHash, std::equal_to<>> textIds_;
    std::unordered_map<std::string_view, TKept> byKey_;
    std::size_t cells_ = 0;
};

// The freshness proof of a connection's store file.
class TFreshnessProof {
public:
    // The connection's own handle of the store's file: a handle of our own,
    // once closed, would drop the process's locks on the file.
    explicit TFreshnessProof(sqlite3* db);
    // Inside a read transaction: no commit can happen while it lasts, so the
    // proof read now is the one of everything this transaction answers (and
    // of everything kept, which a change of the data version has emptied).
    void Note() { known_ = Read(seen_); }
    // Whether a proof was noted (the store is not in WAL mode, its file
    // could be read).
    bool Known() const { return known_; }
    // Whether the file still shows the proof noted last.
    bool Holds() const;

private:
    struct TProof {
        unsigned char Header[16] = {};  // bytes 24 to 39 of the header
        std::uint64_t Device = 0, Inode = 0, Size = 0;
        bool operator==(const TProof&) const = default;
    };
    bool Read(TProof& proof) const;

    sqlite3_file* file_ = nullptr;
    std::string path_;  // the store's file as SQLite names it (absolute)
    bool known_ = false;
    TProof seen_;
};

} // namespace appserver
