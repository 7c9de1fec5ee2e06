#pragma once
// TFieldDataLink: the data link of a control that shows and edits one field
// (an edit box, a date picker).  It finds its field by name whenever the
// dataset opens or its fields change, and forwards what the control needs:
// OnDataChange when the field's value may have changed (show it again),
// OnEditingChange, OnActiveChange, and OnUpdateData when a modified control
// must write its text into the field (before a post or a move).
#include <string>

#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"

namespace data {

class TFieldDataLink : public TDataLink {
public:
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    // The field while the dataset is active and has it; null otherwise.
    TField* Field() const { return field_.get(); }
    // Whether the control's text differs from the field since the last
    // change it showed.
    bool Modified() const { return modified_; }
    // The control changed its text.
    void Modify() { modified_ = true; }
    // The control drops its own text and shows the field again.
    void Reset();
    // Whether the control may edit: the field can be set and the dataset
    // is (or, with AutoEdit, can be put) in edit state.
    bool CanModify() const;

    classes::TEvent<> OnDataChange;
    classes::TEvent<> OnEditingChange;
    classes::TEvent<> OnActiveChange;
    classes::TEvent<> OnUpdateData;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    void FindField();

    std::string fieldName_;
    classes::TRef<TField> field_;
    bool modified_ = false;
};

} // namespace data
