/*
 * Implements the part of a field that does not depend on its value type: its definition, its place
 * in a dataset and the route its values take. A read starts at the dataset's row, or at another
 * dataset for a lookup, and passes through Coerce; the As... and text methods build on that
 * result. A write that starts as text goes through ParseText, then Coerce, and ends in the
 * dataset's WriteFieldValue. The setters for name, size, kind and lookup definition refuse to work
 * while the owning dataset is open.
 */
#include "platform/data/field.h"

#include "platform/data/dataset.h"
#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

namespace {

// Splits a semicolon-separated list, trimming names and dropping empty ones: "A; B;" gives "A" and
// "B", and an empty list gives no names. The start position may equal the length, which substr
// still accepts.
std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> out;
    std::size_t b = 0;
    while (b <= names.size()) {
        std::size_t e = names.find(';', b);
        if (e == std::string::npos) e = names.size();
        std::string n = rtl::Trim(names.substr(b, e - b));
        if (!n.empty()) out.push_back(std::move(n));
        b = e + 1;
    }
    return out;
}

} // namespace

TField::TField(classes::TComponent* owner) : classes::TComponent(owner) {}

// A field deleted while attached takes itself out of the dataset's list, so the list is not left
// pointing at a dead object.
TField::~TField() {
    if (dataSet_) dataSet_->fields_.Detach(this, false);
}

void TField::CheckInactiveDataSet() const {
    if (dataSet_) dataSet_->CheckInactive();
}

void TField::SetFieldName(std::string name) {
    // An unchanged name returns before the open-dataset check, so assigning the same name again
    // does not raise. SetSize and SetFieldKind follow the same order.
    if (name == fieldName_) return;
    CheckInactiveDataSet();
    if (dataSet_ && !name.empty()) {
        TField* other = dataSet_->FindField(name);
        // Finding this very field is no conflict; only a different field under the new name counts
        // as a duplicate.
        if (other && other != this) DatabaseError(dbmsg::DuplicateFieldName(name), dataSet_);
    }
    fieldName_ = std::move(name);
}

void TField::SetSize(int size) {
    if (size == size_) return;
    CheckInactiveDataSet();
    size_ = size;
}

void TField::SetFieldKind(TFieldKind kind) {
    if (kind == kind_) return;
    CheckInactiveDataSet();
    kind_ = kind;
}

// Turning the flag off affects only a lookup field, which becomes a data field; a calculated field
// keeps its kind.
void TField::SetLookup(bool on) {
    if (on) SetFieldKind(TFieldKind::fkLookup);
    else if (kind_ == TFieldKind::fkLookup) SetFieldKind(TFieldKind::fkData);
}

TDataSet* TField::LookupDataSet() const { return lookupDataSet_.get(); }

// A null dataset is accepted and clears the reference. The circularity check compares with the
// dataset this field is attached to at the time of the call.
void TField::SetLookupDataSet(TDataSet* ds) {
    if (ds && ds == dataSet_) DatabaseError("Circular lookup: field '" + fieldName_ + "' looks up its own dataset", ds);
    CheckInactiveDataSet();
    lookupDataSet_ = ds;
}

void TField::SetLookupKeyFields(std::string names) {
    CheckInactiveDataSet();
    lookupKeyFields_ = std::move(names);
}

void TField::SetLookupResultField(std::string name) {
    CheckInactiveDataSet();
    lookupResultField_ = std::move(name);
}

void TField::SetKeyFields(std::string names) {
    CheckInactiveDataSet();
    keyFields_ = std::move(names);
}

int TField::Index() const { return dataSet_ ? dataSet_->fields_.IndexOf(this) : -1; }

void TField::SetIndex(int index) {
    if (dataSet_) dataSet_->fields_.Move(this, index);
}

// Both datasets and the name are checked before anything moves, so a failed check leaves the field
// attached where it was. The membership change itself is left to Detach and Attach of the field
// lists.
void TField::SetDataSet(TDataSet* ds) {
    if (ds == dataSet_) return;
    if (dataSet_) dataSet_->CheckInactive();
    if (ds) {
        ds->CheckInactive();
        if (!fieldName_.empty() && ds->FindField(fieldName_)) DatabaseError(dbmsg::DuplicateFieldName(fieldName_), ds);
    }
    if (dataSet_) dataSet_->fields_.Detach(this);
    if (ds) ds->fields_.Attach(this);
}

// A parent that is not a dataset is ignored and leaves the current attachment alone.
void TField::SetParentComponent(classes::TComponent* parent) {
    if (auto* ds = dynamic_cast<TDataSet*>(parent)) SetDataSet(ds);
}

// ---------------------------------------------------------------- values

rtl::Variant TField::Value() const {
    // This check also covers LookupValue, which uses dataSet_ without testing it.
    if (!dataSet_) DatabaseError(dbmsg::FieldNoDataSet(DisplayName()));
    rtl::Variant raw = kind_ == TFieldKind::fkLookup ? LookupValue() : dataSet_->ReadFieldValue(*this);
    // Empty and Null both become Null here, so callers need only test IsNull, and Coerce is spared
    // values without content.
    if (raw.IsEmptyOrNull()) return rtl::Variant::Null();
    // Lookup results are converted too, so they follow this field's type and size rather than
    // those of the field they came from.
    return Coerce(raw);
}

void TField::SetValue(const rtl::Variant& value) {
    if (!dataSet_) DatabaseError(dbmsg::FieldNoDataSet(DisplayName()));
    if (ReadOnly || kind_ == TFieldKind::fkLookup) DatabaseError(dbmsg::FieldReadOnly(DisplayName()));
    // Coerce runs before the dataset is called, so a value that does not fit the type raises with
    // the record still untouched. Null skips the conversion.
    dataSet_->WriteFieldValue(*this, value.IsEmptyOrNull() ? rtl::Variant::Null() : Coerce(value));
}

// Builds the search key from this record and asks the lookup dataset for the result. A missing or
// closed lookup dataset, or an empty key list, gives Null instead of an error.
rtl::Variant TField::LookupValue() const {
    TDataSet* lookup = lookupDataSet_.get();
    if (!lookup || !lookup->Active()) return rtl::Variant::Null();
    std::vector<std::string> keys = SplitNames(keyFields_);
    if (keys.empty()) return rtl::Variant::Null();
    std::vector<rtl::Variant> values;
    for (const std::string& k : keys) {
        // Value() is used rather than the raw column, so a key may itself be a calculated or
        // lookup field. One Null part makes the whole result Null without a search.
        rtl::Variant v = dataSet_->FieldByName(k)->Value();
        if (v.IsNull()) return rtl::Variant::Null();
        values.push_back(std::move(v));
    }
    // One key is passed as a plain value and several as an array in KeyFields order. With
    // KeyFields "A;B" holding 3 and 7, the array is [3, 7], so LookupKeyFields must name its
    // columns in the matching order.
    rtl::Variant key = values.size() == 1 ? values.front() : rtl::Variant::ArrayOf(std::move(values));
    return lookup->Lookup(lookupKeyFields_, key, lookupResultField_);
}

std::string TField::AsString() const {
    rtl::Variant v = Value();
    return v.IsNull() ? std::string() : FormatValue(v, TTextForm::Plain);
}

// The type-specific work is in the virtual ParseText; the result then meets the same read-only
// check and conversion as any other SetValue.
void TField::SetAsString(const std::string& text) { SetValue(ParseText(text)); }

int TField::AsInteger() const {
    rtl::Variant v = Value();
    return v.IsNull() ? 0 : v.AsInteger();
}
long long TField::AsLargeInt() const {
    rtl::Variant v = Value();
    return v.IsNull() ? 0 : v.AsInt64();
}
double TField::AsFloat() const {
    rtl::Variant v = Value();
    return v.IsNull() ? 0 : v.AsDouble();
}
rtl::TDateTime TField::AsDateTime() const {
    rtl::Variant v = Value();
    return v.IsNull() ? 0 : v.AsDateTime();
}
bool TField::AsBoolean() const {
    rtl::Variant v = Value();
    return v.IsNull() ? false : v.AsBoolean();
}

std::string TField::DisplayText() const {
    rtl::Variant v = Value();
    return v.IsNull() ? std::string() : FormatValue(v, TTextForm::Display);
}

std::string TField::Text() const {
    rtl::Variant v = Value();
    return v.IsNull() ? std::string() : FormatValue(v, TTextForm::Edit);
}

// The base version gives one text for all three forms; classes with display or edit formats
// override it.
std::string TField::FormatValue(const rtl::Variant& value, TTextForm) const { return value.AsString(); }

rtl::Variant TField::ParseText(const std::string& text) const {
    if (text.empty()) return rtl::Variant::Null();
    return rtl::Variant(text);
}

// ---------------------------------------------------------------- classes

TField* CreateField(TFieldClass fieldClass, classes::TComponent* owner) {
    // A descriptor without a Factory cannot produce an object, so it is refused just like a null
    // one.
    if (!fieldClass || !fieldClass->Factory)
        DatabaseError("Not a field class: " + (fieldClass ? fieldClass->Name : std::string("(none)")));
    classes::TComponent* c = fieldClass->Factory(owner);
    auto* f = dynamic_cast<TField*>(c);
    if (!f) {
        // The object has to be freed before the raise, because DatabaseError does not return and
        // nobody else would receive the pointer.
        delete c;
        DatabaseError("Not a field class: " + fieldClass->Name);
    }
    return f;
}

void TField::DescribeClass(classes::TClassBuilder<TField>& b) {
    using classes::TReader;
    using classes::TResValue;
    // Properties whose changes need checking go through their setters, so loading a resource obeys
    // the same rules as code; the plain flags are bound directly to the members.
    b.Setter("FieldName", &TField::SetFieldName)
        .Setter("DisplayLabel", &TField::SetDisplayLabel)
        .Setter("DisplayWidth", &TField::SetDisplayWidth)
        .Setter("Size", &TField::SetSize)
        .Prop("Required", &TField::Required)
        .Prop("ReadOnly", &TField::ReadOnly)
        .Prop("Visible", &TField::Visible)
        .Setter("FieldKind", std::function<void(TField&, const TResValue&, TReader&)>(
                                 [](TField& f, const TResValue& v, TReader&) {
                                     f.SetFieldKind(FieldKindFromIdent(v.AsIdent(), "FieldKind"));
                                 }))
        .Setter("Lookup", &TField::SetLookup)
        .Ref<TDataSet>("LookupDataSet",
                       std::function<void(TField&, TDataSet*)>([](TField& f, TDataSet* ds) { f.SetLookupDataSet(ds); }))
        .Setter("LookupKeyFields", &TField::SetLookupKeyFields)
        .Setter("LookupResultField", &TField::SetLookupResultField)
        .Setter("KeyFields", &TField::SetKeyFields)
        .Event("OnValidate", &TField::OnValidate)
        .Event("OnChange", &TField::OnChange);
}

MORVEX_REGISTER_CLASS(TField, classes::TComponent, nullptr)

} // namespace data
