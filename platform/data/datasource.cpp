/*
 * Relays a dataset's events outward in two steps: the dataset calls the data source, which passes
 * the event to its registered links and then fires its own handlers. The data source caches the
 * state it passes on, and each link derives its active and editing flags from that cache. State
 * changes travel as deUpdateState and are recomputed at each step; other events are dropped while
 * the cached state is inactive. Connections are registered on both sides, so changing either
 * pointer must go through its setter.
 */
#include "platform/data/datasource.h"

#include <algorithm>

#include "platform/data/dataset.h"

namespace data {

// ---------------------------------------------------------------- data source

TDataSource::TDataSource(classes::TComponent* owner) : classes::TComponent(owner) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->RemoveSource(this);
    dataSet_ = nullptr;
    for (TDataLink* l : std::vector<TDataLink*>(links_)) {
        // Cleared first, so that UpdateFromSource computes dsInactive and the link's destructor no
        // longer calls back into this object.
        l->source_ = nullptr;
        l->UpdateFromSource();
    }
    links_.clear();
}

// Nothing reaches handlers of an owner that is being freed.
bool TDataSource::Quiet() const { return Destroying() || (Owner() && Owner()->Destroying()); }

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->RemoveSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AddSource(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateState();
}

// Drops the pointer without calling RemoveSource, then reports dsInactive to links that were
// active.
void TDataSource::DataSetFreed() {
    dataSet_ = nullptr;
    UpdateState();
}

void TDataSource::Edit() {
    // Tests the cached state, so a disabled data source never starts an edit, and a record already
    // in edit or insert state is left alone.
    if (AutoEdit && dataSet_ && state_ == TDataSetState::dsBrowse) dataSet_->Edit();
}

void TDataSource::UpdateState() {
    const TDataSetState state = enabled_ && dataSet_ ? dataSet_->state_ : TDataSetState::dsInactive;
    if (state == state_) return;
    const TDataSetState prior = state_;
    // Stored before anyone is told, because the links read State() while handling the event.
    state_ = state;
    // Handlers may add or remove links: the copy keeps the loop valid, and the search skips a link
    // that was removed meanwhile.
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end())
            l->DataEvent(TDataEvent::deUpdateState, nullptr, 0);
    if (Quiet()) return;
    OnStateChange(this);
    // Going from dsInactive to dsBrowse fires both events; going from dsBrowse to dsEdit fires
    // only OnStateChange.
    if (prior == TDataSetState::dsInactive) OnDataChange(this, nullptr);
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int info) {
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    if (state_ == TDataSetState::dsInactive) return;
    for (TDataLink* l : std::vector<TDataLink*>(links_))
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->DataEvent(event, field, info);
    if (Quiet()) return;
    switch (event) {
    case TDataEvent::deFieldChange: OnDataChange(this, field); break;
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange: OnDataChange(this, nullptr); break;
    // The links have written their pending edits by now, so the handler runs after the controls.
    case TDataEvent::deUpdateRecord: OnUpdateData(this); break;
    default: break;
    }
}

void TDataSource::AddLink(TDataLink* link) {
    // A link is kept once, so that it hears each event once.
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) { std::erase(links_, link); }

void TDataSource::DescribeClass(classes::TClassBuilder<TDataSource>& b) {
    // Goes through SetDataSet rather than a plain assignment, so that the data source gets
    // registered with the dataset.
    b.Ref<TDataSet>("DataSet", std::function<void(TDataSource&, TDataSet*)>(
                                   [](TDataSource& s, TDataSet* ds) { s.SetDataSet(ds); }))
        .Setter("Enabled", &TDataSource::SetEnabled)
        .Prop("AutoEdit", &TDataSource::AutoEdit)
        .Event("OnDataChange", &TDataSource::OnDataChange)
        .Event("OnStateChange", &TDataSource::OnStateChange)
        .Event("OnUpdateData", &TDataSource::OnUpdateData);
}

MORVEX_REGISTER_CLASS(TDataSource, classes::TComponent, nullptr)

// ---------------------------------------------------------------- data link

TDataLink::~TDataLink() {
    if (source_) source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == source_) return;
    if (source_) source_->RemoveLink(this);
    source_ = source;
    if (source_) source_->AddLink(this);
    UpdateFromSource();
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TDataLink::Edit() {
    if (source_ && !ReadOnly) source_->Edit();
    // Reports the flag, not the request: a ReadOnly link asks for nothing, yet gets true if the
    // dataset is already being edited.
    return editing_;
}

void TDataLink::UpdateRecord() {
    // While this is set, field and record changes caused by the control's own write do not come
    // back to it as RecordChanged. It is reset on an exception too, or the link would stay deaf to
    // them.
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

// Follows the data source's state: activity first, then editing.
void TDataLink::UpdateFromSource() {
    const TDataSetState state = source_ ? source_->State() : TDataSetState::dsInactive;
    const bool active = state != TDataSetState::dsInactive;
    // Edit and insert count alike, so moving between them calls nothing. Each flag is set before
    // its notification, so an override sees the new value.
    const bool editing = state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int info) {
    if (event == TDataEvent::deUpdateState) {
        UpdateFromSource();
        return;
    }
    if (!active_) return;
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
        if (!updating_) RecordChanged(field);
        break;
    case TDataEvent::deDataSetChange: DataSetChanged(); break;
    case TDataEvent::deDataSetScroll: DataSetScrolled(info); break;
    case TDataEvent::deLayoutChange: LayoutChanged(); break;
    case TDataEvent::deUpdateRecord: UpdateRecord(); break;
    case TDataEvent::deCheckBrowseMode: CheckBrowseMode(); break;
    case TDataEvent::deFocusControl: FocusControl(field); break;
    case TDataEvent::deUpdateState: break;
    }
}

} // namespace data
