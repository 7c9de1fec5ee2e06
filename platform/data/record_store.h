#pragma once
// The rows a dataset holds, kept by column: each column is one typed vector
// (16-, 32- or 64-bit integers, doubles for numbers and dates, bytes) with a
// null flag per row; the texts of a column share one buffer, each value an
// offset and a length into it.  Millions of rows so cost a few bytes per
// value and no allocation per row.  Values go in and out as
// Variants converted to the column's type.  Every row carries an id that
// stays with it while rows are inserted or deleted around it (bookmarks).
//
// A store that grows past SpillSettings().ThresholdBytes moves its rows to
// an unlinked temporary file (read and written with pread/pwrite, never
// mapped, so that its pages never count as the process's own): rows are
// sealed there in blocks of BlockRows rows, each row encoded compactly (a null
// bitmap, integers as variable-length numbers, texts as a length and their
// bytes).  The columns then only hold the last rows appended, up to one
// block; a few decoded blocks are kept for reading.  Such a store still
// does everything an in-memory one does: an edited sealed row moves to the
// columns, an inserted row is placed there, and the rows' order is then
// kept by a list of their places.  A failing temporary file raises
// EDatabaseError.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/field_defs.h"
#include "platform/rtl/variant.h"

namespace data {

class TRecordStore {
public:
    // Process-wide; each store reads them when it is created.
    struct TSpillSettings {
        // Estimated bytes of the rows held in memory beyond which a store
        // moves them to a temporary file; 0 never does.  The environment's
        // MORVEX_SPILL_BYTES sets it at start.
        std::size_t ThresholdBytes = std::size_t{16} << 20;
        // Rows sealed and read back together.
        std::size_t BlockRows = 256;
        // The folder of the temporary files; empty: the system's (TMPDIR).
        std::string Folder;
    };
    static TSpillSettings& SpillSettings();

    TRecordStore();
    // Raises EDatabaseError for a column of unknown type or a repeated name.
    explicit TRecordStore(std::vector<TFieldDef> columns);
    TRecordStore(TRecordStore&& other) noexcept;
    TRecordStore& operator=(TRecordStore&& other) noexcept;
    ~TRecordStore();

    const std::vector<TFieldDef>& Columns() const { return defs_; }
    int ColumnCount() const { return static_cast<int>(defs_.size()); }
    int RowCount() const { return rows_; }
    // Column of a name, without regard to case; -1 when absent.
    int IndexOf(std::string_view name) const;
    // Whether the rows are in a temporary file.
    bool Spilled() const { return spill_ != nullptr; }

    void Reserve(int rows);
    // Gives back the room reserved beyond the rows held.
    void ShrinkToFit();
    // A row of nulls at position `at` (0..RowCount()); returns `at`.
    int InsertRow(int at);
    int AppendRow() { return InsertRow(rows_); }
    void DeleteRow(int row);
    void Clear();

    bool IsNull(int row, int col) const;
    // The value as a Variant of the column's type (SmallInt, Integer, Int64,
    // Double, Date, String, Boolean, Blob), or Null.
    rtl::Variant Get(int row, int col) const;
    // Converts the value to the column's type; Empty and Null store null.
    // An impossible conversion raises the run-time's variant error.
    void Set(int row, int col, const rtl::Variant& value);

    std::uint32_t RowId(int row) const {
        return idsListed_ ? ids_[static_cast<std::size_t>(row)] : firstId_ + static_cast<std::uint32_t>(row);
    }
    // The row holding the id, trying `hint` first; -1 when gone.
    int FindRowId(std::uint32_t id, int hint) const;

    // The texts of one column.  A replaced or deleted value leaves its bytes
    // in the buffer until the column is cleared.
    class TTexts {
    public:
        std::string_view Get(std::size_t row) const {
            return std::string_view(bytes_).substr(static_cast<std::size_t>(at_[row]), size_[row]);
        }
        void Set(std::size_t row, std::string_view text);
        void InsertEmpty(std::size_t row);
        void Erase(std::size_t row);
        void Reserve(std::size_t rows);
        void Clear();
        void ShrinkToFit();
        std::size_t Bytes() const { return bytes_.size() + at_.size() * 12; }

    private:
        std::string bytes_;
        std::vector<std::uint64_t> at_;
        std::vector<std::uint32_t> size_;
    };

private:
    using Values = std::variant<std::vector<std::int16_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                                std::vector<double>, TTexts, std::vector<std::uint8_t>, std::vector<rtl::TBytes>>;
    struct Column {
        std::vector<std::uint8_t> nulls;  // 1: the value is null
        Values values;
    };
    enum class Storage { Int16, Int32, Int64, Double, Text, Bool, Bytes };
    static Storage StorageOf(TFieldType t);
    struct TSpill;

    std::vector<Column> EmptyColumns() const;
    // The row of the columns holding a row, or -1 when it is sealed in the
    // file (its place in the file then goes to `sealed`).
    std::ptrdiff_t ColumnRow(int row, std::uint32_t& sealed) const;
    rtl::Variant GetColumnValue(std::size_t r, std::size_t c) const;
    void SetColumnValue(std::size_t r, std::size_t c, const rtl::Variant& value);
    const char* SealedValue(std::uint32_t place, std::size_t c) const;
    std::size_t MoveToColumns(int row);
    std::size_t HeldBytes() const;
    void ListIds();
    // Appends a row of nulls to the columns and returns its place.
    std::uint32_t AppendPlace();
    void SpillRows();
    void SealColumns(std::size_t from, std::size_t count);

    std::vector<TFieldDef> defs_;
    std::vector<Storage> storage_;
    std::vector<Column> columns_;
    std::size_t columnRows_ = 0;  // rows in columns_
    // Row ids: firstId_ + row until a row is inserted before others or
    // deleted, listed in ids_ from then on.
    std::vector<std::uint32_t> ids_;
    bool idsListed_ = false;
    std::uint32_t firstId_ = 1;
    std::uint32_t nextId_ = 1;
    int rows_ = 0;
    std::size_t threshold_ = 0;
    std::size_t blockRows_ = 256;
    std::string folder_;
    std::unique_ptr<TSpill> spill_;
};

} // namespace data
