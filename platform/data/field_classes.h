#pragma once
// The field classes the module's resources and code name, by value type:
// TSmallintField, TIntegerField (32-bit), TLargeintField (64-bit),
// TFloatField (double), TDateTimeField, TStringField (Size characters;
// FixedChar pads with blanks to Size), TWideStringField, TBlobField (bytes)
// and TBooleanField.  A field converts what its column holds to its own
// type, so a float field over a 16-bit column reads the number as a double.
#include <string>

#include "platform/data/field.h"

namespace data {

class TStringField : public TField {
public:
    explicit TStringField(classes::TComponent* owner);
    TFieldType DataType() const override { return FixedChar ? TFieldType::ftFixedChar : TFieldType::ftString; }
    // Fixed-width: values are padded with blanks to Size.
    bool FixedChar = false;

    int AsInteger() const override;
    long long AsLargeInt() const override;
    double AsFloat() const override;
    rtl::TDateTime AsDateTime() const override;
    bool AsBoolean() const override;

    static void DescribeClass(classes::TClassBuilder<TStringField>& b);

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    rtl::Variant ParseText(const std::string& text) const override;
    int DefaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
};

class TWideStringField : public TStringField {
public:
    using TStringField::TStringField;
    TFieldType DataType() const override { return TFieldType::ftWideString; }
    static void DescribeClass(classes::TClassBuilder<TWideStringField>&) {}
};

// Numbers: display and edit formats in the run-time's number format syntax.
class TNumericField : public TField {
public:
    using TField::TField;
    std::string DisplayFormat;
    std::string EditFormat;
    static void DescribeClass(classes::TClassBuilder<TNumericField>& b);

protected:
    std::string FormatValue(const rtl::Variant& value, TTextForm form) const override;
};

class TIntegerField : public TNumericField {
public:
    explicit TIntegerField(classes::TComponent* owner);
    TFieldType DataType() const override { return TFieldType::ftInteger; }
    static void DescribeClass(classes::TClassBuilder<TIntegerField>&) {}

protected:
    TIntegerField(classes::TComponent* owner, long long low, long long high);
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    rtl::Variant ParseText(const std::string& text) const override;
    int DefaultDisplayWidth() const override { return 11; }
    // Wraps a number in range into the field's variant type.
    virtual rtl::Variant Typed(long long v) const { return rtl::Variant(static_cast<int>(v)); }

private:
    long long low_, high_;
};

class TSmallintField : public TIntegerField {
public:
    explicit TSmallintField(classes::TComponent* owner);
    TFieldType DataType() const override { return TFieldType::ftSmallint; }
    static void DescribeClass(classes::TClassBuilder<TSmallintField>&) {}

protected:
    int DefaultDisplayWidth() const override { return 6; }
    rtl::Variant Typed(long long v) const override { return rtl::Variant(static_cast<std::int16_t>(v)); }
};

class TLargeintField : public TNumericField {
public:
    using TNumericField::TNumericField;
    TFieldType DataType() const override { return TFieldType::ftLargeint; }
    static void DescribeClass(classes::TClassBuilder<TLargeintField>&) {}

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    rtl::Variant ParseText(const std::string& text) const override;
    int DefaultDisplayWidth() const override { return 15; }
};

class TFloatField : public TNumericField {
public:
    using TNumericField::TNumericField;
    TFieldType DataType() const override { return TFieldType::ftFloat; }
    int Precision = 15;
    bool Currency = false;
    static void DescribeClass(classes::TClassBuilder<TFloatField>& b);

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    rtl::Variant ParseText(const std::string& text) const override;
};

class TDateTimeField : public TField {
public:
    using TField::TField;
    TFieldType DataType() const override { return TFieldType::ftDateTime; }
    // Display format in the run-time's date format tokens; empty shows the
    // short date (and the time when there is one).
    std::string DisplayFormat;
    static void DescribeClass(classes::TClassBuilder<TDateTimeField>& b);

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    std::string FormatValue(const rtl::Variant& value, TTextForm form) const override;
    rtl::Variant ParseText(const std::string& text) const override;
    int DefaultDisplayWidth() const override { return 18; }
};

class TBooleanField : public TField {
public:
    using TField::TField;
    TFieldType DataType() const override { return TFieldType::ftBoolean; }
    static void DescribeClass(classes::TClassBuilder<TBooleanField>&) {}

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    std::string FormatValue(const rtl::Variant& value, TTextForm form) const override;
    rtl::Variant ParseText(const std::string& text) const override;
    int DefaultDisplayWidth() const override { return 5; }
};

class TBlobField : public TField {
public:
    using TField::TField;
    TFieldType DataType() const override { return TFieldType::ftBlob; }
    rtl::TBytes AsBytes() const;
    void SetAsBytes(rtl::TBytes bytes) { SetValue(rtl::Variant::FromBytes(std::move(bytes))); }
    static void DescribeClass(classes::TClassBuilder<TBlobField>&) {}

protected:
    rtl::Variant Coerce(const rtl::Variant& value) const override;
    std::string FormatValue(const rtl::Variant& value, TTextForm form) const override;
    rtl::Variant ParseText(const std::string& text) const override;
};

// The class of the default field of a column type.
TFieldClass DefaultFieldClass(TFieldType type);

} // namespace data
