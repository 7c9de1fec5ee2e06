#pragma once
// TField: one column of a dataset as the module sees it, a component that a
// form resource declares inside its dataset ("persistent" fields) or that the
// dataset creates from its columns when it has none ("default" fields).
//
// A field has a name, a display label (the field name while none was set),
// a size (characters of a text), a kind (data, calculated, lookup) and
// values read and written as Variant or through the As... conversions.  A
// value can be set only while the dataset edits or inserts a record: the new
// value goes in, OnValidate runs (it reads the new value from the field) and,
// when it raises, the old value is put back and the error goes on; then
// OnChange runs and the data sources hear of the change.  A lookup field
// finds its value in its lookup dataset: the row whose LookupKeyFields equal
// this record's KeyFields gives LookupResultField.
//
// The concrete classes (field_classes.h) decide the value's type, its text
// forms and what it accepts.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/data/db_types.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"

namespace data {

class TDataSet;
class TField;
class TFields;

using TFieldNotifyEvent = classes::TEvent<TField*>;
// A field class as the class registry knows it (classes::ClassInfoOf).
using TFieldClass = const classes::TClassInfo*;

class TField : public classes::TComponent {
public:
    explicit TField(classes::TComponent* owner);
    ~TField() override;

    virtual TFieldType DataType() const = 0;

    const std::string& FieldName() const { return fieldName_; }
    // Raises on an open dataset and for a name another field of the dataset has.
    void SetFieldName(std::string name);
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    std::string DisplayName() const { return DisplayLabel(); }
    int Size() const { return size_; }
    void SetSize(int size);
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
    bool Lookup() const { return kind_ == TFieldKind::fkLookup; }
    void SetLookup(bool on);
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth(); }
    void SetDisplayWidth(int w) { displayWidth_ = w; }
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;

    // Position in the dataset's field list (-1 when detached).
    int Index() const;
    void SetIndex(int index);
    // 1-based column of a data field of an open dataset; 0 otherwise.
    int FieldNo() const { return column_ + 1; }

    TDataSet* DataSet() const { return dataSet_; }
    // Attaches the field at the end of the dataset's fields (null detaches
    // it).  Both the old and the new dataset must be closed: otherwise
    // EDatabaseError "Cannot perform this operation on an open dataset".
    void SetDataSet(TDataSet* dataSet);

    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* ds);
    const std::string& LookupKeyFields() const { return lookupKeyFields_; }
    void SetLookupKeyFields(std::string names);
    const std::string& LookupResultField() const { return lookupResultField_; }
    void SetLookupResultField(std::string name);
    const std::string& KeyFields() const { return keyFields_; }
    void SetKeyFields(std::string names);

    // Values.  Reading a closed dataset's field, an empty dataset's or a
    // lookup without a match gives Null; the As... forms give 0, "" or false
    // for Null.
    rtl::Variant Value() const;
    void SetValue(const rtl::Variant& value);
    bool IsNull() const { return Value().IsEmptyOrNull(); }
    void Clear() { SetValue(rtl::Variant::Null()); }

    // The plain text of the value (what an export writes).
    virtual std::string AsString() const;
    // Texts are parsed by the field's type; an empty text clears a number
    // or a date.
    virtual void SetAsString(const std::string& text);
    virtual int AsInteger() const;
    virtual void SetAsInteger(int v) { SetValue(rtl::Variant(v)); }
    virtual long long AsLargeInt() const;
    virtual double AsFloat() const;
    virtual void SetAsFloat(double v) { SetValue(rtl::Variant(v)); }
    virtual rtl::TDateTime AsDateTime() const;
    virtual void SetAsDateTime(rtl::TDateTime v) { SetValue(rtl::Variant::FromDate(v)); }
    virtual bool AsBoolean() const;

    // The text a control shows (display format) and edits (edit format).
    std::string DisplayText() const;
    std::string Text() const;
    void SetText(const std::string& text) { SetAsString(text); }

    TFieldNotifyEvent OnValidate;
    TFieldNotifyEvent OnChange;

    // The resource reader nests fields inside their dataset.
    void SetParentComponent(classes::TComponent* parent) override;

    static void DescribeClass(classes::TClassBuilder<TField>& b);

protected:
    enum class TTextForm { Plain, Edit, Display };
    // Converts a value to the field's own type (never called with Null or
    // Empty); raises for a value the type cannot hold.
    virtual rtl::Variant Coerce(const rtl::Variant& value) const = 0;
    // The text of a non-null value of the field's type.
    virtual std::string FormatValue(const rtl::Variant& value, TTextForm form) const;
    // The value a text stands for; Null for "" except in text fields.
    virtual rtl::Variant ParseText(const std::string& text) const;
    virtual int DefaultDisplayWidth() const { return 10; }

private:
    friend class TDataSet;
    friend class TFields;
    rtl::Variant LookupValue() const;
    void CheckInactiveDataSet() const;

    TDataSet* dataSet_ = nullptr;
    std::string fieldName_;
    std::string displayLabel_;
    int size_ = 0;
    int displayWidth_ = 0;
    TFieldKind kind_ = TFieldKind::fkData;
    classes::TRef<TDataSet> lookupDataSet_;
    std::string lookupKeyFields_;
    std::string lookupResultField_;
    std::string keyFields_;
    int column_ = -1;    // column of the rows while the dataset is open
    int calcSlot_ = -1;  // slot of a calculated field's value
};

// The registry's class of a field class, for code that picks a field class
// at run time (RecrearCampo).
template <class F>
TFieldClass FieldClassOf() {
    return classes::ClassInfoOf(typeid(F));
}
// A new field of a registered field class; raises EDatabaseError when the
// class is no concrete field class.
TField* CreateField(TFieldClass fieldClass, classes::TComponent* owner);

} // namespace data
