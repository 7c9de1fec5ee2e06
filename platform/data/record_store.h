#pragma once
// The rows a dataset holds, kept by column: each column is one typed vector
// (16-, 32- or 64-bit integers, doubles for numbers and dates, bytes) with a
// null flag per row; the texts of a column share one buffer, each value an
// offset and a length into it.  Millions of rows so cost a few bytes per
// value and no allocation per row.  Values go in and out as
// Variants converted to the column's type.  Every row carries an id that
// stays with it while rows are inserted or deleted around it (bookmarks).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/field_defs.h"
#include "platform/rtl/variant.h"

namespace data {

class TRecordStore {
public:
    TRecordStore() = default;
    // Raises EDatabaseError for a column of unknown type or a repeated name.
    explicit TRecordStore(std::vector<TFieldDef> columns);

    const std::vector<TFieldDef>& Columns() const { return defs_; }
    int ColumnCount() const { return static_cast<int>(defs_.size()); }
    int RowCount() const { return rows_; }
    // Column of a name, without regard to case; -1 when absent.
    int IndexOf(std::string_view name) const;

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

    std::uint32_t RowId(int row) const { return ids_[static_cast<std::size_t>(row)]; }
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

    std::vector<TFieldDef> defs_;
    std::vector<Storage> storage_;
    std::vector<Column> columns_;
    std::vector<std::uint32_t> ids_;
    std::uint32_t nextId_ = 1;
    int rows_ = 0;
};

} // namespace data
