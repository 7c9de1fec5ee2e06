#pragma once
// Parameters of a statement: named, typed values that a client dataset
// sends with its command text.  Names ignore letter case.  The As... setters
// give the parameter their type (SetAsSmallInt makes it ftSmallint) as well
// as the value.  ParseSQL finds the ":NAME" markers of a statement (not
// inside quoted literals; "::" is a plain colon) so that a statement set at
// run time brings its parameters with it.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/db_types.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"

namespace classes {
class TComponent;
struct TResValue;
}

namespace data {

class TParam {
public:
    TParam() = default;
    TParam(std::string name, TFieldType type, TParamType paramType)
        : name_(std::move(name)), dataType_(type), paramType_(paramType) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType type) { dataType_ = type; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType type) { paramType_ = type; }

    const rtl::Variant& Value() const { return value_; }
    // A parameter of unknown type takes the type of the value.
    void SetValue(const rtl::Variant& value);
    bool IsNull() const { return value_.IsEmptyOrNull(); }
    void Clear() { value_ = rtl::Variant(); }

    std::int16_t AsSmallInt() const { return IsNull() ? 0 : value_.AsSmallInt(); }
    void SetAsSmallInt(std::int16_t v) { Set(TFieldType::ftSmallint, rtl::Variant(v)); }
    int AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
    void SetAsInteger(int v) { Set(TFieldType::ftInteger, rtl::Variant(v)); }
    long long AsLargeInt() const { return IsNull() ? 0 : value_.AsInt64(); }
    void SetAsLargeInt(long long v) { Set(TFieldType::ftLargeint, rtl::Variant(v)); }
    double AsFloat() const { return IsNull() ? 0 : value_.AsDouble(); }
    void SetAsFloat(double v) { Set(TFieldType::ftFloat, rtl::Variant(v)); }
    rtl::TDateTime AsDateTime() const { return IsNull() ? 0 : value_.AsDateTime(); }
    void SetAsDateTime(rtl::TDateTime v) { Set(TFieldType::ftDateTime, rtl::Variant::FromDate(v)); }
    std::string AsString() const { return IsNull() ? std::string() : value_.AsString(); }
    void SetAsString(const std::string& v) { Set(TFieldType::ftString, rtl::Variant(v)); }
    bool AsBoolean() const { return IsNull() ? false : value_.AsBoolean(); }
    void SetAsBoolean(bool v) { Set(TFieldType::ftBoolean, rtl::Variant(v)); }

    // The value converted to the parameter's type, as it goes to the
    // server (Null when unassigned).
    rtl::Variant TypedValue() const;

    void Assign(const TParam& other) { *this = other; }

private:
    void Set(TFieldType type, rtl::Variant v) {
        dataType_ = type;
        value_ = std::move(v);
    }

    std::string name_;
    TFieldType dataType_ = TFieldType::ftUnknown;
    TParamType paramType_ = TParamType::ptUnknown;
    rtl::Variant value_;
};

class TParams {
public:
    // `owner` (the dataset) names the errors.
    explicit TParams(const classes::TComponent* owner = nullptr) : owner_(owner) {}
    TParams(const TParams&) = delete;
    TParams& operator=(const TParams&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int index);
    const TParam& operator[](int index) const;
    TParam& Items(int index) { return (*this)[index]; }
    TParam* FindParam(std::string_view name);
    const TParam* FindParam(std::string_view name) const;
    // Raises EDatabaseError "Owner: Parameter 'NAME' not found".
    TParam& ParamByName(std::string_view name);
    const TParam& ParamByName(std::string_view name) const;
    TParam& CreateParam(TFieldType type, std::string name, TParamType paramType);
    void Clear() { items_.clear(); }
    // Copies the parameters of another list.
    void Assign(const TParams& other);
    // The names of the markers in the statement, each once, in order of
    // first appearance; with `create` the list becomes exactly those
    // parameters, keeping type and value of those that existed.
    std::vector<std::string> ParseSQL(std::string_view statement, bool create);

    // Reads a resource collection: < item DataType = ftSmallint Name = 'X'
    // ParamType = ptInput end >.
    void ReadResource(const classes::TResValue& value);

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    const classes::TComponent* owner_;
    std::deque<TParam> items_;  // references stay good while parameters are added
};

// The ":NAME" markers of a statement, each once, in order.
std::vector<std::string> StatementParamNames(std::string_view statement);

} // namespace data
