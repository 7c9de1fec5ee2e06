#include "platform/data/record_store.h"

#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

#include <type_traits>

namespace data {

namespace {

template <class V>
void InsertAt(V& v, std::size_t row) {
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(row), typename V::value_type{});
}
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

} // namespace

void TRecordStore::TTexts::Set(std::size_t row, std::string_view text) {
    if (text.size() > 0xFFFFFFFFu) DatabaseError("A text of more than 4 GB cannot be stored");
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
    at_.insert(at_.begin() + static_cast<std::ptrdiff_t>(row), 0);
    size_.insert(size_.begin() + static_cast<std::ptrdiff_t>(row), 0);
}

void TRecordStore::TTexts::Erase(std::size_t row) {
    at_.erase(at_.begin() + static_cast<std::ptrdiff_t>(row));
    size_.erase(size_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TRecordStore::TTexts::Reserve(std::size_t rows) {
    at_.reserve(rows);
    size_.reserve(rows);
}

void TRecordStore::TTexts::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    at_.clear();
    size_.clear();
}

void TRecordStore::TTexts::ShrinkToFit() {
    bytes_.shrink_to_fit();
    at_.shrink_to_fit();
    size_.shrink_to_fit();
}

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

TRecordStore::TRecordStore(std::vector<TFieldDef> columns) : defs_(std::move(columns)) {
    for (std::size_t i = 0; i < defs_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (rtl::SameText(defs_[i].Name, defs_[j].Name)) DatabaseError(dbmsg::DuplicateFieldName(defs_[i].Name));
        if (defs_[i].DataType == TFieldType::ftUnknown)
            DatabaseError("Field '" + defs_[i].Name + "' is of an unknown type");
        Storage s = StorageOf(defs_[i].DataType);
        storage_.push_back(s);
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
        columns_.push_back(std::move(c));
    }
}

int TRecordStore::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (rtl::SameText(defs_[i].Name, name)) return static_cast<int>(i);
    return -1;
}

void TRecordStore::Reserve(int rows) {
    const auto n = static_cast<std::size_t>(rows);
    ids_.reserve(n);
    for (Column& c : columns_) {
        c.nulls.reserve(n);
        std::visit([n](auto& v) { ReserveRows(v, n); }, c.values);
    }
}

void TRecordStore::ShrinkToFit() {
    ids_.shrink_to_fit();
    for (Column& c : columns_) {
        c.nulls.shrink_to_fit();
        std::visit([](auto& v) { Shrink(v); }, c.values);
    }
}

int TRecordStore::InsertRow(int at) {
    const auto pos = static_cast<std::ptrdiff_t>(at);
    for (Column& c : columns_) {
        c.nulls.insert(c.nulls.begin() + pos, 1);
        std::visit([at](auto& v) { InsertAt(v, static_cast<std::size_t>(at)); }, c.values);
    }
    ids_.insert(ids_.begin() + pos, nextId_++);
    ++rows_;
    return at;
}

void TRecordStore::DeleteRow(int row) {
    const auto pos = static_cast<std::ptrdiff_t>(row);
    for (Column& c : columns_) {
        c.nulls.erase(c.nulls.begin() + pos);
        std::visit([row](auto& v) { EraseAt(v, static_cast<std::size_t>(row)); }, c.values);
    }
    ids_.erase(ids_.begin() + pos);
    --rows_;
}

void TRecordStore::Clear() {
    for (Column& c : columns_) {
        c.nulls.clear();
        std::visit([](auto& v) { ClearRows(v); }, c.values);
    }
    ids_.clear();
    rows_ = 0;
}

bool TRecordStore::IsNull(int row, int col) const {
    return columns_[static_cast<std::size_t>(col)].nulls[static_cast<std::size_t>(row)] != 0;
}

rtl::Variant TRecordStore::Get(int row, int col) const {
    const auto c = static_cast<std::size_t>(col);
    const auto r = static_cast<std::size_t>(row);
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

void TRecordStore::Set(int row, int col, const rtl::Variant& v) {
    const auto c = static_cast<std::size_t>(col);
    const auto r = static_cast<std::size_t>(row);
    Column& column = columns_[c];
    if (v.IsEmptyOrNull()) {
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
        if (v.VarType() == rtl::TVarType::Blob) {
            cell = v.AsBytes();
        } else {
            std::string s = v.AsString();
            cell.assign(s.begin(), s.end());
        }
        break;
    }
    }
    column.nulls[r] = 0;
}

int TRecordStore::FindRowId(std::uint32_t id, int hint) const {
    if (hint >= 0 && hint < rows_ && ids_[static_cast<std::size_t>(hint)] == id) return hint;
    for (int i = 0; i < rows_; ++i)
        if (ids_[static_cast<std::size_t>(i)] == id) return i;
    return -1;
}

} // namespace data
