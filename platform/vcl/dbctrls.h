#pragma once
// Data-aware controls: an edit that shows and edits one field of a data
// source's dataset, and a label that shows one.
//
// The edit shows the field's display text, or its edit text while it has
// the focus.  Typing asks the dataset for edit state first (a field or
// dataset that cannot be changed takes no keys); Esc puts the field's text
// back; the typed text is written into the field when the focus leaves the
// edit or Enter is pressed (an exception from the field, a bad date for
// instance, keeps the focus in the edit).
#include <string>

#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/field_datalink.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

class TDBEdit : public TCustomEdit {
public:
    explicit TDBEdit(classes::TComponent* owner);
    ~TDBEdit() override;

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
    data::TField* Field() const { return link_.Field(); }
    // The edit's own read-only switch; a read-only field is never edited.
    bool ReadOnlyLink() const { return link_.ReadOnly; }
    void SetReadOnlyLink(bool v) { link_.ReadOnly = v; }
    data::TFieldDataLink& DataLink() { return link_; }

    void TypeChar(char16_t key) override;
    void DoEnter() override;
    void DoExit() override;

    static void DescribeClass(classes::TClassBuilder<TDBEdit>& b);

protected:
    void Change() override;

private:
    void DataChange();
    void UpdateData();

    data::TFieldDataLink link_;
    bool showing_ = false;  // the edit is showing the field, not being typed into
};

class TDBText : public TCustomLabel {
public:
    explicit TDBText(classes::TComponent* owner);
    ~TDBText() override;

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
    data::TField* Field() const { return link_.Field(); }

    static void DescribeClass(classes::TClassBuilder<TDBText>& b);

private:
    void DataChange();

    data::TFieldDataLink link_;
};

} // namespace vcl
