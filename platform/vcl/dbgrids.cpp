#include "platform/vcl/dbgrids.h"

#include "platform/data/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

// ------------------------------------------------------------------ columns

void TColumn::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    if (grid_) grid_->Repaint();
}

// Looked up by name on each call, so no field pointer is kept that could outlive the dataset's
// fields. A detached column, a closed dataset and an empty name all give null.
data::TField* TColumn::Field() const {
    data::TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
    return ds && ds->Active() && !fieldName_.empty() ? ds->FindField(fieldName_) : nullptr;
}

std::string TColumn::TitleCaption() const {
    if (!Title.Caption.empty()) return Title.Caption;
    if (data::TField* f = Field()) return f->DisplayLabel();
    return fieldName_;
}

TColumn& TDBGridColumns::Add() {
    // Default columns already present stay in the list: with three of them, Add gives four, and
    // RebuildDefault leaves all four alone from then on.
    if (state_ == csDefault) state_ = csCustomized;
    // Each column is allocated on its own, so references to columns stay valid while the list
    // grows.
    items_.push_back(std::make_unique<TColumn>(grid_));
    return *items_.back();
}

TColumn& TDBGridColumns::Items(int index) const {
    if (index < 0 || index >= Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return *items_[static_cast<std::size_t>(index)];
}

void TDBGridColumns::Delete(int index) {
    // Called only for its range check, which raises EListError before erase could get a bad
    // iterator.
    Items(index);
    items_.erase(items_.begin() + index);
}

void TDBGridColumns::Clear() {
    items_.clear();
    // The list stays empty until the next RebuildDefault, which may fill it again because the
    // state is back to default.
    state_ = csDefault;
}

void TDBGridColumns::RebuildDefault() {
    if (state_ != csDefault) return;
    // Emptied before the dataset is checked, so a grid with default columns has none while its
    // dataset is closed. References to the earlier default columns end here.
    items_.clear();
    data::TDataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active()) return;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        data::TField* f = ds->Fields()[i];
        if (!f->Visible) continue;
        auto c = std::make_unique<TColumn>(grid_);
        c->SetFieldName(f->FieldName());
        items_.push_back(std::move(c));
    }
}

// ------------------------------------------------------------------ grid

TCustomDBGrid::TCustomDBGrid(classes::TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    Color = clWindow;
}

// Detached in the body, while the columns and the canvas still exist, because a notice from the
// link would use them.
TCustomDBGrid::~TCustomDBGrid() { link_.SetDataSource(nullptr); }

void TCustomDBGrid::SetDataSource(data::TDataSource* source) {
    link_.SetDataSource(source);
    // Customized columns pass through this unchanged; only default ones follow the new source.
    Columns.RebuildDefault();
}

void TCustomDBGrid::TGridLink::ActiveChanged() {
    // The columns come first, so that the repaint in DataChanged already meets the new set.
    grid_->Columns.RebuildDefault();
    grid_->DataChanged();
}

void TCustomDBGrid::TGridLink::LayoutChanged() {
    grid_->Columns.RebuildDefault();
    grid_->DataChanged();
}

// New values do not alter the set of columns, so nothing is rebuilt; whichever field changed, the
// whole grid is repainted.
void TCustomDBGrid::TGridLink::RecordChanged(data::TField*) { grid_->DataChanged(); }

void TCustomDBGrid::DataChanged() {
    ++dataChanges_;
    Repaint();
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect& rect, int, TColumn* column, TGridDrawState) {
    data::TField* f = column ? column->Field() : nullptr;
    // Font and brush are used as the caller left them on the canvas. A missing column or field
    // still writes an empty text into the cell.
    canvas_.TextRect(rect, rect.Left + 2, rect.Top + 2, f ? f->DisplayText() : std::string());
}

void TCustomDBGrid::DrawCurrentRow() {
    data::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    // The indicator takes 11 units on the left, and the title row takes one row height plus a
    // line. With the default options and row height the first cell starts at x 11, y 18.
    int x = Options.Contains(dgIndicator) ? 11 : 0;
    int y = Options.Contains(dgTitles) ? DefaultRowHeight + 1 : 0;
    // Counts visible columns only, and SelectedIndex is compared with this count. If the second of
    // three columns is hidden, the third has dataCol 1.
    int dataCol = 0;
    for (int i = 0; i < Columns.Count(); ++i) {
        TColumn& c = Columns[i];
        if (!c.Visible) continue;
        TRect r = Bounds(x, y, c.Width, DefaultRowHeight);
        TGridDrawState state;
        if (dataCol == SelectedIndex) {
            state.Include(gdSelected);
            if (Focused()) state.Include(gdFocused);
        }
        // Font and brush are set afresh for each cell, so neither the highlight nor what a handler
        // changed carries over to the next one.
        canvas_.Font.Assign(Font);
        canvas_.Brush.Color = c.Color;
        // Without the focus the cell is still reported as gdSelected but keeps the column's own
        // colours.
        if (state.Contains(gdSelected) && Focused()) {
            canvas_.Brush.Color = clHighlight;
            canvas_.Font.SetColor(clHighlightText);
        }
        if (DefaultDrawing) DefaultDrawColumnCell(r, dataCol, &c, state);
        // Fires whether or not DefaultDrawing is set; when it is, the handler draws over the text
        // already written.
        OnDrawColumnCell(this, r, dataCol, &c, state);
        // With column lines, two columns of width 64 start at 11 and 76 (11 + 64 + 1).
        x += c.Width + (Options.Contains(dgColLines) ? 1 : 0);
        ++dataCol;
    }
}

void TCustomDBGrid::DescribeClass(classes::TClassBuilder<TCustomDBGrid>& b) {
    using T = TCustomDBGrid;
    using classes::TReader;
    using classes::TResValue;
    b.Ref<data::TDataSource>("DataSource", std::function<void(T&, data::TDataSource*)>(
                                               [](T& g, data::TDataSource* s) { g.SetDataSource(s); }))
        .Setter("Options",
                [](T& g, const TResValue& v, TReader&) {
                    g.Options = SetValue<TDBGridOption>(v, {{"dgEditing", dgEditing},
                                                            {"dgAlwaysShowEditor", dgAlwaysShowEditor},
                                                            {"dgTitles", dgTitles},
                                                            {"dgIndicator", dgIndicator},
                                                            {"dgColumnResize", dgColumnResize},
                                                            {"dgColLines", dgColLines},
                                                            {"dgRowLines", dgRowLines},
                                                            {"dgTabs", dgTabs},
                                                            {"dgRowSelect", dgRowSelect},
                                                            {"dgAlwaysShowSelection", dgAlwaysShowSelection},
                                                            {"dgConfirmDelete", dgConfirmDelete},
                                                            {"dgCancelOnExit", dgCancelOnExit},
                                                            {"dgMultiSelect", dgMultiSelect},
                                                            {"dgTitleClick", dgTitleClick},
                                                            {"dgTitleHotTrack", dgTitleHotTrack}});
                })
        .Prop("DefaultDrawing", &T::DefaultDrawing)
        .Prop("ReadOnly", &T::ReadOnly)
        .Nested("TitleFont", [](T& g) -> rtl::TObject* { return &g.TitleFont; })
        .Setter("FixedColor", [](T& g, const TResValue& v, TReader&) { g.FixedColor = ColorValue(v); })
        .Prop("DefaultRowHeight", &T::DefaultRowHeight)
        .Setter("Columns",
                [](T& g, const TResValue& v, TReader&) {
                    if (v.kind != TResValue::Kind::Collection)
                        throw rtl::EReadError("a collection expected, found " + v.Describe());
                    g.Columns.Clear();
                    for (const auto& props : v.items) {
                        TColumn& c = g.Columns.Add();
                        for (const auto& [name, value] : props) {
                            if (rtl::SameText(name, "FieldName")) c.SetFieldName(value.AsString());
                            else if (rtl::SameText(name, "Title.Caption")) c.Title.Caption = value.AsString();
                            else if (rtl::SameText(name, "Title.Alignment"))
                                c.Title.Alignment = AlignmentValue(value, "Title.Alignment");
                            else if (rtl::SameText(name, "Width")) c.Width = static_cast<int>(value.AsInteger());
                            else if (rtl::SameText(name, "Visible")) c.Visible = value.AsBoolean();
                            else if (rtl::SameText(name, "ReadOnly")) c.ReadOnly = value.AsBoolean();
                            else if (rtl::SameText(name, "Alignment"))
                                c.Alignment = AlignmentValue(value, "Alignment");
                            else if (rtl::SameText(name, "Color")) c.Color = ColorValue(value);
                            else if (rtl::SameText(name, "Expanded")) value.AsBoolean();
                            else throw rtl::EReadError("Property " + name + " does not exist in a column");
                        }
                    }
                })
        .Event("OnDrawColumnCell", &T::OnDrawColumnCell)
        .Event("OnTitleClick", &T::OnTitleClick)
        .Event("OnCellClick", &T::OnCellClick)
        .Event("OnColEnter", &T::OnColEnter)
        .Event("OnColExit", &T::OnColExit);
}

MORVEX_REGISTER_CLASS(TCustomDBGrid, TWinControl, nullptr)
MORVEX_REGISTER_CLASS(TDBGrid, TCustomDBGrid, nullptr)

} // namespace vcl
