#include "platform/maker/dataset.h"

#include "platform/vcl/ui_driver.h"

namespace maker {

SClientDataSet::SClientDataSet(classes::TComponent* owner) : data::TClientDataSet(owner) {
    SQL.OnChange = [this](rtl::TStrings*) {
        if (mirroring_) return;
        mirroring_ = true;
        std::string text = SQL.Text();
        // The statement is the lines joined by line breaks.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        data::TClientDataSet::SetCommandText(std::move(text));
        mirroring_ = false;
    };
}

void SClientDataSet::SetCommandText(std::string text) {
    data::TClientDataSet::SetCommandText(text);
    if (mirroring_) return;
    mirroring_ = true;
    SQL.SetText(text);
    mirroring_ = false;
}

remote::TDataPacket SClientDataSet::DoGetRecords() {
    vcl::TProgressTask progress("statement " + Name(), "rows", -1);
    remote::TDataPacket packet = data::TClientDataSet::DoGetRecords();
    progress.Finish(static_cast<long long>(packet.Rows.size()));
    return packet;
}

void SClientDataSet::DescribeClass(classes::TClassBuilder<SClientDataSet>& b) {
    b.Strings("SQL.Strings", [](SClientDataSet& d) -> rtl::TStrings& { return d.SQL; })
        .Prop("Company", &SClientDataSet::Company)
        .Prop("SAuditFields", &SClientDataSet::SAuditFields);
}

MORVEX_REGISTER_CLASS(SClientDataSet, data::TClientDataSet, nullptr)

} // namespace maker
