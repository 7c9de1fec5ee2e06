#pragma once
// TfrxDBDataset: a component that makes a dataset of the data-access layer
// available to report templates under a user name.  A data module resource
// declares it next to the dataset:
//
//   object frxDBQryAgrupado: TfrxDBDataset
//     UserName = 'QryAgrupado'
//     DataSet = QryAgrupado
//   end
//
// and its reports list it (TfrxReport.Datasets).  The engine walks it with
// the dataset's own cursor, so the dataset's scroll events fire once per
// row as the walk moves; the look at the next row reads that record without
// moving (TDataSet::PeekRecord), so it fires nothing.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/data/dataset.h"
#include "platform/report/engine/dataset.h"

namespace report {

class TReportDBDataSet : public classes::TComponent, public IReportDataSet {
public:
    explicit TReportDBDataSet(classes::TComponent* owner);

    std::string ClassName() const override;

    // The name templates use; the component's own name when empty.
    std::string UserName_;
    classes::TRef<data::TDataSet> DataSet;
    // Open the dataset when a run starts if it is closed; close it when the
    // run ends.
    bool OpenDataSource = true;
    bool CloseDataSource = false;

    std::string UserName() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    int RecordCount() const override;
    rtl::Variant Value(const std::string& field) const override;
    bool PeekNextValue(const std::string& field, rtl::Variant& value) const override;
    void BeginRun() override;
    void EndRun() override;

    static void DescribeClass(classes::TClassBuilder<TReportDBDataSet>& b);

private:
    // Raises EReportError when no dataset is attached.
    data::TDataSet& Data() const;
};

using TfrxDBDataset = TReportDBDataSet;

} // namespace report
