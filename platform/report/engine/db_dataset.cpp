/*
 * Adapts a dataset of the data layer to the cursor interface the engine walks. Calls are forwarded
 * to the attached dataset, with a closed one treated as having no rows. BeginRun and EndRun
 * bracket the walk and may open and close the dataset, as the two flags say.
 */
#include "platform/report/engine/db_dataset.h"

#include "platform/data/field.h"
#include "platform/report/engine/component.h"
#include "platform/report/engine/report_error.h"

namespace report {

TReportDBDataSet::TReportDBDataSet(classes::TComponent* owner) : classes::TComponent(owner) {}

std::string TReportDBDataSet::ClassName() const { return RegisteredClassName(*this); }

std::string TReportDBDataSet::UserName() const { return UserName_.empty() ? Name() : UserName_; }

data::TDataSet& TReportDBDataSet::Data() const {
    if (!DataSet) throw EReportError("Report dataset " + UserName() + " has no dataset");
    return *DataSet;
}

void TReportDBDataSet::First() {
    // A closed dataset (one the run did not open) has no rows to walk.
    data::TDataSet& ds = Data();
    if (ds.Active()) ds.First();
}

void TReportDBDataSet::Next() { Data().Next(); }

// A closed dataset counts as finished, so a loop that tests Eof first does no rows.
bool TReportDBDataSet::Eof() const {
    const data::TDataSet& ds = Data();
    return !ds.Active() || ds.Eof();
}

int TReportDBDataSet::RecordCount() const {
    const data::TDataSet& ds = Data();
    return ds.Active() ? ds.RecordCount() : 0;
}

rtl::Variant TReportDBDataSet::Value(const std::string& field) const {
    // A closed or empty dataset's fields read Null; an unknown field raises
    // the data layer's "Field 'X' not found".
    return Data().FieldByName(field)->Value();
}

bool TReportDBDataSet::PeekNextValue(const std::string& field, rtl::Variant& value) const {
    const data::TDataSet& ds = Data();
    // Looked up before the tests for rows, so an unknown field raises even when there is no next
    // row.
    data::TField* f = ds.FieldByName(field);
    if (!ds.Active() || ds.IsEmpty()) return false;
    int recNo = ds.RecNo();
    // Record numbers count from 1: of 3 records, row 2 can look at row 3, and row 3 itself gives
    // false.
    if (recNo < 1 || recNo >= ds.RecordCount()) return false;
    // The field is read while peek is in scope, as that is what makes f give the next record's
    // value; keep the two lines together and in this order.
    data::TRecordPeek peek = ds.PeekRecord(recNo + 1);
    value = f->Value();
    return true;
}

void TReportDBDataSet::BeginRun() {
    if (OpenDataSource && DataSet && !DataSet->Active()) DataSet->Open();
}

void TReportDBDataSet::EndRun() {
    // Only the flag and the open state count, so a dataset that was already open before the run is
    // closed as well.
    if (CloseDataSource && DataSet && DataSet->Active()) DataSet->Close();
}

void TReportDBDataSet::DescribeClass(classes::TClassBuilder<TReportDBDataSet>& b) {
    b.Prop("UserName", &TReportDBDataSet::UserName_)
        .Ref("DataSet", &TReportDBDataSet::DataSet)
        .Prop("OpenDataSource", &TReportDBDataSet::OpenDataSource)
        .Prop("CloseDataSource", &TReportDBDataSet::CloseDataSource);
}

MORVEX_REGISTER_CLASS_NAMED(TReportDBDataSet, "TfrxDBDataset", classes::TComponent, nullptr)

} // namespace report
