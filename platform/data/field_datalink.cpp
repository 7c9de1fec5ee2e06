/*
 * Keeps a control's link to one field current and relays dataset notifications to the control's
 * events. The paths that can change which field is meant look it up again through FindField, then
 * clear modified_ before firing OnDataChange.
 */
#include "platform/data/field_datalink.h"

#include "platform/data/dataset.h"

namespace data {

void TFieldDataLink::SetFieldName(std::string name) {
    if (name == fieldName_) return;
    fieldName_ = std::move(name);
    FindField();
    RecordChanged(nullptr);
}

void TFieldDataLink::FindField() {
    TDataSet* ds = DataSet();
    field_ = Active() && ds && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

void TFieldDataLink::Reset() {
    modified_ = false;
    OnDataChange();
}

bool TFieldDataLink::CanModify() const {
    TField* f = Field();
    return !ReadOnly && f && !f->ReadOnly && f->FieldKind() == TFieldKind::fkData;
}

void TFieldDataLink::ActiveChanged() {
    FindField();
    modified_ = false;
    OnActiveChange();
    OnDataChange();
}

void TFieldDataLink::EditingChanged() { OnEditingChange(); }

void TFieldDataLink::LayoutChanged() {
    FindField();
    RecordChanged(nullptr);
}

void TFieldDataLink::RecordChanged(TField* field) {
    // Null means any field may have changed, so it passes.
    if (field && field != Field()) return;
    modified_ = false;
    OnDataChange();
}

void TFieldDataLink::UpdateData() {
    if (!modified_) return;
    // modified_ is cleared only after the handler returns, so an exception in it leaves the text
    // pending.
    if (Field()) OnUpdateData();
    modified_ = false;
}

} // namespace data
