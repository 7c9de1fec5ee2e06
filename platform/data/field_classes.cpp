/*
 * Gives the concrete field classes their conversions: Coerce turns an incoming value into the
 * stored type, ParseText reads typed text and FormatValue writes it. TField calls these three from
 * its value and text methods, so a class here changes behaviour by overriding them rather than the
 * public accessors. The string class also overrides the As... reads, since its content has to be
 * parsed first. At the end, column types are mapped to field classes and the classes are
 * registered for lookup at run time.
 */
#include "platform/data/field_classes.h"

#include <cstdint>

#include "platform/data/db_error.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/numfmt.h"
#include "platform/rtl/strings.h"

namespace data {

// ---------------------------------------------------------------- texts

TStringField::TStringField(classes::TComponent* owner) : TField(owner) { SetSize(20); }

// Fits a text to Size: longer texts are cut without an error, and FixedChar pads shorter ones with
// blanks. With size 5, "ABCDEFG" becomes "ABCDE" and a fixed "AB" gets three blanks. A size of 0
// or less means no limit and no padding.
rtl::Variant TStringField::Coerce(const rtl::Variant& value) const {
    std::string s = value.AsString();
    const int size = Size();
    if (size > 0) {
        // The length is taken with rtl::Length rather than s.size(), to match the counting of
        // rtl::Copy, whose positions start at 1.
        const long length = static_cast<long>(rtl::Length(s));
        if (length > size) s = rtl::Copy(s, 1, size);
        else if (FixedChar && length < size) s.append(static_cast<std::size_t>(size - length), ' ');
    }
    return rtl::Variant(std::move(s));
}

// Keeps an empty text as an empty string, where the base version would store Null.
rtl::Variant TStringField::ParseText(const std::string& text) const { return rtl::Variant(text); }

// Trimming removes the padding of fixed-width texts, so "42   " reads as 42, and a blank text
// reads as 0 without reaching the parser. AsLargeInt, AsFloat and AsDateTime work the same way.
int TStringField::AsInteger() const {
    std::string s = rtl::Trim(AsString());
    return s.empty() ? 0 : rtl::StrToInt(s);
}

long long TStringField::AsLargeInt() const {
    std::string s = rtl::Trim(AsString());
    return s.empty() ? 0 : rtl::StrToInt64(s);
}

double TStringField::AsFloat() const {
    std::string s = rtl::Trim(AsString());
    return s.empty() ? 0 : rtl::StrToFloat(s);
}

rtl::TDateTime TStringField::AsDateTime() const {
    std::string s = rtl::Trim(AsString());
    return s.empty() ? 0 : rtl::StrToDateTime(s);
}

// Only the first character decides, and there is no trimming: "True", "t" and "Yes" are true,
// while "1", an empty text and a text with a leading blank are false.
bool TStringField::AsBoolean() const {
    std::string s = AsString();
    return !s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y');
}

void TStringField::DescribeClass(classes::TClassBuilder<TStringField>& b) {
    b.Prop("FixedChar", &TStringField::FixedChar);
}

// ---------------------------------------------------------------- numbers

std::string TNumericField::FormatValue(const rtl::Variant& value, TTextForm form) const {
    // The plain form has no format, so AsString and whatever is built on it do not vary with the
    // display settings. An empty format string falls back to the same unformatted text.
    const std::string* format = form == TTextForm::Display ? &DisplayFormat
                              : form == TTextForm::Edit    ? &EditFormat
                                                           : nullptr;
    if (format && !format->empty()) return rtl::FormatFloat(*format, value.AsDouble());
    return value.AsString();
}

void TNumericField::DescribeClass(classes::TClassBuilder<TNumericField>& b) {
    b.Prop("DisplayFormat", &TNumericField::DisplayFormat).Prop("EditFormat", &TNumericField::EditFormat);
}

TIntegerField::TIntegerField(classes::TComponent* owner) : TIntegerField(owner, INT32_MIN, INT32_MAX) {}
// Descendants narrow the accepted range by passing their own bounds, both inclusive; Coerce checks
// against them.
TIntegerField::TIntegerField(classes::TComponent* owner, long long low, long long high)
    : TNumericField(owner), low_(low), high_(high) {}

rtl::Variant TIntegerField::Coerce(const rtl::Variant& value) const {
    // Floating values are tested before the conversion, because one such as 1e30 has no 64-bit
    // integer counterpart. The half-unit margin lets a fraction close to a bound through: for a
    // smallint, 40000.0 is refused here, but 32767.3 goes on to be converted.
    if (value.VarType() == rtl::TVarType::Double || value.VarType() == rtl::TVarType::Date) {
        double d = value.AsDouble();
        if (d < static_cast<double>(low_) - 0.5 || d > static_cast<double>(high_) + 0.5)
            DatabaseError(dbmsg::FieldRange(d, DisplayName(), static_cast<double>(low_), static_cast<double>(high_)));
    }
    long long v = value.AsInt64();
    // Checks the converted whole number, which covers integer and text input as well as fractions
    // that got through the margin above.
    if (v < low_ || v > high_)
        DatabaseError(dbmsg::FieldRange(static_cast<double>(v), DisplayName(), static_cast<double>(low_),
                                        static_cast<double>(high_)));
    return Typed(v);
}

// Parses as 64 bits even though the field is narrower, so that a number beyond the field's bounds
// reaches Coerce and is reported with the field's name and range.
rtl::Variant TIntegerField::ParseText(const std::string& text) const {
    std::string s = rtl::Trim(text);
    if (s.empty()) return rtl::Variant::Null();
    return rtl::Variant(rtl::StrToInt64(s));
}

TSmallintField::TSmallintField(classes::TComponent* owner) : TIntegerField(owner, INT16_MIN, INT16_MAX) {}

// Takes the full 64-bit range, so there are no bounds to check as in TIntegerField.
rtl::Variant TLargeintField::Coerce(const rtl::Variant& value) const { return rtl::Variant(value.AsInt64()); }

rtl::Variant TLargeintField::ParseText(const std::string& text) const {
    std::string s = rtl::Trim(text);
    if (s.empty()) return rtl::Variant::Null();
    return rtl::Variant(rtl::StrToInt64(s));
}

rtl::Variant TFloatField::Coerce(const rtl::Variant& value) const { return rtl::Variant(value.AsDouble()); }

// Blank text, including text made only of spaces, clears the value; 0 has to be typed.
rtl::Variant TFloatField::ParseText(const std::string& text) const {
    std::string s = rtl::Trim(text);
    if (s.empty()) return rtl::Variant::Null();
    return rtl::Variant(rtl::StrToFloat(s));
}

void TFloatField::DescribeClass(classes::TClassBuilder<TFloatField>& b) {
    b.Prop("Precision", &TFloatField::Precision).Prop("Currency", &TFloatField::Currency);
}

// ---------------------------------------------------------------- dates

rtl::Variant TDateTimeField::Coerce(const rtl::Variant& value) const {
    return rtl::Variant::FromDate(value.AsDateTime());
}

std::string TDateTimeField::FormatValue(const rtl::Variant& value, TTextForm form) const {
    // Only the display form uses DisplayFormat. The edit and plain forms keep the standard text,
    // the counterpart of the StrToDateTime call in ParseText, so a display format that drops the
    // time or the year does not affect editing.
    if (form == TTextForm::Display && !DisplayFormat.empty())
        return rtl::FormatDateTime(DisplayFormat, value.AsDateTime());
    return rtl::DateTimeToStr(value.AsDateTime());
}

rtl::Variant TDateTimeField::ParseText(const std::string& text) const {
    std::string s = rtl::Trim(text);
    if (s.empty()) return rtl::Variant::Null();
    return rtl::Variant::FromDate(rtl::StrToDateTime(s));
}

void TDateTimeField::DescribeClass(classes::TClassBuilder<TDateTimeField>& b) {
    b.Prop("DisplayFormat", &TDateTimeField::DisplayFormat);
}

// ---------------------------------------------------------------- Booleans

rtl::Variant TBooleanField::Coerce(const rtl::Variant& value) const { return rtl::Variant(value.AsBoolean()); }

// These two words are among those ParseText accepts, so a value shown in an editor can be written
// back unchanged.
std::string TBooleanField::FormatValue(const rtl::Variant& value, TTextForm) const {
    return value.AsBoolean() ? "True" : "False";
}

// Accepts True, T, False and F in any case, and blank text as Null. Anything else, such as "Yes"
// or "1", raises an error naming the field, although TStringField::AsBoolean does read "Yes" as
// true.
rtl::Variant TBooleanField::ParseText(const std::string& text) const {
    std::string s = rtl::Trim(text);
    if (s.empty()) return rtl::Variant::Null();
    if (rtl::SameText(s, "True") || rtl::SameText(s, "T")) return rtl::Variant(true);
    if (rtl::SameText(s, "False") || rtl::SameText(s, "F")) return rtl::Variant(false);
    throw rtl::EConvertError("'" + s + "' is not a valid boolean value for field '" + DisplayName() + "'");
}

// ---------------------------------------------------------------- blobs

rtl::Variant TBlobField::Coerce(const rtl::Variant& value) const {
    // Binary values pass through unchanged; any other value is stored as the bytes of its text, so
    // the number 12 becomes the two characters "1" and "2".
    if (value.VarType() == rtl::TVarType::Blob) return value;
    std::string s = value.AsString();
    return rtl::Variant::FromBytes(rtl::TBytes(s.begin(), s.end()));
}

std::string TBlobField::FormatValue(const rtl::Variant& value, TTextForm form) const {
    // Grids and labels get a fixed marker instead of the content. The other forms copy the bytes
    // by range, so zero bytes inside the data do not cut the text short.
    if (form == TTextForm::Display) return "(BLOB)";
    const rtl::TBytes& b = value.AsBytes();
    return std::string(b.begin(), b.end());
}

// Unlike in a string field, an empty text means Null here, not an empty value.
rtl::Variant TBlobField::ParseText(const std::string& text) const {
    if (text.empty()) return rtl::Variant::Null();
    return rtl::Variant::FromBytes(rtl::TBytes(text.begin(), text.end()));
}

// Null and an empty blob both come back as an empty array; IsNull tells them apart.
rtl::TBytes TBlobField::AsBytes() const {
    rtl::Variant v = Value();
    return v.IsNull() ? rtl::TBytes() : v.AsBytes();
}

// ---------------------------------------------------------------- classes

TFieldClass DefaultFieldClass(TFieldType type) {
    // Picks the class for a column type. Several types share one class, so the class alone does
    // not tell which column type a field was made for.
    switch (type) {
    case TFieldType::ftSmallint: return FieldClassOf<TSmallintField>();
    // A word reaches 65535, beyond the 32767 that TSmallintField accepts, so it uses the wider
    // integer class.
    case TFieldType::ftInteger: case TFieldType::ftWord: return FieldClassOf<TIntegerField>();
    case TFieldType::ftLargeint: return FieldClassOf<TLargeintField>();
    case TFieldType::ftFloat: case TFieldType::ftCurrency: return FieldClassOf<TFloatField>();
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime:
        return FieldClassOf<TDateTimeField>();
    case TFieldType::ftString: case TFieldType::ftFixedChar: return FieldClassOf<TStringField>();
    case TFieldType::ftWideString: return FieldClassOf<TWideStringField>();
    case TFieldType::ftBoolean: return FieldClassOf<TBooleanField>();
    case TFieldType::ftBlob: case TFieldType::ftMemo: return FieldClassOf<TBlobField>();
    case TFieldType::ftUnknown: break;
    }
    // Reached for ftUnknown and for a value outside the enumeration. DatabaseError does not
    // return, so no result is needed after it.
    DatabaseError("No field class for the type " + FieldTypeName(type));
}

// Each entry names its parent class, following the C++ inheritance; a new field class needs an
// entry here before FieldClassOf can be used for it.
MORVEX_REGISTER_CLASS(TStringField, TField, nullptr)
MORVEX_REGISTER_CLASS(TWideStringField, TStringField, nullptr)
MORVEX_REGISTER_CLASS(TNumericField, TField, nullptr)
MORVEX_REGISTER_CLASS(TIntegerField, TNumericField, nullptr)
MORVEX_REGISTER_CLASS(TSmallintField, TIntegerField, nullptr)
MORVEX_REGISTER_CLASS(TLargeintField, TNumericField, nullptr)
MORVEX_REGISTER_CLASS(TFloatField, TNumericField, nullptr)
MORVEX_REGISTER_CLASS(TDateTimeField, TField, nullptr)
MORVEX_REGISTER_CLASS(TBooleanField, TField, nullptr)
MORVEX_REGISTER_CLASS(TBlobField, TField, nullptr)

} // namespace data
