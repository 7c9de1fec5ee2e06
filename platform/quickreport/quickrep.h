#pragma once
// The banded printed-report components the printed layouts are made of:
// the report with its page settings and master dataset, and its labels.
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/data/db.h"
#include "platform/vcl/printers.h"

namespace quickreport {

struct TQRPage {
    vcl::TPrinterOrientation Orientation = vcl::poPortrait;
};

class TQuickRep : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    static void DescribeClass(classes::TClassBuilder<TQuickRep>& b);

    TQRPage Page;
    data::TDataSet* DataSet() const { return dataSet_.get(); }
    void SetDataSet(data::TDataSet* ds) { dataSet_ = ds; }

private:
    classes::TRef<data::TDataSet> dataSet_;
};

class TQRLabel : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    static void DescribeClass(classes::TClassBuilder<TQRLabel>& b);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }

private:
    std::string caption_;
};

} // namespace quickreport
