#pragma once
// TDataSource joins a dataset to the data-aware controls: each control keeps
// a TDataLink registered with the data source and hears, through the link's
// virtual operations, when the dataset opens or closes, scrolls, changes a
// record or a field, changes state or its field layout.  The data source
// itself fires OnStateChange on every state change, OnDataChange on every
// change of data (the field for a field change, null otherwise; also when
// the dataset becomes active) and OnUpdateData before a record is posted.
// A disabled data source, or one without an active dataset, tells nothing.
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/data/db_types.h"

namespace data {

class TDataSet;
class TDataLink;
class TField;

using TDataChangeEvent = classes::TEvent<rtl::TObject*, TField*>;

class TDataSource : public classes::TComponent {
public:
    explicit TDataSource(classes::TComponent* owner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether a control may put the dataset into edit state (Edit).
    bool AutoEdit = true;
    // The dataset's state as this data source passes it on (dsInactive when
    // disabled or without dataset).
    TDataSetState State() const { return state_; }
    // Puts a browsing dataset into edit state when AutoEdit allows it.
    void Edit();

    TDataChangeEvent OnDataChange;
    classes::TNotifyEvent OnStateChange;
    classes::TNotifyEvent OnUpdateData;

    static void DescribeClass(classes::TClassBuilder<TDataSource>& b);

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField* field, int info);
    void UpdateState();
    void DataSetFreed();
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    bool Quiet() const;

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<TDataLink*> links_;
};

// The base of what a data-aware control keeps to hear its data source.
// Override the notifications the control cares about; the defaults pass a
// scroll and a layout change on as DataSetChanged, and that as
// RecordChanged(nullptr).
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // Whether the data source passes on an active dataset.
    bool Active() const { return active_; }
    // Whether the dataset edits or inserts a record.
    bool Editing() const { return editing_; }
    bool ReadOnly = false;
    // Asks for edit state (AutoEdit permitting); tells whether it holds.
    bool Edit();
    // Has the control write its pending edit now (UpdateData).
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int /*distance*/) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* /*field*/) {}
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* /*field*/) {}

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, TField* field, int info);
    void UpdateFromSource();

    TDataSource* source_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool updating_ = false;
};

} // namespace data
