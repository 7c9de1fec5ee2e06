/*
 * Keeps the ordered list of a dataset's fields and the back references the fields hold to it.
 * Attach and Detach change both sides together, and the dataset is told after the list is
 * consistent again. Lookups scan the list in order.
 */
#include "platform/data/fields.h"

#include <algorithm>

#include "platform/data/dataset.h"
#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

TField* TFields::operator[](int index) const {
    if (index < 0 || index >= Count()) DatabaseError(dbmsg::FieldIndexError(), dataSet_);
    return list_[static_cast<std::size_t>(index)];
}

TField* TFields::FindField(std::string_view name) const {
    for (TField* f : list_)
        if (rtl::SameText(f->FieldName(), name)) return f;
    return nullptr;
}

TField* TFields::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) DatabaseError(dbmsg::FieldNotFound(std::string(name)), dataSet_);
    return f;
}

int TFields::IndexOf(const TField* field) const {
    auto it = std::find(list_.begin(), list_.end(), field);
    return it == list_.end() ? -1 : static_cast<int>(it - list_.begin());
}

void TFields::Remove(TField* field) {
    // A null field or one of another dataset is ignored without an error.
    if (!field || field->dataSet_ != dataSet_) return;
    Detach(field);
}

void TFields::Attach(TField* field) {
    list_.push_back(field);
    field->dataSet_ = dataSet_;
    dataSet_->FieldListChanged();
}

void TFields::Detach(TField* field, bool notify) {
    auto it = std::find(list_.begin(), list_.end(), field);
    if (it != list_.end()) list_.erase(it);
    field->dataSet_ = nullptr;
    // Column and slot numbers belong to the dataset being left.
    field->column_ = -1;
    field->calcSlot_ = -1;
    if (notify) dataSet_->FieldListChanged();
}

void TFields::Move(TField* field, int index) {
    int from = IndexOf(field);
    if (from < 0) return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == from) return;
    // The index counts positions after the removal: in A, B, C, moving A to 2 gives B, C, A.
    list_.erase(list_.begin() + from);
    list_.insert(list_.begin() + index, field);
    dataSet_->FieldListChanged();
}

} // namespace data
