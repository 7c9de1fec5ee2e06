/*
 * Runs a cursor over the rows of a record store and handles field values, editing, filtering,
 * searching and bookmarks on top of it. Opening fills the store through OpenCursor, binds the
 * fields to its columns and builds view_, the ascending list of store rows that pass the filter.
 * pos_ counts visible rows, so it has to be mapped through view_ to reach a store row. Reads take
 * the peeked row first, then the edit buffer, then the current row; edits stay in the buffer until
 * Post writes them to the store. Changes go out to the data sources through DataEvent.
 */
#include "platform/data/dataset.h"

#include <algorithm>

#include "platform/data/datasource.h"
#include "platform/data/db_error.h"
#include "platform/data/field_classes.h"
#include "platform/data/filter.h"
#include "platform/rtl/strings.h"

namespace data {

// ---------------------------------------------------------------- peeking

TRecordPeek::TRecordPeek(const TDataSet& dataSet, int row) : dataSet_(dataSet), saved_(dataSet.peekRow_) {
    // The row peeked before is kept in saved_, so peeks can nest, and the destructor brings it
    // back even when an exception unwinds. Nested peeks must end in reverse order.
    dataSet.peekRow_ = row;
}

TRecordPeek::~TRecordPeek() { dataSet_.peekRow_ = saved_; }

// ---------------------------------------------------------------- life

TDataSet::TDataSet(classes::TComponent* owner) : classes::TComponent(owner) {}

// Sources and fields are walked over copies, so a callee that changes the list does not upset the
// loop.
TDataSet::~TDataSet() {
    // No event fires while the dataset goes: its handlers may belong to an
    // owner that is being freed.
    for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSetFreed();
    sources_.clear();
    state_ = TDataSetState::dsInactive;
    for (TField* f : std::vector<TField*>(fields_.list_)) fields_.Detach(f, false);
}

// tempState_ covers state_ while an OnCalcFields or OnFilterRecord handler runs; dsInactive there
// means that nothing is covered.
TDataSetState TDataSet::State() const {
    return tempState_ != TDataSetState::dsInactive ? tempState_ : state_;
}

// A first record still being inserted already makes the dataset non-empty.
bool TDataSet::IsEmpty() const { return !Active() || (VisibleCount() == 0 && state_ != TDataSetState::dsInsert); }

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError(dbmsg::DataSetClosed(), this);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError(dbmsg::DataSetOpen(), this);
}

void TDataSet::SetActive(bool active) {
    // During loading the wish to open is only noted, since the filter, events and fields may be
    // read after Active; Loaded then opens with everything in place.
    if (Loading()) {
        streamedActive_ = active;
        return;
    }
    if (active == Active()) return;
    if (active) DoOpen();
    else DoClose();
}

void TDataSet::Loaded() {
    classes::TComponent::Loaded();
    if (streamedActive_) {
        streamedActive_ = false;
        SetActive(true);
    }
}

void TDataSet::DoOpen() {
    BeforeOpen(this);
    TRecordStore store;
    // The rows go into a local store first, so when OpenCursor raises, the members are still those
    // of a closed dataset.
    OpenCursor(store);
    store_ = std::move(store);
    // A new epoch makes bookmarks taken during an earlier open fail in GotoBookmark.
    ++epoch_;
    try {
        BindFields();
        filterExpr_ = filtered_ ? CompileFilter(filter_) : nullptr;
        // OnFilterRecord can already run here, before AfterOpen, and needs the fields that
        // BindFields has just bound.
        view_ = BuildView(filterExpr_.get(), viewActive_);
    } catch (...) {
        UnbindFields();
        store_ = TRecordStore();
        filterExpr_.reset();
        view_.clear();
        viewActive_ = false;
        throw;
    }
    const int n = VisibleCount();
    // With rows the cursor starts on the first and only bof_ is set; without rows pos_ is -1 and
    // both flags are set.
    pos_ = n > 0 ? 0 : -1;
    bof_ = true;
    eof_ = n == 0;
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    AfterOpen(this);
    if (n > 0) AfterScroll(this);
}

void TDataSet::DoClose() {
    BeforeClose(this);
    // An edit not yet posted is dropped here, without Post and without the cancel events.
    editBuf_.clear();
    modified_ = false;
    // The state event goes out while the fields still exist; UnbindFields then frees those that
    // were created on open.
    SetState(TDataSetState::dsInactive);
    UnbindFields();
    store_ = TRecordStore();
    view_.clear();
    viewActive_ = false;
    filterExpr_.reset();
    pos_ = -1;
    eof_ = bof_ = true;
    CloseCursor();
    AfterClose(this);
}

void TDataSet::BindFields() {
    // Without fields of its own the dataset makes one per column. defaultFields_ marks them as
    // belonging to this open, so UnbindFields deletes them and leaves persistent fields alone.
    if (fields_.Count() == 0) {
        for (const TFieldDef& def : store_.Columns()) {
            TField* f = CreateField(DefaultFieldClass(def.DataType), this);
            f->fieldName_ = def.Name;
            f->size_ = IsTextType(def.DataType) ? def.Size : 0;
            if (auto* s = dynamic_cast<TStringField*>(f)) s->FixedChar = def.DataType == TFieldType::ftFixedChar;
            f->Required = def.Required;
            fields_.list_.push_back(f);
            f->dataSet_ = this;
        }
        defaultFields_ = true;
    }
    calcCount_ = 0;
    for (TField* f : fields_) {
        switch (f->kind_) {
        case TFieldKind::fkData:
            // Binding goes by name, so persistent fields may stand in another order than the
            // columns or cover only some of them. One that names no column makes the open fail.
            f->column_ = store_.IndexOf(f->FieldName());
            if (f->column_ < 0) DatabaseError(dbmsg::FieldNotFound(f->FieldName()), this);
            break;
        // Slots are numbered without gaps: two calculated fields among five data fields get 0 and
        // 1, the indexes into calcBuf_.
        case TFieldKind::fkCalculated: f->calcSlot_ = calcCount_++; break;
        case TFieldKind::fkLookup:
            if (!f->lookupDataSet_ || rtl::Trim(f->lookupKeyFields_).empty() ||
                rtl::Trim(f->lookupResultField_).empty() || rtl::Trim(f->keyFields_).empty())
                DatabaseError(dbmsg::LookupInfoIncomplete(f->DisplayName()), this);
            // The result is not used; the call resolves the key names now, at open, instead of at
            // the first lookup.
            ResolveFieldList(f->keyFields_);
            break;
        }
    }
    calcBuf_.assign(static_cast<std::size_t>(calcCount_), rtl::Variant::Null());
    calcValid_ = false;
    fieldDefs_.Assign(store_.Columns());
    // Set last: until then ReadFieldValue answers null, so a half-bound field is not read.
    bound_ = true;
}

void TDataSet::UnbindFields() {
    bound_ = false;
    for (TField* f : fields_) {
        f->column_ = -1;
        f->calcSlot_ = -1;
    }
    // The flag is cleared first and the loop runs over a copy, so it does not depend on what
    // deleting a field does to the list.
    if (defaultFields_) {
        defaultFields_ = false;
        for (TField* f : std::vector<TField*>(fields_.list_)) delete f;
    }
    calcBuf_.clear();
    calcValid_ = false;
}

void TDataSet::FieldListChanged() {
    if (Active()) DataEvent(TDataEvent::deLayoutChange);
}

// ---------------------------------------------------------------- values

int TDataSet::ReadRow() const {
    // A peek outranks the edit buffer, which lets filtering and searching read stored rows while a
    // record is being edited.
    if (peekRow_ >= 0) return peekRow_;
    if (Editing()) return kEditRow;
    return CurrentRow();
}

rtl::Variant TDataSet::ReadFieldValue(const TField& field) const {
    if (!bound_) return rtl::Variant::Null();
    if (field.kind_ == TFieldKind::fkCalculated) {
        EnsureCalcFields();
        return calcBuf_[static_cast<std::size_t>(field.calcSlot_)];
    }
    // A field without a column, such as a lookup field, gives null here.
    if (field.column_ < 0) return rtl::Variant::Null();
    const int row = ReadRow();
    if (row == kEditRow) return editBuf_[static_cast<std::size_t>(field.column_)];
    if (row < 0) return rtl::Variant::Null();
    return store_.Get(row, field.column_);
}

void TDataSet::EnsureCalcFields() const {
    // calcBuf_ holds the calculated values of one row, and the key tells which. Reading two
    // calculated fields of row 3 runs the handler once; going on to row 4 runs it again. Code that
    // changes values or shifts row numbers must clear calcValid_, because the key alone would
    // still match.
    const long long key = ReadRow();
    if (calcValid_ && calcKey_ == key) return;
    calcKey_ = key;
    // Marked valid before the handler runs, so a handler that reads a calculated field gets the
    // buffer's value instead of starting the calculation again.
    calcValid_ = true;
    std::fill(calcBuf_.begin(), calcBuf_.end(), rtl::Variant::Null());
    if (!OnCalcFields) return;
    const TDataSetState saved = tempState_;
    tempState_ = TDataSetState::dsCalcFields;
    try {
        OnCalcFields(const_cast<TDataSet*>(this));
    } catch (...) {
        tempState_ = saved;
        // After a failure the next read calls the handler again instead of returning half-filled
        // values.
        calcValid_ = false;
        throw;
    }
    tempState_ = saved;
}

void TDataSet::WriteFieldValue(TField& field, const rtl::Variant& value) {
    if (field.kind_ == TFieldKind::fkCalculated) {
        // Calculated fields accept values only while OnCalcFields runs. Such a write sets no
        // modified flag and sends no events.
        if (tempState_ != TDataSetState::dsCalcFields || field.calcSlot_ < 0)
            DatabaseError(dbmsg::FieldReadOnly(field.DisplayName()));
        calcBuf_[static_cast<std::size_t>(field.calcSlot_)] = value;
        return;
    }
    // Data fields are also closed to writing while a filter or calculation handler runs, even when
    // a record is being edited.
    if (!Editing() || tempState_ != TDataSetState::dsInactive) DatabaseError(dbmsg::NotEditing(), this);
    if (peekRow_ >= 0) DatabaseError("Cannot set a field while another record is being read", this);
    auto& slot = editBuf_[static_cast<std::size_t>(field.column_)];
    rtl::Variant old = slot;
    // The new value is in place before OnValidate, so the handler reads it through the field; an
    // exception brings the old one back.
    slot = value;
    if (field.OnValidate) {
        try {
            field.OnValidate(&field);
        } catch (...) {
            editBuf_[static_cast<std::size_t>(field.column_)] = std::move(old);
            throw;
        }
    }
    // Reached only after validation, so a rejected value does not mark the record as modified.
    // Calculated values may depend on this field and are worked out again on the next read.
    modified_ = true;
    calcValid_ = false;
    field.OnChange(&field);
    DataEvent(TDataEvent::deFieldChange, &field);
}

// ---------------------------------------------------------------- cursor

int TDataSet::VisibleCount() const {
    return viewActive_ ? static_cast<int>(view_.size()) : store_.RowCount();
}

// With view_ holding 2, 5, 9, position 1 is store row 5.
int TDataSet::StoreRowAt(int pos) const { return viewActive_ ? view_[static_cast<std::size_t>(pos)] : pos; }

// The inverse of StoreRowAt: with view_ holding 2, 5, 9, row 5 gives 1 and the hidden row 4 gives
// -1. The binary search relies on view_ being ascending.
int TDataSet::PosOfRow(int row) const {
    if (row < 0) return -1;
    if (!viewActive_) return row < store_.RowCount() ? row : -1;
    auto it = std::lower_bound(view_.begin(), view_.end(), row);
    return it != view_.end() && *it == row ? static_cast<int>(it - view_.begin()) : -1;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return VisibleCount();
}

int TDataSet::RecNo() const {
    if (!Active() || state_ == TDataSetState::dsInsert || pos_ < 0) return -1;
    return pos_ + 1;
}

// Puts the cursor on the row at `pos` with the scroll events around it.
void TDataSet::LandOn(int pos, TDataEvent event, bool bof, bool eof) {
    // Fired while the cursor is still on the old row, so an exception from the handler leaves the
    // position and flags unchanged.
    BeforeScroll(this);
    pos_ = pos;
    bof_ = bof;
    eof_ = eof;
    DataEvent(event);
    AfterScroll(this);
}

void TDataSet::First() {
    CheckBrowseMode();
    if (VisibleCount() == 0) {
        bof_ = eof_ = true;
        return;
    }
    LandOn(0, TDataEvent::deDataSetChange, true, false);
}

void TDataSet::Last() {
    CheckBrowseMode();
    const int n = VisibleCount();
    if (n == 0) {
        bof_ = eof_ = true;
        return;
    }
    LandOn(n - 1, TDataEvent::deDataSetChange, false, true);
}

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    const int n = VisibleCount();
    if (n == 0) {
        bof_ = eof_ = true;
        return 0;
    }
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    // Added in 64 bits, since a large distance could overflow an int.
    const long long wanted = static_cast<long long>(pos_) + distance;
    const int target = static_cast<int>(std::clamp<long long>(wanted, 0, n - 1));
    const int moved = target - pos_;
    if (moved != 0) {
        BeforeScroll(this);
        pos_ = target;
        bof_ = eof_ = false;
    }
    // The end flags mark a move that wanted to go too far. With 5 rows and pos_ 3, moving by 1
    // lands on the last row with eof_ false; moving by 1 again moves nothing, sets eof_ and fires
    // no events. Moving by 4 from pos_ 3 wants 7, stops at 4, sets eof_ and returns 1.
    if (wanted > n - 1) eof_ = true;
    if (wanted < 0) bof_ = true;
    if (moved != 0) {
        DataEvent(TDataEvent::deDataSetScroll, nullptr, moved);
        AfterScroll(this);
    }
    return moved;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    // A number out of range is ignored without an error, though a pending edit has been settled by
    // then.
    if (recNo < 1 || recNo > VisibleCount() || recNo - 1 == pos_) return;
    LandOn(recNo - 1, TDataEvent::deDataSetChange, false, false);
}

TRecordPeek TDataSet::PeekRecord(int recNo) const {
    CheckActive();
    if (recNo < 1 || recNo > VisibleCount()) DatabaseError(dbmsg::RecordNotFound(), this);
    // The peek lasts as long as the returned object, so the caller has to keep it while reading
    // fields.
    return TRecordPeek(*this, StoreRowAt(recNo - 1));
}

std::vector<TField*> TDataSet::ResolveFieldList(std::string_view names) const {
    std::vector<TField*> out;
    std::size_t b = 0;
    // Empty parts are skipped, so "ID; ;Name" gives two fields and a trailing semicolon does no
    // harm. A list with no names at all raises.
    while (b <= names.size()) {
        std::size_t e = names.find(';', b);
        if (e == std::string_view::npos) e = names.size();
        std::string name = rtl::Trim(names.substr(b, e - b));
        if (!name.empty()) out.push_back(FieldByName(name));
        b = e + 1;
    }
    if (out.empty()) DatabaseError("No field names given", this);
    return out;
}

namespace {

bool KeyMatches(const TField& field, const rtl::Variant& key, TLocateOptions options) {
    rtl::Variant value = field.Value();
    // An empty or null key finds only null values, and a null value matches no other key.
    if (key.IsEmptyOrNull()) return value.IsNull();
    if (value.IsNull()) return false;
    const bool caseless = options.Has(TLocateOption::loCaseInsensitive);
    const bool partial = options.Has(TLocateOption::loPartialKey);
    if ((caseless || partial) && IsTextType(field.DataType())) {
        std::string a = value.AsString(), b = key.AsString();
        if (caseless) {
            a = rtl::UpperCase(a);
            b = rtl::UpperCase(b);
        }
        // A partial match compares the start of the value: ignoring case, "and" matches
        // "Anderson". A value shorter than the key does not match.
        return partial ? a.compare(0, b.size(), b) == 0 : a == b;
    }
    return value.Equals(key);
}

} // namespace

int TDataSet::FindMatch(const std::vector<TField*>& keys, const rtl::Variant& values, TLocateOptions options) const {
    std::vector<rtl::Variant> wanted;
    if (keys.size() == 1) {
        // For one key field both a plain value and an array of one element are accepted; a longer
        // array is compared whole.
        const bool single = values.IsArray() && values.HighBound() == values.LowBound();
        wanted.push_back(single ? values[values.LowBound()] : values);
    } else {
        if (!values.IsArray() || values.HighBound() - values.LowBound() + 1 != static_cast<int>(keys.size()))
            DatabaseError("Locate needs " + std::to_string(keys.size()) + " key values", this);
        for (int i = values.LowBound(); i <= values.HighBound(); ++i) wanted.push_back(values[i]);
    }
    const int n = VisibleCount();
    for (int p = 0; p < n; ++p) {
        // The fields read through the peek, so the scan neither moves the cursor nor fires scroll
        // events. The first visible match wins.
        TRecordPeek peek(*this, StoreRowAt(p));
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k) all = KeyMatches(*keys[k], wanted[k], options);
        if (all) return p;
    }
    return -1;
}

bool TDataSet::Locate(std::string_view keyFields, const rtl::Variant& keyValues, TLocateOptions options) {
    CheckBrowseMode();
    const int p = FindMatch(ResolveFieldList(keyFields), keyValues, options);
    // A miss leaves the cursor where it was, although a pending edit has already been posted or
    // cancelled.
    if (p < 0) return false;
    LandOn(p, TDataEvent::deDataSetChange, false, false);
    return true;
}

rtl::Variant TDataSet::Lookup(std::string_view keyFields, const rtl::Variant& keyValues,
                              std::string_view resultFields) const {
    // Unlike Locate, this leaves an edit in progress alone; the search sees stored values, not the
    // edit buffer.
    CheckActive();
    std::vector<TField*> results = ResolveFieldList(resultFields);
    const int p = FindMatch(ResolveFieldList(keyFields), keyValues, {});
    if (p < 0) return rtl::Variant::Null();
    TRecordPeek peek(*this, StoreRowAt(p));
    if (results.size() == 1) return results.front()->Value();
    std::vector<rtl::Variant> values;
    for (TField* f : results) values.push_back(f->Value());
    return rtl::Variant::ArrayOf(std::move(values));
}

// ---------------------------------------------------------------- editing

void TDataSet::SetState(TDataSetState s) {
    if (state_ == s) return;
    state_ = s;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (!Editing()) return;
    // Sent before modified_ is tested, because listeners may still write a value in response. If
    // Post then raises, the caller's move does not take place.
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (modified_) Post();
    else Cancel();
}

void TDataSet::UpdateRecord() {
    if (!Editing()) DatabaseError(dbmsg::NotEditing(), this);
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::Append() { BeginInsert(true); }
void TDataSet::Insert() { BeginInsert(false); }

void TDataSet::BeginInsert(bool append) {
    CheckBrowseMode();
    BeforeInsert(this);
    BeforeScroll(this);
    const int current = CurrentRow();
    // A row number in the store, not a visible position: with the cursor on store row 5 the new
    // row will become row 5, while an append goes to the end. The store itself is not touched
    // until Post.
    insertAt_ = append || current < 0 ? store_.RowCount() : current;
    editBuf_.assign(static_cast<std::size_t>(store_.ColumnCount()), rtl::Variant::Null());
    editRow_ = -1;
    modified_ = false;
    calcValid_ = false;
    SetState(TDataSetState::dsInsert);
    try {
        // The dataset is already in dsInsert, so the handler can give fields their starting
        // values. If it raises, the insert is given up, and since pos_ has not moved, the former
        // record is current again.
        OnNewRecord(this);
    } catch (...) {
        editBuf_.clear();
        modified_ = false;
        SetState(TDataSetState::dsBrowse);
        DataEvent(TDataEvent::deDataSetChange);
        throw;
    }
    DataEvent(TDataEvent::deDataSetChange);
    AfterInsert(this);
    AfterScroll(this);
}

void TDataSet::Edit() {
    CheckActive();
    if (Editing()) return;
    if (VisibleCount() == 0) {
        Insert();
        return;
    }
    BeforeEdit(this);
    editRow_ = CurrentRow();
    editBuf_.clear();
    // Edits work on this copy of the row, so Cancel has nothing to undo in the store.
    for (int c = 0; c < store_.ColumnCount(); ++c) editBuf_.push_back(store_.Get(editRow_, c));
    modified_ = false;
    calcValid_ = false;
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    AfterEdit(this);
}

void TDataSet::Post() {
    CheckActive();
    if (!Editing()) DatabaseError(dbmsg::NotEditing(), this);
    // Comes before the required check, so values that listeners write in response are checked and
    // stored as well.
    UpdateRecord();
    BeforePost(this);
    // Checked before the store is touched: on an error the dataset stays in its edit state with
    // the buffer intact.
    for (TField* f : fields_)
        if (f->kind_ == TFieldKind::fkData && f->Required && f->column_ >= 0 &&
            editBuf_[static_cast<std::size_t>(f->column_)].IsEmptyOrNull())
            DatabaseError(dbmsg::FieldRequired(f->DisplayName()));

    const bool inserting = state_ == TDataSetState::dsInsert;
    const int row = inserting ? store_.InsertRow(insertAt_) : editRow_;
    std::vector<rtl::Variant> previous;
    if (!inserting)
        for (int c = 0; c < store_.ColumnCount(); ++c) previous.push_back(store_.Get(row, c));
    try {
        for (int c = 0; c < store_.ColumnCount(); ++c) store_.Set(row, c, editBuf_[static_cast<std::size_t>(c)]);
    } catch (...) {
        // Nothing half-written: the row goes back to what it was.
        if (inserting) store_.DeleteRow(row);
        else
            for (int c = 0; c < store_.ColumnCount(); ++c) store_.Set(row, c, previous[static_cast<std::size_t>(c)]);
        throw;
    }

    int newPos = pos_;
    if (viewActive_) {
        // The posted row takes its place among the visible rows or leaves
        // them when the filter no longer lets it through.
        auto it = std::lower_bound(view_.begin(), view_.end(), row);
        const bool listed = !inserting && it != view_.end() && *it == row;
        // Rows from the insertion point on have moved up by one. Inserting at row 5 turns 2, 5, 9
        // into 2, 6, 10; if the new row passes the filter the list becomes 2, 5, 6, 10 and the
        // cursor takes position 1.
        if (inserting)
            for (auto j = it; j != view_.end(); ++j) ++*j;
        const bool passes = Accepts(row, filterExpr_.get());
        if (passes && !listed) it = view_.insert(it, row);
        else if (!passes && listed) it = view_.erase(it);
        // When the row drops out of view, the cursor takes the row that followed it, or else the
        // last one: if row 9 leaves 2, 5, 9, the position is min(2, 1) = 1. An emptied view gives
        // -1.
        if (passes) newPos = static_cast<int>(it - view_.begin());
        else newPos = std::min<int>(static_cast<int>(it - view_.begin()), static_cast<int>(view_.size()) - 1);
    } else {
        newPos = row;
    }
    editBuf_.clear();
    editRow_ = -1;
    modified_ = false;
    calcValid_ = false;
    pos_ = newPos;
    bof_ = eof_ = VisibleCount() == 0;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    AfterPost(this);
}

void TDataSet::Cancel() {
    if (!Editing()) return;
    BeforeCancel(this);
    const bool inserting = state_ == TDataSetState::dsInsert;
    editBuf_.clear();
    editRow_ = -1;
    modified_ = false;
    calcValid_ = false;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    AfterCancel(this);
    // Leaving an insert brings another record back under the cursor, so it counts as a scroll;
    // cancelling an edit does not.
    if (inserting && pos_ >= 0) AfterScroll(this);
}

void TDataSet::Delete() {
    CheckActive();
    // The new record is not in the store yet, so deleting it means dropping the buffer.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (VisibleCount() == 0) DatabaseError(dbmsg::DataSetEmpty(), this);
    DataEvent(TDataEvent::deCheckBrowseMode);
    BeforeDelete(this);
    BeforeScroll(this);
    const int row = CurrentRow();
    store_.DeleteRow(row);
    if (viewActive_) {
        auto it = std::lower_bound(view_.begin(), view_.end(), row);
        // The entry goes and later rows close up by one: deleting row 5 turns 2, 5, 9 into 2, 8.
        it = view_.erase(it);
        for (; it != view_.end(); ++it) --*it;
    }
    editBuf_.clear();
    editRow_ = -1;
    modified_ = false;
    calcValid_ = false;
    const int n = VisibleCount();
    // The position stays, so the following row becomes current; after deleting the last of three
    // rows it goes from 2 to 1.
    pos_ = n == 0 ? -1 : std::min(pos_, n - 1);
    bof_ = eof_ = n == 0;
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    AfterDelete(this);
    if (n > 0) AfterScroll(this);
}

// ---------------------------------------------------------------- bookmarks

TBookmark TDataSet::GetBookmark() const {
    const int row = Active() ? CurrentRow() : -1;
    if (row < 0) return TBookmark();
    // The row id identifies the record even after inserts and deletes have shifted row numbers;
    // the current number goes along as a hint for the search.
    return TBookmark(epoch_, store_.RowId(row), row);
}

void TDataSet::GotoBookmark(const TBookmark& b) {
    if (!b) return;
    CheckBrowseMode();
    // A bookmark from an earlier open, or one whose row is deleted or hidden by the filter, ends
    // in the error below.
    const int p = b.epoch_ == epoch_ ? PosOfRow(store_.FindRowId(b.id_, b.hint_)) : -1;
    if (p < 0) DatabaseError(dbmsg::RecordNotFound(), this);
    LandOn(p, TDataEvent::deDataSetChange, false, false);
}

// ---------------------------------------------------------------- filter

std::unique_ptr<TFilterExpression> TDataSet::CompileFilter(const std::string& text) const {
    if (rtl::Trim(text).empty()) return nullptr;
    // Names are resolved to field objects at compile time, so an expression belongs to one open:
    // it is compiled after BindFields and dropped on close.
    return TFilterExpression::Compile(text, [this](std::string_view name) { return FieldByName(name); }, this);
}

bool TDataSet::Accepts(int row, const TFilterExpression* expr) const {
    TRecordPeek peek(*this, row);
    // The row must pass both the expression and the handler; the handler is not asked about rows
    // the expression refuses.
    if (expr && !expr->Evaluate()) return false;
    if (!OnFilterRecord) return true;
    bool accept = true;
    const TDataSetState saved = tempState_;
    tempState_ = TDataSetState::dsFilter;
    try {
        OnFilterRecord(const_cast<TDataSet*>(this), accept);
    } catch (...) {
        tempState_ = saved;
        throw;
    }
    tempState_ = saved;
    return accept;
}

std::vector<int> TDataSet::BuildView(const TFilterExpression* expr, bool& active) const {
    std::vector<int> view;
    // An inactive view means that all rows are visible, while an active but empty one means that
    // none passes, so callers must look at the flag and not at the list's size. Walking the rows
    // in order gives the ascending list that the binary searches need.
    active = filtered_ && (expr || OnFilterRecord);
    if (!active) return view;
    const int rows = store_.RowCount();
    view.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        if (Accepts(r, expr)) view.push_back(r);
    // The space was reserved for every row; a narrow filter gives the rest back.
    view.shrink_to_fit();
    return view;
}

// Applies a new filter setting to an open dataset: everything is computed
// first, so a bad text or a failing handler leaves the old filter in force.
void TDataSet::ApplyFilter(bool filtered, const std::string& text) {
    CheckBrowseMode();
    std::unique_ptr<TFilterExpression> expr = filtered ? CompileFilter(text) : nullptr;
    const bool savedFiltered = filtered_;
    // Set before BuildView, which reads it, and put back if a handler raises.
    filtered_ = filtered;
    bool active = false;
    std::vector<int> view;
    try {
        view = BuildView(expr.get(), active);
    } catch (...) {
        filtered_ = savedFiltered;
        throw;
    }
    filter_ = text;
    filterExpr_ = std::move(expr);
    view_ = std::move(view);
    viewActive_ = active;
    calcValid_ = false;
    const int n = VisibleCount();
    if (n == 0) {
        pos_ = -1;
        bof_ = eof_ = true;
        DataEvent(TDataEvent::deDataSetChange);
        return;
    }
    // The current record is not looked for in the new view; the cursor goes to the first row.
    LandOn(0, TDataEvent::deDataSetChange, true, false);
}

void TDataSet::SetFilter(std::string text) {
    // While the dataset is closed or unfiltered the text is stored unchecked, and a mistake in it
    // shows only when the filter is compiled.
    if (Active() && filtered_) ApplyFilter(true, text);
    else filter_ = std::move(text);
}

void TDataSet::SetFiltered(bool filtered) {
    if (filtered == filtered_) return;
    if (Active()) ApplyFilter(filtered, filter_);
    else filtered_ = filtered;
}

// ---------------------------------------------------------------- data sources

void TDataSet::AddSource(TDataSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void TDataSet::RemoveSource(TDataSource* s) { std::erase(sources_, s); }

void TDataSet::DataEvent(TDataEvent event, TField* field, int info) {
    if (disableCount_ > 0) {
        // While controls are disabled, events shrink to one pending mark, and a state change
        // outranks the rest. The field and info of the single events are not kept.
        if (event == TDataEvent::deUpdateState) pending_ = TPending::StateChange;
        else if (pending_ == TPending::None) pending_ = TPending::DataSetChange;
        return;
    }
    // A listener may add or remove sources. One removed during the loop is no longer called, and
    // one added waits for the next event.
    for (TDataSource* s : std::vector<TDataSource*>(sources_))
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->DataEvent(event, field, info);
}

// Calls nest; only the outermost one clears the pending mark.
void TDataSet::DisableControls() {
    if (disableCount_++ == 0) pending_ = TPending::None;
}

void TDataSet::EnableControls() {
    // A surplus call is ignored, and nothing is sent until the count is back at zero. Ten edits in
    // between then give the sources at most one state event and one dataset change.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    const TPending pending = pending_;
    pending_ = TPending::None;
    if (pending == TPending::StateChange) DataEvent(TDataEvent::deUpdateState);
    if (pending != TPending::None) DataEvent(TDataEvent::deDataSetChange);
}

// ---------------------------------------------------------------- resources

namespace {

void ReadFieldDefs(TFieldDefs& defs, const classes::TResValue& v) {
    if (v.kind != classes::TResValue::Kind::Collection) throw rtl::EReadError("FieldDefs: a collection expected");
    defs.Clear();
    for (const classes::TResProps& item : v.items) {
        TFieldDef def;
        for (const auto& [name, value] : item) {
            if (rtl::SameText(name, "Name")) def.Name = value.AsString();
            else if (rtl::SameText(name, "DataType")) def.DataType = FieldTypeFromIdent(value.AsIdent(), "DataType");
            else if (rtl::SameText(name, "Size")) def.Size = static_cast<int>(value.AsInteger());
            else if (rtl::SameText(name, "Required")) def.Required = value.AsBoolean();
            else if (rtl::SameText(name, "Attributes")) {
                // faFixed only affects a type already read as a string, so DataType has to come
                // before Attributes in the item.
                for (const std::string& a : value.set)
                    if (rtl::SameText(a, "faRequired")) def.Required = true;
                    else if (rtl::SameText(a, "faFixed") && def.DataType == TFieldType::ftString)
                        def.DataType = TFieldType::ftFixedChar;
            } else if (!rtl::SameText(name, "Precision")) {
                // Precision is accepted and ignored; other unknown names stop the loading.
                throw rtl::EReadError("Property " + name + " does not exist in a field definition");
            }
        }
        defs.Add(def.Name, def.DataType, def.Size, def.Required);
    }
}

} // namespace

void TDataSet::DescribeClass(classes::TClassBuilder<TDataSet>& b) {
    using Set = std::function<void(TDataSet&, const classes::TResValue&, classes::TReader&)>;
    // Active may stand ahead of Filter and FieldDefs in a resource, because SetActive only notes
    // the value while loading.
    b.Setter("Active", &TDataSet::SetActive)
        .Setter("Filter", &TDataSet::SetFilter)
        .Setter("Filtered", &TDataSet::SetFiltered)
        .Setter("FieldDefs", Set([](TDataSet& d, const classes::TResValue& v, classes::TReader&) {
            ReadFieldDefs(d.fieldDefs_, v);
        }))
        .Event("BeforeOpen", &TDataSet::BeforeOpen)
        .Event("AfterOpen", &TDataSet::AfterOpen)
        .Event("BeforeClose", &TDataSet::BeforeClose)
        .Event("AfterClose", &TDataSet::AfterClose)
        .Event("BeforeInsert", &TDataSet::BeforeInsert)
        .Event("AfterInsert", &TDataSet::AfterInsert)
        .Event("BeforeEdit", &TDataSet::BeforeEdit)
        .Event("AfterEdit", &TDataSet::AfterEdit)
        .Event("BeforePost", &TDataSet::BeforePost)
        .Event("AfterPost", &TDataSet::AfterPost)
        .Event("BeforeCancel", &TDataSet::BeforeCancel)
        .Event("AfterCancel", &TDataSet::AfterCancel)
        .Event("BeforeDelete", &TDataSet::BeforeDelete)
        .Event("AfterDelete", &TDataSet::AfterDelete)
        .Event("BeforeScroll", &TDataSet::BeforeScroll)
        .Event("AfterScroll", &TDataSet::AfterScroll)
        .Event("OnNewRecord", &TDataSet::OnNewRecord)
        .Event("OnCalcFields", &TDataSet::OnCalcFields)
        .Event("OnFilterRecord", &TDataSet::OnFilterRecord);
}

MORVEX_REGISTER_CLASS(TDataSet, classes::TComponent, nullptr)

} // namespace data
