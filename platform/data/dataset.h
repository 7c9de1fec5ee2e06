#pragma once
// TDataSet: a cursor over rows held in memory.  A descendant supplies the
// columns and rows when the dataset opens (OpenCursor); the dataset keeps
// them by column (record_store.h), exposes them through its fields, moves a
// cursor over them, hides the rows its filter refuses, edits, inserts and
// deletes records, and tells its data sources what happened.
//
// States: dsInactive (closed), dsBrowse, dsEdit, dsInsert.  Navigation
// (First, Next, Prior, Last, MoveBy, RecNo, Locate, GotoBookmark) first
// leaves edit or insert state: a modified record is posted, an unmodified
// one cancelled.  Scroll events: BeforeScroll and AfterScroll bracket every
// positioning that lands the cursor on a row: the open of a dataset with
// rows, First and Last, a Next or Prior that moves, a successful Locate or
// GotoBookmark, Insert and Append, a refilter, and a Delete or a cancelled
// insert that leaves a row current.  A Next on the last row only sets Eof
// and fires nothing.  DisableControls stops the notifications of the data
// sources (they hear one change when EnableControls ends it); the dataset's
// own events still fire.
//
// Fields: with persistent fields (attached before opening, for instance
// from a resource) exactly those are exposed and each data field must find
// its column ("QryX: Field 'F' not found" otherwise); without any, default
// fields are created from the columns at open and freed at close.
//
// Filter: a text such as "COD_TGRU = 1 OR COD_TGRU = 3" (filter.h) and
// OnFilterRecord hide rows while Filtered is true; a bad text raises
// EDatabaseError when it is applied (opening, switching Filtered on, or
// assigning it while filtering).  Changing the filter moves to the first row.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/data/db_types.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/data/record_store.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/variant.h"

namespace data {

class TDataSet;
class TDataSource;
class TFilterExpression;

using TDataSetNotifyEvent = classes::TEvent<TDataSet*>;
// Set Accept to false to hide the record being examined.
using TFilterRecordEvent = classes::TEvent<TDataSet*, bool&>;

// A remembered record.  Empty (false) when taken from a closed or empty
// dataset or freed; it stays good while its row exists and the dataset is
// not reopened.
class TBookmark {
public:
    TBookmark() = default;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const TBookmark& o) const { return epoch_ == o.epoch_ && id_ == o.id_; }

private:
    friend class TDataSet;
    TBookmark(std::uint32_t epoch, std::uint32_t id, int hint) : epoch_(epoch), id_(id), hint_(hint) {}
    std::uint32_t epoch_ = 0;
    std::uint32_t id_ = 0;
    int hint_ = -1;
};

// While it lives, the dataset's fields read another record (PeekRecord);
// the cursor does not move and no event fires.
class TRecordPeek {
public:
    TRecordPeek(const TRecordPeek&) = delete;
    TRecordPeek& operator=(const TRecordPeek&) = delete;
    ~TRecordPeek();

private:
    friend class TDataSet;
    TRecordPeek(const TDataSet& dataSet, int row);
    const TDataSet& dataSet_;
    int saved_;
};

class TDataSet : public classes::TComponent {
public:
    explicit TDataSet(classes::TComponent* owner);
    ~TDataSet() override;

    // ---- opening and closing
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    // While a resource is read the change waits for Loaded.
    void SetActive(bool active);
    TDataSetState State() const;
    bool IsEmpty() const;

    // ---- fields
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(std::string_view name) const { return fields_.FieldByName(name); }
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    // Whether the fields were made from the columns at open.
    bool DefaultFields() const { return defaultFields_; }
    // The columns: those of the open data, or the definitions a descendant
    // uses to create data (TClientDataSet::CreateDataSet).
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }

    // ---- cursor
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Returns the distance actually moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Rows that the filter lets through; raises on a closed dataset.
    int RecordCount() const;
    // 1-based position of the current record; -1 when closed, empty or
    // inserting.  Setting it moves there (out-of-range numbers are ignored).
    int RecNo() const;
    void SetRecNo(int recNo);
    // Moves to the first row whose fields (names separated by ';') equal the
    // values (an array for several fields) and tells whether there is one;
    // without options values are compared by Variant::Equals.
    bool Locate(std::string_view keyFields, const rtl::Variant& keyValues, TLocateOptions options = {});
    // The result field(s) of the first matching row, without moving; Null
    // when no row matches.
    rtl::Variant Lookup(std::string_view keyFields, const rtl::Variant& keyValues,
                        std::string_view resultFields) const;
    // Lets the fields read record recNo (1-based) while the result lives.
    [[nodiscard]] TRecordPeek PeekRecord(int recNo) const;

    // ---- editing
    void Append();
    void Insert();
    // On an empty dataset Edit inserts.
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    // Posts a modified record, cancels an unmodified one.
    void CheckBrowseMode();
    // Asks the data-aware controls to write their pending edits.
    void UpdateRecord();

    // ---- bookmarks
    TBookmark GetBookmark() const;
    // Raises EDatabaseError "Record not found" when the row is gone or
    // hidden; an empty bookmark does nothing.
    void GotoBookmark(const TBookmark& bookmark);
    void FreeBookmark(TBookmark& bookmark) const { bookmark = TBookmark(); }

    // ---- data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- filter
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string text);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool filtered);

    // ---- checks (EDatabaseError with the dataset's name)
    void CheckActive() const;
    void CheckInactive() const;

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TFilterRecordEvent OnFilterRecord;

    void Loaded() override;
    static void DescribeClass(classes::TClassBuilder<TDataSet>& b);

protected:
    // Supplies the columns and rows of the dataset being opened.  Raising
    // leaves the dataset closed.
    virtual void OpenCursor(TRecordStore& store) = 0;
    // Called once the rows are gone at close.
    virtual void CloseCursor() {}
    // The rows held while open.
    const TRecordStore& Store() const { return store_; }
    // Whether a resource asked for the dataset to open once it is loaded.
    bool StreamedActive() const { return streamedActive_; }

private:
    friend class TField;
    friend class TFields;
    friend class TDataSource;
    friend class TRecordPeek;

    static constexpr int kEditRow = -2;
    enum class TPending { None, DataSetChange, StateChange };

    // Field values of the record being read (current, edited or peeked).
    rtl::Variant ReadFieldValue(const TField& field) const;
    void WriteFieldValue(TField& field, const rtl::Variant& value);
    void FieldListChanged();
    void EnsureCalcFields() const;
    int ReadRow() const;

    void DoOpen();
    void DoClose();
    void BindFields();
    void UnbindFields();
    void SetState(TDataSetState s);
    void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0);
    void AddSource(TDataSource* s);
    void RemoveSource(TDataSource* s);

    int VisibleCount() const;
    int StoreRowAt(int pos) const;
    int PosOfRow(int row) const;
    int CurrentRow() const { return pos_ < 0 ? -1 : StoreRowAt(pos_); }
    void LandOn(int pos, TDataEvent event, bool bof, bool eof);
    void BeginInsert(bool append);
    bool Editing() const { return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert; }

    std::unique_ptr<TFilterExpression> CompileFilter(const std::string& text) const;
    bool Accepts(int row, const TFilterExpression* expr) const;
    std::vector<int> BuildView(const TFilterExpression* expr, bool& active) const;
    void ApplyFilter(bool filtered, const std::string& text);

    std::vector<TField*> ResolveFieldList(std::string_view names) const;
    int FindMatch(const std::vector<TField*>& keys, const rtl::Variant& values, TLocateOptions options) const;

    TFields fields_{this};
    TFieldDefs fieldDefs_;
    TRecordStore store_;
    bool bound_ = false;
    bool defaultFields_ = false;
    bool streamedActive_ = false;
    TDataSetState state_ = TDataSetState::dsInactive;
    mutable TDataSetState tempState_ = TDataSetState::dsInactive;  // dsCalcFields / dsFilter while they run
    std::uint32_t epoch_ = 0;

    // The cursor: pos_ indexes the visible rows (view_ while a filter is in
    // force, the store's rows otherwise).
    std::vector<int> view_;
    bool viewActive_ = false;
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;

    // The record being edited or inserted.
    std::vector<rtl::Variant> editBuf_;
    int editRow_ = -1;   // store row being edited
    int insertAt_ = -1;  // store row before which an inserted record goes
    bool modified_ = false;
    mutable int peekRow_ = -1;

    // Calculated fields of the record last read.
    int calcCount_ = 0;
    mutable std::vector<rtl::Variant> calcBuf_;
    mutable long long calcKey_ = 0;
    mutable bool calcValid_ = false;

    std::string filter_;
    bool filtered_ = false;
    std::unique_ptr<TFilterExpression> filterExpr_;

    int disableCount_ = 0;
    TPending pending_ = TPending::None;
    std::vector<TDataSource*> sources_;
};

} // namespace data
