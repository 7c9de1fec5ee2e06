#include "platform/quickreport/quickrep.h"

namespace quickreport {

void TQuickRep::DescribeClass(classes::TClassBuilder<TQuickRep>& b) {
    b.Setter("Page.Orientation", [](TQuickRep& r, const classes::TResValue& v, classes::TReader&) {
        r.Page.Orientation = v.AsIdent() == "poLandscape" ? vcl::poLandscape : vcl::poPortrait;
    });
    b.Ref<data::TDataSet>("DataSet", std::function<void(TQuickRep&, data::TDataSet*)>(
                                         [](TQuickRep& r, data::TDataSet* d) { r.SetDataSet(d); }));
}

void TQRLabel::DescribeClass(classes::TClassBuilder<TQRLabel>& b) {
    b.Setter("Caption", [](TQRLabel& l, const classes::TResValue& v, classes::TReader&) { l.SetCaption(v.AsString()); });
}

MORVEX_REGISTER_CLASS(TQuickRep, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TQRLabel, classes::TComponent, nullptr)

} // namespace quickreport
