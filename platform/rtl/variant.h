#pragma once
// Variant: the run-time library's tagged value.  It carries the arguments
// and results of the late-bound calls to the application server, field and
// parameter values, and report variables.  Arrays are one-dimensional with
// their own bounds, as the login exchange expects; elements are variants.
// Copies are values (an array is copied on write).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/datetime.h"

namespace rtl {

enum class TVarType : std::uint16_t {
    Empty = 0,
    Null = 1,
    SmallInt = 2,
    Integer = 3,
    Double = 5,
    Date = 7,
    String = 8,    // text (the COM string on the wire)
    Boolean = 11,
    Int64 = 20,
    Blob = 0x2011, // an array of bytes
    Array = 0x200C // an array of variants
};

std::string VarTypeName(TVarType t);

class Variant;
using TBytes = std::vector<std::uint8_t>;

class Variant {
public:
    Variant() = default;
    Variant(std::int16_t v) : type_(TVarType::SmallInt), i_(v) {}
    Variant(int v) : type_(TVarType::Integer), i_(v) {}
    Variant(long v) : type_(TVarType::Int64), i_(v) {}
    Variant(long long v) : type_(TVarType::Int64), i_(v) {}
    Variant(double v) : type_(TVarType::Double), d_(v) {}
    Variant(bool v) : type_(TVarType::Boolean), i_(v ? 1 : 0) {}
    Variant(std::string v) : type_(TVarType::String), p_(std::make_shared<std::string>(std::move(v))) {}
    Variant(const char* v) : Variant(std::string(v ? v : "")) {}
    Variant(std::nullptr_t) = delete;

    static Variant Null();
    static Variant FromDate(TDateTime dt);
    static Variant FromBytes(TBytes bytes);
    // A new array with bounds low..high, every element empty.
    static Variant CreateArray(int low, int high);
    // VarArrayOf: bounds 0..n-1.
    static Variant ArrayOf(std::initializer_list<Variant> items);
    static Variant ArrayOf(std::vector<Variant> items);

    TVarType VarType() const { return type_; }
    bool IsEmpty() const { return type_ == TVarType::Empty; }
    bool IsNull() const { return type_ == TVarType::Null; }
    bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
    bool IsArray() const { return type_ == TVarType::Array; }
    bool IsNumeric() const;
    bool IsText() const { return type_ == TVarType::String; }

    // Conversions with the run-time library's rules.  Empty converts to 0,
    // "" or false; Null and impossible conversions raise
    // EVariantTypeCastError ("Could not convert variant of type (Null) into
    // type (Integer)").
    std::string AsString() const;
    int AsInteger() const;
    std::int16_t AsSmallInt() const;
    long long AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    const TBytes& AsBytes() const;

    // Arrays.  Outside the bounds, or on a variant that is no array:
    // EVariantBadIndexError / EVariantInvalidArgError.
    int LowBound() const;
    int HighBound() const;
    const Variant& operator[](int index) const;
    Variant& operator[](int index);  // copies a shared array first

    // Equality as the data-access layer's Locate compares: numbers by value
    // (an integer 3 equals 3.0 and the text "3"), texts exactly, Null equals
    // only Null.
    bool Equals(const Variant& other) const;

private:
    struct ArrayData {
        int low = 0;
        std::vector<Variant> items;
    };
    [[noreturn]] void CastError(TVarType to) const;
    std::size_t Slot(int index) const;

    // One number or one shared payload (text, array or bytes), so that a
    // variant costs 32 bytes: datasets and packets hold millions of them.
    TVarType type_ = TVarType::Empty;
    union {
        long long i_ = 0;
        double d_;
    };
    std::shared_ptr<void> p_;
    const std::string& Str() const { return *static_cast<const std::string*>(p_.get()); }
    ArrayData& Arr() const { return *static_cast<ArrayData*>(p_.get()); }
    const TBytes& Bytes() const { return *static_cast<const TBytes*>(p_.get()); }
};

} // namespace rtl
