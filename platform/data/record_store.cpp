/*
 * Keeps a dataset's rows column by column, in memory at first and, once they pass a size
 * threshold, mostly in sealed blocks of a temporary file. InsertRow decides when to spill; from
 * then on a row number leads to a place, and ColumnRow tells whether that place lies in the
 * columns or in a block. Get and IsNull read either one, blocks coming through a small cache,
 * while Set first moves a sealed row back to the columns. Row ids and places both start as plain
 * arithmetic on the row number and become lists once the order is disturbed, so those lists must
 * be built before the row count changes.
 */
#include "platform/data/record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

namespace {

// Inserts a zero or empty value; the caller marks the row null in the column's flags, so this
// filler is not read as data.
template <class V>
void InsertAt(V& v, std::size_t row) {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(row), typename V::value_type{});
}
// The overloads for TTexts win over the templates of the same name, so the generic lambdas given
// to std::visit can treat all column kinds alike.
void InsertAt(TRecordStore::TTexts& v, std::size_t row) { v.InsertEmpty(row); }
template <class V>
void EraseAt(V& v, std::size_t row) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(row));
}
void EraseAt(TRecordStore::TTexts& v, std::size_t row) { v.Erase(row); }
template <class V>
void ReserveRows(V& v, std::size_t rows) {
    v.reserve(rows);
}
void ReserveRows(TRecordStore::TTexts& v, std::size_t rows) { v.Reserve(rows); }
template <class V>
void ClearRows(V& v) {
    v.clear();
}
void ClearRows(TRecordStore::TTexts& v) { v.Clear(); }
template <class V>
void Shrink(V& v) {
    v.shrink_to_fit();
}
void Shrink(TRecordStore::TTexts& v) { v.ShrinkToFit(); }
// Counts sizes, not capacities. A column of byte strings counts a flat 32 bytes per row, so the
// estimate takes no walk over the cells.
template <class V>
std::size_t HeldBytesOf(const V& v) {
    if constexpr (std::is_same_v<typename V::value_type, rtl::TBytes>) return v.size() * 32;
    else return v.size() * sizeof(typename V::value_type);
}
std::size_t HeldBytesOf(const TRecordStore::TTexts& v) { return v.Bytes(); }

// ---- the encoded form of a sealed row

void PutVarint(std::string& out, std::uint64_t v) {
    // Writes seven bits per byte, lowest first, with the high bit set on each byte but the last.
    // 300 becomes AC 02: the low seven bits 2C with the high bit set, then 300 >> 7 = 2.
    while (v >= 0x80) {
        out.push_back(static_cast<char>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. Without this, -1 would take ten bytes.
void PutSigned(std::string& out, std::int64_t v) {
    PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

// Moves `at` past the number, so a caller can read a length and then find its bytes at the new
// position.
std::uint64_t ReadVarint(const char* p, std::size_t& at) {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(p[at++]);
        v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (b < 0x80) return v;
    }
}

// Undoes PutSigned: 3 gives 1 ^ -1 = -2. The position is taken by value, so the caller's own does
// not move.
std::int64_t ReadSigned(const char* p, std::size_t at) {
    const std::uint64_t v = ReadVarint(p, at);
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::string SystemError() { return std::strerror(errno); }

} // namespace

// ---------------------------------------------------------------- the file

struct TRecordStore::TSpill {
    // Marks a null in TBlock::at, where other entries are byte offsets into the block.
    static constexpr std::uint32_t kNull = 0xFFFFFFFFu;
    // A sealed block read back: its bytes and where each value starts
    // (row * columns + column), kNull for a null.
    struct TBlock {
        // SIZE_MAX stands for no block, so an unfilled cache entry matches no index.
        std::size_t index = SIZE_MAX;
        std::uint64_t used = 0;
        std::string bytes;
        std::vector<std::uint32_t> at;
    };

    TSpill(const std::string& folder, std::size_t rowsPerBlock) : blockRows(rowsPerBlock) {
        // The folder comes from the setting, else from TMPDIR if that is set and not empty, else
        // it is /tmp.
        std::string dir = folder;
        if (dir.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            dir = tmp && *tmp ? tmp : "/tmp";
        }
        fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        // Only the errors that mean unnamed files are not supported here lead to the named file.
        // Others, such as a missing permission, are reported as they are.
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            // A file system without unnamed files: a named one, unlinked at once.
            std::string name = dir + "/morvex-rows-XXXXXX";
            fd = ::mkostemp(name.data(), O_CLOEXEC);
            // The open descriptor keeps the file alive after its name is gone, and the system
            // frees the space when the descriptor closes, even if the process dies.
            if (fd >= 0) ::unlink(name.c_str());
        }
        if (fd < 0) DatabaseError("Cannot keep the rows in a temporary file in '" + dir + "': " + SystemError());
    }
    ~TSpill() { ::close(fd); }
    TSpill(const TSpill&) = delete;
    TSpill& operator=(const TSpill&) = delete;

    // Blocks are sealed full, so the count of blocks is enough to know the count of rows.
    std::size_t SealedRows() const { return blockAt.size() * blockRows; }

    void Write(const std::string& bytes) {
        std::size_t done = 0;
        // pwrite may take only part of the bytes or be interrupted by a signal, so the loop goes
        // on from `done` until the whole block is out.
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(end + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) DatabaseError("Cannot write the rows to their temporary file: " + SystemError());
            done += static_cast<std::size_t>(n);
        }
        // The block is entered only after its last byte is written. If a write fails, `end` and
        // the lists stay as they were, and a later try writes over the same range.
        blockAt.push_back(end);
        blockSize.push_back(static_cast<std::uint32_t>(bytes.size()));
        end += bytes.size();
    }

    void Read(std::size_t index, std::string& bytes) const {
        bytes.resize(blockSize[index]);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(blockAt[index] + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                DatabaseError("Cannot read the rows back from their temporary file: " +
                              (n == 0 ? std::string("the file is shorter than written") : SystemError()));
            done += static_cast<std::size_t>(n);
        }
    }

    // Finds where each value of the block's rows starts.
    void Decode(TBlock& block, const std::vector<Storage>& storage) const {
        const char* p = block.bytes.data();
        const std::size_t columns = storage.size(), bitmap = (columns + 7) / 8;
        // One entry per row and column: with 256 rows a block and 5 columns, row 2 column 3 is
        // entry 2 * 5 + 3 = 13.
        block.at.resize(blockRows * columns);
        std::size_t at = 0;
        std::uint32_t* slot = block.at.data();
        for (std::size_t r = 0; r < blockRows; ++r) {
            const std::size_t flags = at;
            at += bitmap;
            for (std::size_t c = 0; c < columns; ++c, ++slot) {
                // A null has no bytes after the bitmap, so the position stays where it is.
                if (static_cast<unsigned char>(p[flags + c / 8]) & (1u << (c % 8))) {
                    *slot = kNull;
                    continue;
                }
                *slot = static_cast<std::uint32_t>(at);
                switch (storage[c]) {
                // Only the length matters here, so the number is skipped without undoing its sign
                // folding.
                case Storage::Int16: case Storage::Int32: case Storage::Int64: (void)ReadVarint(p, at); break;
                case Storage::Double: at += sizeof(double); break;
                case Storage::Text: case Storage::Bytes: {
                    // The noted offset is that of the length, not of the text, because Get reads
                    // the length again.
                    const std::uint64_t n = ReadVarint(p, at);
                    at += static_cast<std::size_t>(n);
                    break;
                }
                case Storage::Bool: ++at; break;
                }
            }
        }
        // A walk that agrees with the writer ends exactly at the block's last byte; any other end
        // means the bytes and the column layout do not match.
        if (at != block.bytes.size()) DatabaseError("The rows' temporary file holds a damaged block");
    }

    // Starts the list with each row at its own number, which holds as long as rows were only
    // appended. Call it with the row count from before the change; once the list exists, further
    // calls do nothing.
    void ListPlaces(int rows) {
        if (placed) return;
        places.resize(static_cast<std::size_t>(rows));
        for (std::size_t i = 0; i < places.size(); ++i) places[i] = static_cast<std::uint32_t>(i);
        placed = true;
    }

    int fd = -1;
    std::size_t blockRows;
    std::uint64_t end = 0;
    std::vector<std::uint64_t> blockAt;
    std::vector<std::uint32_t> blockSize;
    // Each row's place (sealed rows first, then the columns' rows) once
    // rows were inserted, deleted or moved; the row's number until then.
    bool placed = false;
    std::vector<std::uint32_t> places;
    // Kept between seals so that its room is used again for the next block.
    std::string encoded;
    // Mutable because const reads fill these blocks, and `last` and `tick` record which were used
    // most recently.
    mutable std::array<TBlock, 8> cache;
    mutable std::size_t last = 0;
    mutable std::uint64_t tick = 0;
};

// ---------------------------------------------------------------- texts

void TRecordStore::TTexts::Set(std::size_t row, std::string_view text) {
    if (text.size() > 0xFFFFFFFFu) DatabaseError("A text of more than 4 GB cannot be stored");
    // Compares with the present length, not with the room once held: after "abcdef" is replaced by
    // "ab", a later "abcd" goes to the end of the buffer. Replacing as many bytes as are written
    // keeps the other rows' offsets right.
    if (text.size() <= size_[row]) {
        // Fits where the old value was.
        bytes_.replace(static_cast<std::size_t>(at_[row]), text.size(), text);
    } else {
        at_[row] = bytes_.size();
        bytes_.append(text);
    }
    size_[row] = static_cast<std::uint32_t>(text.size());
}

void TRecordStore::TTexts::InsertEmpty(std::size_t row) {
    // Offset 0 with length 0 is a valid empty text even while the buffer itself is empty.
    at_.insert(at_.begin() + static_cast<std::ptrdiff_t>(row), 0);
    size_.insert(size_.begin() + static_cast<std::ptrdiff_t>(row), 0);
}

void TRecordStore::TTexts::Erase(std::size_t row) {
    // The bytes stay in the buffer, since taking them out would shift the offsets of other rows.
    at_.erase(at_.begin() + static_cast<std::ptrdiff_t>(row));
    size_.erase(size_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TRecordStore::TTexts::Reserve(std::size_t rows) {
    at_.reserve(rows);
    size_.reserve(rows);
}

void TRecordStore::TTexts::Clear() {
    bytes_.clear();
    // Gives the buffer's memory back at once, while the offset and length lists keep their room
    // for the next rows.
    bytes_.shrink_to_fit();
    at_.clear();
    size_.clear();
}

void TRecordStore::TTexts::ShrinkToFit() {
    bytes_.shrink_to_fit();
    at_.shrink_to_fit();
    size_.shrink_to_fit();
}

// ---------------------------------------------------------------- the store

TRecordStore::TSpillSettings& TRecordStore::SpillSettings() {
    // The environment is read once, on the first call. Text that does not start with a number
    // gives 0, which turns spilling off.
    static TSpillSettings settings = [] {
        TSpillSettings s;
        if (const char* bytes = std::getenv("MORVEX_SPILL_BYTES"); bytes && *bytes)
            s.ThresholdBytes = static_cast<std::size_t>(std::strtoull(bytes, nullptr, 10));
        return s;
    }();
    return settings;
}

// Several field types share a storage form, so a value's form alone does not tell a date from a
// number; the readers ask the field definition for that. ftWord takes 32 bits because an unsigned
// value such as 40000 does not fit in Int16.
TRecordStore::Storage TRecordStore::StorageOf(TFieldType t) {
    switch (t) {
    case TFieldType::ftSmallint: return Storage::Int16;
    case TFieldType::ftInteger: case TFieldType::ftWord: return Storage::Int32;
    case TFieldType::ftLargeint: return Storage::Int64;
    case TFieldType::ftFloat: case TFieldType::ftCurrency:
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: return Storage::Double;
    case TFieldType::ftString: case TFieldType::ftFixedChar: case TFieldType::ftWideString:
    case TFieldType::ftMemo: return Storage::Text;
    case TFieldType::ftBoolean: return Storage::Bool;
    case TFieldType::ftBlob: return Storage::Bytes;
    case TFieldType::ftUnknown: break;
    }
    DatabaseError("Unknown field type");
}

// These are defined here, where TSpill is complete, because the unique_ptr member needs the full
// type to destroy it.
TRecordStore::TRecordStore() = default;
TRecordStore::TRecordStore(TRecordStore&& other) noexcept = default;
TRecordStore& TRecordStore::operator=(TRecordStore&& other) noexcept = default;
TRecordStore::~TRecordStore() = default;

TRecordStore::TRecordStore(std::vector<TFieldDef> columns)
    : defs_(std::move(columns)),
      threshold_(SpillSettings().ThresholdBytes),
      blockRows_(std::max<std::size_t>(1, SpillSettings().BlockRows)),
      folder_(SpillSettings().Folder) {
    // Each name is compared with those before it, without regard to case, so the second of two
    // equal names raises the error.
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (rtl::SameText(defs_[i].Name, defs_[j].Name)) DatabaseError(dbmsg::DuplicateFieldName(defs_[i].Name));
        // Checked ahead of StorageOf, which would raise an error that does not name the field.
        if (defs_[i].DataType == TFieldType::ftUnknown)
            DatabaseError("Field '" + defs_[i].Name + "' is of an unknown type");
        storage_.push_back(StorageOf(defs_[i].DataType));
    }
    columns_ = EmptyColumns();
}

// Sets each variant to the alternative that its Storage calls for. The std::get calls elsewhere
// rely on this pairing and would throw if it were broken.
std::vector<TRecordStore::Column> TRecordStore::EmptyColumns() const {
    std::vector<Column> columns;
    for (Storage s : storage_) {
        Column c;
        switch (s) {
        case Storage::Int16: c.values = std::vector<std::int16_t>(); break;
        case Storage::Int32: c.values = std::vector<std::int32_t>(); break;
        case Storage::Int64: c.values = std::vector<std::int64_t>(); break;
        case Storage::Double: c.values = std::vector<double>(); break;
        case Storage::Text: c.values = TTexts(); break;
        case Storage::Bool: c.values = std::vector<std::uint8_t>(); break;
        case Storage::Bytes: c.values = std::vector<rtl::TBytes>(); break;
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

int TRecordStore::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (rtl::SameText(defs_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

void TRecordStore::Reserve(int rows) {
    // A spilled store holds at most one block of rows in its columns, so room for all rows would
    // be wasted.
    if (spill_) return;
    const auto n = static_cast<std::size_t>(rows);
    if (idsListed_) ids_.reserve(n);
    for (Column& c : columns_) {
        c.nulls.reserve(n);
        std::visit([n](auto& v) { ReserveRows(v, n); }, c.values);
    }
}

void TRecordStore::ShrinkToFit() {
    ids_.shrink_to_fit();
    if (spill_) spill_->places.shrink_to_fit();
    for (Column& c : columns_) {
        c.nulls.shrink_to_fit();
        std::visit([](auto& v) { Shrink(v); }, c.values);
    }
}

std::size_t TRecordStore::HeldBytes() const {
    std::size_t bytes = ids_.size() * sizeof(std::uint32_t);
    for (const Column& c : columns_)
        bytes += c.nulls.size() + std::visit([](const auto& v) { return HeldBytesOf(v); }, c.values);
    return bytes;
}

// Writes out the ids that the formula firstId_ + row gives. It must run while rows_ still holds
// the old count and before the order changes, as the formula is wrong afterwards.
void TRecordStore::ListIds() {
    if (idsListed_) return;
    ids_.resize(static_cast<std::size_t>(rows_));
    for (std::size_t i = 0; i < ids_.size(); ++i) ids_[i] = firstId_ + static_cast<std::uint32_t>(i);
    idsListed_ = true;
}

int TRecordStore::InsertRow(int at) {
    // Tested only at whole multiples of the block size, because SpillRows seals nothing but full
    // blocks: 512 rows make two blocks of 256. This also spares most inserts the cost of the
    // estimate.
    if (!spill_ && threshold_ > 0 && rows_ > 0 && static_cast<std::size_t>(rows_) % blockRows_ == 0 &&
        HeldBytes() > threshold_)
        SpillRows();
    if (!spill_) {
        const auto pos = static_cast<std::ptrdiff_t>(at);
        for (Column& c : columns_) {
            // The flag 1 makes the new row null in each column, whatever filler value InsertAt
            // puts there.
            c.nulls.insert(c.nulls.begin() + pos, 1);
            std::visit([at](auto& v) { InsertAt(v, static_cast<std::size_t>(at)); }, c.values);
        }
        ++columnRows_;
    } else {
        const std::uint32_t place = AppendPlace();
        // While no list exists, an appended row's place equals its row number, so none is needed.
        // An insert before the end breaks that; the old rows are listed first, then the new place
        // goes in at `at`.
        if (at != rows_) spill_->ListPlaces(rows_);
        if (spill_->placed) spill_->places.insert(spill_->places.begin() + at, place);
    }
    // With ids 1, 2, 3, an insert at row 1 gives 1, 4, 2, 3, which the formula cannot express.
    // Both steps come before rows_ grows.
    if (at != rows_) ListIds();
    if (idsListed_) ids_.insert(ids_.begin() + at, nextId_);
    ++nextId_;
    ++rows_;
    return at;
}

void TRecordStore::DeleteRow(int row) {
    const auto pos = static_cast<std::ptrdiff_t>(row);
    if (!spill_) {
        for (Column& c : columns_) {
            c.nulls.erase(c.nulls.begin() + pos);
            std::visit([row](auto& v) { EraseAt(v, static_cast<std::size_t>(row)); }, c.values);
        }
        --columnRows_;
    } else {
        // The row's place stays unused in the file or the columns.
        spill_->ListPlaces(rows_);
        // Only the list entry goes. Sealed blocks are not rewritten, and the places of other rows
        // keep their meaning.
        spill_->places.erase(spill_->places.begin() + pos);
    }
    // Needed even for the last row: after ids 1, 2, 3 lose their last, the next append gets id 4
    // at row 2, where the formula would say 3.
    ListIds();
    ids_.erase(ids_.begin() + pos);
    --rows_;
}

void TRecordStore::Clear() {
    // Closes the file, so the store is in memory again and may spill anew when it grows.
    spill_.reset();
    for (Column& c : columns_) {
        c.nulls.clear();
        std::visit([](auto& v) { ClearRows(v); }, c.values);
    }
    columnRows_ = 0;
    ids_.clear();
    idsListed_ = false;
    // Ids go on from where they were, so an id kept from before the clearing does not match a new
    // row: after three rows with ids 1 to 3, the next is 4.
    firstId_ = nextId_;
    rows_ = 0;
}

// ---------------------------------------------------------------- spilling

void TRecordStore::SealColumns(std::size_t from, std::size_t count) {
    std::string& out = spill_->encoded;
    out.clear();
    // One bit per column, rounded up to whole bytes: 10 columns take 2 bytes, and a null in column
    // 9 sets bit 1 of byte 1.
    const std::size_t bitmap = (columns_.size() + 7) / 8;
    for (std::size_t r = from; r < from + count; ++r) {
        // Kept as an offset, not a pointer, because appending values may move the buffer.
        const std::size_t flags = out.size();
        out.append(bitmap, '\0');
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_[c];
            if (column.nulls[r]) {
                out[flags + c / 8] = static_cast<char>(out[flags + c / 8] | (1 << (c % 8)));
                continue;
            }
            switch (storage_[c]) {
            case Storage::Int16: PutSigned(out, std::get<std::vector<std::int16_t>>(column.values)[r]); break;
            case Storage::Int32: PutSigned(out, std::get<std::vector<std::int32_t>>(column.values)[r]); break;
            case Storage::Int64: PutSigned(out, std::get<std::vector<std::int64_t>>(column.values)[r]); break;
            case Storage::Double: {
                const double d = std::get<std::vector<double>>(column.values)[r];
                // The double goes out as its bytes in memory; the same process reads them back, so
                // no byte order has to be fixed.
                out.append(reinterpret_cast<const char*>(&d), sizeof d);
                break;
            }
            case Storage::Text: {
                const std::string_view text = std::get<TTexts>(column.values).Get(r);
                PutVarint(out, text.size());
                out.append(text);
                break;
            }
            case Storage::Bool: out.push_back(static_cast<char>(std::get<std::vector<std::uint8_t>>(column.values)[r])); break;
            case Storage::Bytes: {
                const rtl::TBytes& bytes = std::get<std::vector<rtl::TBytes>>(column.values)[r];
                PutVarint(out, bytes.size());
                out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                break;
            }
            }
        }
    }
    spill_->Write(out);
}

void TRecordStore::SpillRows() {
    spill_ = std::make_unique<TSpill>(folder_, blockRows_);
    try {
        // The columns stay filled until all blocks are written. If one fails, dropping the file
        // leaves the store in memory with its rows intact.
        for (std::size_t from = 0; from < columnRows_; from += blockRows_) SealColumns(from, blockRows_);
    } catch (...) {
        spill_.reset();
        throw;
    }
    // Fresh columns instead of cleared ones, so that the memory of the spilled rows is really
    // released.
    columns_ = EmptyColumns();
    columnRows_ = 0;
}

std::uint32_t TRecordStore::AppendPlace() {
    // A full block is sealed only when a further row arrives, so the newest rows stay editable in
    // the columns until then. If sealing fails, the columns have not been touched.
    if (columnRows_ == blockRows_) {
        SealColumns(0, columnRows_);
        for (Column& c : columns_) {
            c.nulls.clear();
            std::visit([](auto& v) { ClearRows(v); }, c.values);
        }
        columnRows_ = 0;
    }
    for (Column& c : columns_) {
        c.nulls.push_back(1);
        std::visit([this](auto& v) { InsertAt(v, columnRows_); }, c.values);
    }
    // Places do not change when the columns are sealed. With 512 sealed rows and blocks of 256,
    // column row 10 has place 522; after sealing there are 768 sealed rows, and 522 is row 10 of
    // block 2.
    return static_cast<std::uint32_t>(spill_->SealedRows() + columnRows_++);
}

std::ptrdiff_t TRecordStore::ColumnRow(int row, std::uint32_t& sealed) const {
    if (!spill_) return row;
    const std::size_t place = spill_->placed ? spill_->places[static_cast<std::size_t>(row)]
                                             : static_cast<std::size_t>(row);
    const std::size_t sealedRows = spill_->SealedRows();
    // Places from the sealed count on are in the columns: with 512 rows sealed, place 515 is
    // column row 3, while place 100 is in the file.
    if (place >= sealedRows) return static_cast<std::ptrdiff_t>(place - sealedRows);
    sealed = static_cast<std::uint32_t>(place);
    return -1;
}

// Where the value of a sealed row starts in its block (read back and kept
// among the last few), or nullptr for a null.
const char* TRecordStore::SealedValue(std::uint32_t place, std::size_t c) const {
    TSpill& s = *spill_;
    const std::size_t index = place / blockRows_;
    // The block used last is tried first, since reading the columns of one row asks for the same
    // block again and again.
    TSpill::TBlock* block = &s.cache[s.last];
    if (block->index != index) {
        block = nullptr;
        for (TSpill::TBlock& b : s.cache)
            if (b.index == index) block = &b;
        if (!block) {
            // Takes the block unused for longest. Blocks never filled have `used` 0 and so go
            // first.
            block = &s.cache[0];
            for (TSpill::TBlock& b : s.cache)
                if (b.used < block->used) block = &b;
            // Unmarked before its bytes are overwritten: if Read or Decode raises an error, the
            // entry does not pass for its old block.
            block->index = SIZE_MAX;
            s.Read(index, block->bytes);
            s.Decode(*block, storage_);
            block->index = index;
        }
        s.last = static_cast<std::size_t>(block - s.cache.data());
    }
    block->used = ++s.tick;
    const std::uint32_t at = block->at[(place % blockRows_) * columns_.size() + c];
    // The pointer holds only until the block's entry is filled again, so callers copy the value
    // out before the next read.
    return at == TSpill::kNull ? nullptr : block->bytes.data() + at;
}

// ---------------------------------------------------------------- values

bool TRecordStore::IsNull(int row, int col) const {
    std::uint32_t sealed = 0;
    const std::ptrdiff_t r = ColumnRow(row, sealed);
    // May read a block from the file, so even this test can raise a database error.
    if (r < 0) return SealedValue(sealed, static_cast<std::size_t>(col)) == nullptr;
    return columns_[static_cast<std::size_t>(col)].nulls[static_cast<std::size_t>(r)] != 0;
}

rtl::Variant TRecordStore::Get(int row, int col) const {
    const auto c = static_cast<std::size_t>(col);
    std::uint32_t sealed = 0;
    const std::ptrdiff_t r = ColumnRow(row, sealed);
    if (r >= 0) return GetColumnValue(static_cast<std::size_t>(r), c);
    const char* p = SealedValue(sealed, c);
    if (!p) return rtl::Variant::Null();
    std::size_t at = 0;
    switch (storage_[c]) {
    case Storage::Int16: return rtl::Variant(static_cast<std::int16_t>(ReadSigned(p, 0)));
    case Storage::Int32: return rtl::Variant(static_cast<int>(ReadSigned(p, 0)));
    case Storage::Int64: return rtl::Variant(static_cast<long long>(ReadSigned(p, 0)));
    case Storage::Double: {
        double d = 0;
        // Copied byte by byte because values are packed without alignment in the block.
        std::memcpy(&d, p, sizeof d);
        return IsDateTimeType(defs_[c].DataType) ? rtl::Variant::FromDate(d) : rtl::Variant(d);
    }
    case Storage::Text: {
        const auto n = static_cast<std::size_t>(ReadVarint(p, at));
        return rtl::Variant(std::string(p + at, n));
    }
    case Storage::Bool: return rtl::Variant(*p != 0);
    case Storage::Bytes: {
        const auto n = static_cast<std::size_t>(ReadVarint(p, at));
        const auto* b = reinterpret_cast<const std::uint8_t*>(p + at);
        return rtl::Variant::FromBytes(rtl::TBytes(b, b + n));
    }
    }
    return rtl::Variant::Null();
}

rtl::Variant TRecordStore::GetColumnValue(std::size_t r, std::size_t c) const {
    const Column& column = columns_[c];
    if (column.nulls[r]) return rtl::Variant::Null();
    switch (storage_[c]) {
    case Storage::Int16: return rtl::Variant(std::get<std::vector<std::int16_t>>(column.values)[r]);
    case Storage::Int32: return rtl::Variant(static_cast<int>(std::get<std::vector<std::int32_t>>(column.values)[r]));
    case Storage::Int64:
        return rtl::Variant(static_cast<long long>(std::get<std::vector<std::int64_t>>(column.values)[r]));
    case Storage::Double: {
        double d = std::get<std::vector<double>>(column.values)[r];
        return IsDateTimeType(defs_[c].DataType) ? rtl::Variant::FromDate(d) : rtl::Variant(d);
    }
    case Storage::Text: return rtl::Variant(std::string(std::get<TTexts>(column.values).Get(r)));
    case Storage::Bool: return rtl::Variant(std::get<std::vector<std::uint8_t>>(column.values)[r] != 0);
    case Storage::Bytes: return rtl::Variant::FromBytes(std::get<std::vector<rtl::TBytes>>(column.values)[r]);
    }
    return rtl::Variant::Null();
}

// A sealed row that is written to moves to the columns, at a new place.
std::size_t TRecordStore::MoveToColumns(int row) {
    std::vector<rtl::Variant> values;
    // The whole row is read out, not just the column being set, because its old place is given up
    // and the new one starts as nulls.
    for (int c = 0; c < ColumnCount(); ++c) values.push_back(Get(row, c));
    const std::uint32_t place = AppendPlace();
    // Worked out after AppendPlace, which may have sealed the columns and so raised the count of
    // sealed rows.
    const std::size_t r = place - spill_->SealedRows();
    for (std::size_t c = 0; c < values.size(); ++c) SetColumnValue(r, c, values[c]);
    // The row's place no longer equals its number, so the list must exist before the entry is
    // changed.
    spill_->ListPlaces(rows_);
    spill_->places[static_cast<std::size_t>(row)] = place;
    return r;
}

void TRecordStore::Set(int row, int col, const rtl::Variant& v) {
    std::uint32_t sealed = 0;
    const std::ptrdiff_t r = ColumnRow(row, sealed);
    // Writing a null to a sealed row moves it as well, as blocks are not changed once written.
    SetColumnValue(r >= 0 ? static_cast<std::size_t>(r) : MoveToColumns(row), static_cast<std::size_t>(col), v);
}

void TRecordStore::SetColumnValue(std::size_t r, std::size_t c, const rtl::Variant& v) {
    Column& column = columns_[c];
    if (v.IsEmptyOrNull()) {
        // The old value stays in its cell; the flag alone decides, and readers check it first.
        column.nulls[r] = 1;
        return;
    }
    switch (storage_[c]) {
    case Storage::Int16: std::get<std::vector<std::int16_t>>(column.values)[r] = v.AsSmallInt(); break;
    case Storage::Int32: std::get<std::vector<std::int32_t>>(column.values)[r] = v.AsInteger(); break;
    case Storage::Int64: std::get<std::vector<std::int64_t>>(column.values)[r] = v.AsInt64(); break;
    case Storage::Double:
        std::get<std::vector<double>>(column.values)[r] =
            IsDateTimeType(defs_[c].DataType) ? v.AsDateTime() : v.AsDouble();
        break;
    case Storage::Text: std::get<TTexts>(column.values).Set(r, v.AsString()); break;
    case Storage::Bool: std::get<std::vector<std::uint8_t>>(column.values)[r] = v.AsBoolean() ? 1 : 0; break;
    case Storage::Bytes: {
        auto& cell = std::get<std::vector<rtl::TBytes>>(column.values)[r];
        // A value that is not a blob is stored as the bytes of its text form.
        if (v.VarType() == rtl::TVarType::Blob) {
            cell = v.AsBytes();
        } else {
            std::string s = v.AsString();
            cell.assign(s.begin(), s.end());
        }
        break;
    }
    }
    // Cleared last, so a conversion that raises an error leaves a null cell null.
    column.nulls[r] = 0;
}

int TRecordStore::FindRowId(std::uint32_t id, int hint) const {
    // A right hint saves the search; a stale one costs a single comparison.
    if (hint >= 0 && hint < rows_ && RowId(hint) == id) return hint;
    // While ids are not listed, the row is found by subtraction: with firstId_ 4 and three rows,
    // id 5 is row 1 and id 3 is absent. The first test keeps the unsigned difference from
    // wrapping.
    if (!idsListed_) return id >= firstId_ && id - firstId_ < static_cast<std::uint32_t>(rows_)
                                ? static_cast<int>(id - firstId_) : -1;
    // Listed ids are searched from the first row on, so the cost grows with the row count; a good
    // hint matters most here.
    for (int i = 0; i < rows_; ++i)
        if (ids_[static_cast<std::size_t>(i)] == id) return i;
    return -1;
}

} // namespace data
