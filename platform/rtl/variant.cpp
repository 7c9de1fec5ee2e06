/*
 * Builds tagged values, converts them between types and compares them. The type tag decides which
 * storage is valid: i_ for whole numbers and booleans, d_ for doubles and dates, p_ for text,
 * bytes or arrays, so each accessor tests the tag before it reads. AsInteger and AsSmallInt narrow
 * what AsInt64 returns, and Equals is built on AsDouble and AsString. Copies of a variant share
 * the payload behind p_; the writable index operator separates a shared array before handing out
 * an element.
 */
#include "platform/rtl/variant.h"

#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace rtl {

std::string VarTypeName(TVarType t) {
    switch (t) {
    case TVarType::Empty: return "Empty";
    case TVarType::Null: return "Null";
    case TVarType::SmallInt: return "SmallInt";
    case TVarType::Integer: return "Integer";
    case TVarType::Double: return "Double";
    case TVarType::Date: return "Date";
    case TVarType::String: return "String";
    case TVarType::Boolean: return "Boolean";
    case TVarType::Int64: return "Int64";
    case TVarType::Blob: return "Array Byte";
    case TVarType::Array: return "Array Variant";
    }
    return "Unknown";
}

Variant Variant::Null() {
    Variant v;
    v.type_ = TVarType::Null;
    return v;
}

Variant Variant::FromDate(TDateTime dt) {
    Variant v;
    v.type_ = TVarType::Date;
    v.d_ = dt;
    return v;
}

Variant Variant::FromBytes(TBytes bytes) {
    Variant v;
    v.type_ = TVarType::Blob;
    v.p_ = std::make_shared<TBytes>(std::move(bytes));
    return v;
}

Variant Variant::CreateArray(int low, int high) {
    if (high < low - 1) throw EVariantInvalidArgError("Invalid argument");
    Variant v;
    v.type_ = TVarType::Array;
    auto a = std::make_shared<ArrayData>();
    a->low = low;
    a->items.resize(static_cast<std::size_t>(high - low + 1));
    v.p_ = std::move(a);
    return v;
}

Variant Variant::ArrayOf(std::initializer_list<Variant> items) { return ArrayOf(std::vector<Variant>(items)); }

Variant Variant::ArrayOf(std::vector<Variant> items) {
    Variant v;
    v.type_ = TVarType::Array;
    auto a = std::make_shared<ArrayData>();
    a->items = std::move(items);
    v.p_ = std::move(a);
    return v;
}

bool Variant::IsNumeric() const {
    switch (type_) {
    case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64:
    case TVarType::Double: case TVarType::Boolean:
        return true;
    default:
        return false;
    }
}

// Raises and never returns, which is what lets the conversion switches end in a default branch
// without a return value.
void Variant::CastError(TVarType to) const {
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeName(type_) + ") into type (" +
                                VarTypeName(to) + ")");
}

std::string Variant::AsString() const {
    switch (type_) {
    case TVarType::Empty: return {};
    case TVarType::String: return Str();
    case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64: return std::to_string(i_);
    case TVarType::Double: return FloatToStr(d_);
    case TVarType::Date: return DateTimeToStr(d_);
    case TVarType::Boolean: return i_ ? "True" : "False";
    // Bytes are taken over one by one as characters, with no check or conversion of their
    // encoding.
    case TVarType::Blob: return std::string(Bytes().begin(), Bytes().end());
    default: CastError(TVarType::String);
    }
}

long long Variant::AsInt64() const {
    switch (type_) {
    case TVarType::Empty: return 0;
    case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64: return i_;
    // True is stored as 1 but converts to the number -1, the COM convention. AsDouble does the
    // same, so Equals finds True equal to -1 and not to 1.
    case TVarType::Boolean: return i_ ? -1 : 0;
    case TVarType::Double: case TVarType::Date: {
        // The run-time rounds to the nearest integer, halves to even.
        double r = std::nearbyint(d_);
        // NaN and infinities are refused here, and the limit sits just below 2^63 (about
        // 9.223e18), so the cast that follows stays within range.
        if (!std::isfinite(r) || std::fabs(r) > 9.2e18) CastError(TVarType::Int64);
        return static_cast<long long>(r);
    }
    case TVarType::String: {
        long long v;
        int iv;
        // Integer readings come before the floating-point one, so that long digit strings keep
        // every digit; a double is exact only up to 2^53. "12" is settled here, "5000000000" is
        // too big for int and is read by StrToInt64, and text with a fraction reaches
        // TryStrToFloat and is rounded.
        if (TryStrToInt(Str(), iv)) return iv;
        try { v = StrToInt64(Str()); return v; } catch (const EConvertError&) {}
        double d;
        if (TryStrToFloat(Str(), d)) return static_cast<long long>(std::nearbyint(d));
        CastError(TVarType::Int64);
    }
    default: CastError(TVarType::Int64);
    }
}

int Variant::AsInteger() const {
    long long v = AsInt64();
    // The range is checked before the cast, so an oversized value raises instead of losing its
    // high bits: 3000000000 is fine for AsInt64 but an error here.
    if (v < INT32_MIN || v > INT32_MAX) CastError(TVarType::Integer);
    return static_cast<int>(v);
}

std::int16_t Variant::AsSmallInt() const {
    long long v = AsInt64();
    if (v < INT16_MIN || v > INT16_MAX) CastError(TVarType::SmallInt);
    return static_cast<std::int16_t>(v);
}

double Variant::AsDouble() const {
    switch (type_) {
    case TVarType::Empty: return 0;
    case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64: return static_cast<double>(i_);
    case TVarType::Boolean: return i_ ? -1 : 0;
    case TVarType::Double: case TVarType::Date: return d_;
    case TVarType::String: {
        double d;
        if (TryStrToFloat(Str(), d)) return d;
        CastError(TVarType::Double);
    }
    default: CastError(TVarType::Double);
    }
}

bool Variant::AsBoolean() const {
    switch (type_) {
    case TVarType::Empty: return false;
    case TVarType::Boolean: case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64: return i_ != 0;
    case TVarType::Double: return d_ != 0;
    case TVarType::String: {
        // The words are tried first, in any letter case, then the text as a number: "0" gives
        // false and "2" gives true. Other text raises.
        if (SameText(Str(), "True")) return true;
        if (SameText(Str(), "False")) return false;
        double d;
        if (TryStrToFloat(Str(), d)) return d != 0;
        CastError(TVarType::Boolean);
    }
    default: CastError(TVarType::Boolean);
    }
}

TDateTime Variant::AsDateTime() const {
    switch (type_) {
    case TVarType::Empty: return 0;
    case TVarType::Date: case TVarType::Double: return d_;
    case TVarType::SmallInt: case TVarType::Integer: case TVarType::Int64: return static_cast<double>(i_);
    case TVarType::String: {
        TDateTime dt;
        // The format-settings reading goes first, so it wins for text that both parsers accept;
        // ISO text is the fallback.
        if (TryStrToDateTime(Str(), dt) || TryIsoToDateTime(Str(), dt)) return dt;
        CastError(TVarType::Date);
    }
    default: CastError(TVarType::Date);
    }
}

const TBytes& Variant::AsBytes() const {
    // Static because the result is a reference: it has to outlive the call. For a blob the
    // reference points into the payload and is valid only while some variant still holds it.
    static const TBytes empty;
    if (type_ == TVarType::Empty) return empty;
    if (type_ != TVarType::Blob) CastError(TVarType::Blob);
    return Bytes();
}

int Variant::LowBound() const {
    if (type_ != TVarType::Array) throw EVariantInvalidArgError("Invalid argument");
    return Arr().low;
}

int Variant::HighBound() const {
    if (type_ != TVarType::Array) throw EVariantInvalidArgError("Invalid argument");
    // An empty array gives low - 1, so a loop from LowBound to HighBound runs zero times.
    return Arr().low + static_cast<int>(Arr().items.size()) - 1;
}

std::size_t Variant::Slot(int index) const {
    if (type_ != TVarType::Array) throw EVariantInvalidArgError("Invalid argument");
    // Subtracts in 64 bits, since index and low may lie far apart and an int difference could
    // overflow. With low 3, index 5 becomes slot 2 and index 2 becomes -1, which is rejected.
    long long k = static_cast<long long>(index) - Arr().low;
    if (k < 0 || k >= static_cast<long long>(Arr().items.size())) throw EVariantBadIndexError(msg::VarArrayBounds());
    return static_cast<std::size_t>(k);
}

const Variant& Variant::operator[](int index) const { return Arr().items[Slot(index)]; }

Variant& Variant::operator[](int index) {
    // The index is checked first, so a bad one raises without copying anything. The copy
    // duplicates one level: elements that are arrays themselves stay shared until they are written
    // through this operator in turn.
    std::size_t k = Slot(index);
    if (p_.use_count() > 1) p_ = std::make_shared<ArrayData>(Arr());
    return Arr().items[k];
}

bool Variant::Equals(const Variant& o) const {
    // Null and Empty are settled before any conversion. Without this step Empty would convert to 0
    // and equal the number 0.
    if (IsNull() || o.IsNull()) return IsNull() && o.IsNull();
    if (IsEmpty() || o.IsEmpty()) return IsEmpty() && o.IsEmpty();
    // Two texts are compared here and never as numbers, so "3" and "3.0" differ although each
    // equals the integer 3.
    if (type_ == TVarType::String && o.type_ == TVarType::String) return Str() == o.Str();
    if (IsArray() || o.IsArray()) return false;
    // Mixed types meet as numbers, and when one side has no numeric reading both are compared as
    // text. Integer 3 against "abc" ends as "3" against "abc", false; True against "True" ends as
    // equal texts.
    try {
        return AsDouble() == o.AsDouble();
    } catch (const EVariantError&) {
        return AsString() == o.AsString();
    }
}

} // namespace rtl
