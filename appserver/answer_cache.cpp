// The runner's kept answers, their keys and the store file's freshness proof
// (answer_cache.h).
#include "appserver/answer_cache.h"

#include <sys/stat.h>

#include <cstring>

namespace appserver {

// The number is the count of texts known before this one, so the first gets 0. It fills a fixed
// four bytes, and the values follow from there.
void TAnswerCache::StartKey(std::string& key, std::string_view statement) {
    auto it = textIds_.find(statement);
    if (it == textIds_.end()) {
        if (textIds_.size() >= kKeptTexts) {
            // Numbers start again at 0 after the clear. Answers kept under the old numbers must go
            // too, or a new statement could find another one's answer.
            Forget();
            textIds_.clear();
        }
        it = textIds_.emplace(std::string(statement), static_cast<std::uint32_t>(textIds_.size())).first;
    }
    key.clear();
    key.append(reinterpret_cast<const char*>(&it->second), sizeof it->second);
}

void TAnswerCache::AppendKey(std::string& key, const rtl::Variant& v) {
    // The length before the bytes keeps neighbouring values apart: "ab", "c" and "a", "bc" give
    // different keys.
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
        // All whole-number types share one form, so True as 1 and the integer 1 give the same key,
        // while the double 1.0 has its own tag.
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
        // Tagged like a string, so a date and a string with the same store text share a key.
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

std::optional<TAnswerCache::TKept> TAnswerCache::Find(std::string_view key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return std::nullopt;
    return it->second;
}

const remote::TDataPacket& TAnswerCache::Use(TKept kept) {
    // Moves the list node without copying the packet, and the iterators held in byKey_ stay valid.
    answers_.splice(answers_.end(), answers_, kept);
    return kept->Packet;
}

void TAnswerCache::Remember(std::string key, const remote::TDataPacket& packet) {
    // The extra row and the minimum of one column give even an empty answer a cost: 10 rows of 4
    // columns count as 44 cells, no rows and no columns as 1.
    const std::size_t cells = (packet.Rows.size() + 1) * std::max<std::size_t>(packet.Columns.size(), 1);
    if (cells > kLargestAnswer) return;
    while (!answers_.empty() && cells_ + cells > kAnswerBudget) {
        // The map's key is a view into the answer's own Key, so the entry must go before the
        // answer does.
        byKey_.erase(answers_.front().Key);
        cells_ -= answers_.front().Cells;
        answers_.pop_front();
    }
    answers_.push_back({std::move(key), packet, cells});
    byKey_[answers_.back().Key] = std::prev(answers_.end());
    cells_ += cells;
}

// The statement numbers stay, so keys built before this call still name the same texts.
void TAnswerCache::Forget() {
    answers_.clear();
    byKey_.clear();
    cells_ = 0;
}

TFreshnessProof::TFreshnessProof(sqlite3* db) {
    // A handle without methods is not an open file; with file_ null, Read always fails and no
    // proof is ever noted.
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK ||
        (file_ && !file_->pMethods))
        file_ = nullptr;
    if (const char* name = sqlite3_db_filename(db, "main")) path_ = name;
}

bool TFreshnessProof::Holds() const {
    TProof now;
    return known_ && Read(now) && now == seen_;
}

// The header's bytes that SQLite compares and the identity of the file now
// at the store's path; false when the store is in WAL mode or either cannot
// be read.
bool TFreshnessProof::Read(TProof& proof) const {
    if (!file_) return false;
    unsigned char h[40];
    // A file shorter than 40 bytes gives a short read, which is not SQLITE_OK, so it has no proof.
    if (file_->pMethods->xRead(file_, h, sizeof h, 0) != SQLITE_OK) return false;
    // Bytes 18 and 19: the file format versions, 1 for a rollback journal.
    if (h[18] != 1 || h[19] != 1) return false;
    std::memcpy(proof.Header, h + 24, sizeof proof.Header);
    struct stat st;
    // Asks by path, since the open handle would still show the old file after another was renamed
    // over it.
    if (::stat(path_.c_str(), &st) != 0) return false;
    proof.Device = static_cast<std::uint64_t>(st.st_dev);
    proof.Inode = static_cast<std::uint64_t>(st.st_ino);
    proof.Size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

} // namespace appserver
