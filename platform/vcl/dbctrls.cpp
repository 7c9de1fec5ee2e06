/*
 * Ties an edit and a label to one field of a dataset through a field data link, whose callbacks
 * are set in the constructors. Text travels from the field to the control in DataChange, and for
 * the edit back into the field in UpdateData. The edit's showing_ flag tells the two directions
 * apart: while it is set, a text change does not mark the link as modified. Leaving the edit first
 * writes the typed text, then puts the display text back.
 */
#include "platform/vcl/dbctrls.h"

#include "platform/data/dataset.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

// ------------------------------------------------------------------ edit

TDBEdit::TDBEdit(classes::TComponent* owner) : TCustomEdit(owner) {
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnUpdateData = [this] { UpdateData(); };
    link_.OnActiveChange = [this] { DataChange(); };
}

// The callbacks go before the source is detached, so a notice sent by the detaching cannot reach
// an edit that is being destroyed.
TDBEdit::~TDBEdit() {
    link_.OnDataChange = nullptr;
    link_.OnUpdateData = nullptr;
    link_.OnActiveChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBEdit::SetDataSource(data::TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TDBEdit::DataChange() {
    data::TField* f = link_.Field();
    showing_ = true;
    try {
        SetText(f ? (Focused() ? f->Text() : f->DisplayText()) : std::string());
    } catch (...) {
        // A flag left set would make Change ignore all later typing, so it is cleared on failure
        // too.
        showing_ = false;
        throw;
    }
    showing_ = false;
}

void TDBEdit::UpdateData() {
    // Without a field the text goes nowhere; an exception from the field passes on to whoever
    // asked for the update.
    if (data::TField* f = link_.Field()) f->SetText(Text());
}

void TDBEdit::Change() {
    if (!showing_) link_.Modify();
    TCustomEdit::Change();
}

void TDBEdit::TypeChar(char16_t key) {
    switch (key) {
    case 27:
        link_.Reset();
        SelectAll();
        return;
    case 13:
        link_.UpdateRecord();
        return;
    default: break;
    }
    // Backspace (8) passes; other control characters such as Tab (9) are dropped before the
    // dataset is asked for edit state.
    if (key != 8 && key < 32) return;
    // A field that cannot be changed takes no keys; a browsing dataset is
    // put into edit state by the first one.
    if (!link_.Field() || !link_.CanModify() || !link_.Edit()) return;
    TCustomEdit::TypeChar(key);
}

void TDBEdit::DoEnter() {
    DataChange();  // the edit text of the field
    TCustomEdit::DoEnter();
}

void TDBEdit::DoExit() {
    // An exception here skips OnExit and leaves the typed text in the edit.
    link_.UpdateRecord();
    TCustomEdit::DoExit();
    // Once the focus has gone the field's display text shows again.
    if (!link_.Modified()) {
        // Sets the display text directly, since DataChange would choose the edit text if Focused()
        // were still true.
        showing_ = true;
        data::TField* f = link_.Field();
        try {
            SetText(f ? f->DisplayText() : std::string());
        } catch (...) {
            showing_ = false;
            throw;
        }
        showing_ = false;
    }
}

void TDBEdit::DescribeClass(classes::TClassBuilder<TDBEdit>& b) {
    using T = TDBEdit;
    b.Ref<data::TDataSource>("DataSource", std::function<void(T&, data::TDataSource*)>(
                                               [](T& e, data::TDataSource* s) { e.SetDataSource(s); }))
        .Setter("DataField",
                [](T& e, const classes::TResValue& v, classes::TReader&) { e.SetDataField(v.AsString()); })
        .Setter<bool>("ReadOnly", &T::SetReadOnlyLink);
}

// ------------------------------------------------------------------ text

TDBText::TDBText(classes::TComponent* owner) : TCustomLabel(owner) {
    AutoSize = false;
    link_.OnDataChange = [this] { DataChange(); };
    link_.OnActiveChange = [this] { DataChange(); };
}

TDBText::~TDBText() {
    link_.OnDataChange = nullptr;
    link_.OnActiveChange = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBText::SetDataSource(data::TDataSource* source) {
    link_.SetDataSource(source);
    DataChange();
}

void TDBText::DataChange() {
    data::TField* f = link_.Field();
    SetCaption(f ? f->DisplayText() : std::string());
}

void TDBText::DescribeClass(classes::TClassBuilder<TDBText>& b) {
    using T = TDBText;
    b.Ref<data::TDataSource>("DataSource", std::function<void(T&, data::TDataSource*)>(
                                               [](T& t, data::TDataSource* s) { t.SetDataSource(s); }))
        .Setter("DataField", [](T& t, const classes::TResValue& v, classes::TReader&) { t.SetDataField(v.AsString()); });
}

MORVEX_REGISTER_CLASS(TDBEdit, TCustomEdit, nullptr)
MORVEX_REGISTER_CLASS(TDBText, TCustomLabel, nullptr)

} // namespace vcl
