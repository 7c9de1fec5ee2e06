#pragma once
// TFields: a dataset's fields in their order.  Lookups by name ignore
// letter case.  Remove only takes a field out of the list (the field keeps
// its owner and is not freed), also while the dataset is open; attaching a
// field needs a closed dataset (TField::SetDataSet).
#include <string_view>
#include <vector>

#include "platform/data/field.h"

namespace data {

class TFields {
public:
    explicit TFields(TDataSet* dataSet) : dataSet_(dataSet) {}
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    int Count() const { return static_cast<int>(list_.size()); }
    // Raises EDatabaseError "Field index out of range".
    TField* operator[](int index) const;
    TField* Fields(int index) const { return (*this)[index]; }
    TField* FindField(std::string_view name) const;
    // Raises EDatabaseError "DataSetName: Field 'name' not found".
    TField* FieldByName(std::string_view name) const;
    int IndexOf(const TField* field) const;
    void Add(TField* field) { field->SetDataSet(dataSet_); }
    void Remove(TField* field);
    TDataSet* DataSet() const { return dataSet_; }

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    friend class TField;
    friend class TDataSet;
    void Attach(TField* field);
    // `notify` is false while a field is being freed: nobody hears of it then.
    void Detach(TField* field, bool notify = true);
    void Move(TField* field, int index);

    TDataSet* dataSet_;
    std::vector<TField*> list_;
};

} // namespace data
