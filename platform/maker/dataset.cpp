/*
 * Keeps the SQL lines and the command text of a dataset in step, and reports each fetch to the
 * user-interface driver. A change on either side is written to the other, and mirroring_ stops
 * that write from starting another one back.
 */
#include "platform/maker/dataset.h"

#include "platform/vcl/ui_driver.h"

namespace maker {

SClientDataSet::SClientDataSet(classes::TComponent* owner) : data::TClientDataSet(owner) {
    SQL.OnChange = [this](rtl::TStrings*) {
        if (mirroring_) return;
        mirroring_ = true;
        // Just one closing line break is dropped: "select a\r\nfrom t\r\n" becomes "select
        // a\r\nfrom t".
        std::string text = SQL.Text();
        // The statement is the lines joined by line breaks.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        // The base method is named outright to bypass the override, which works in the other
        // direction.
        data::TClientDataSet::SetCommandText(std::move(text));
        mirroring_ = false;
    };
}

void SClientDataSet::SetCommandText(std::string text) {
    data::TClientDataSet::SetCommandText(text);
    if (mirroring_) return;
    mirroring_ = true;
    // Filling the lines fires OnChange; with the flag set it returns at once, so the command text
    // stays exactly as assigned.
    SQL.SetText(text);
    mirroring_ = false;
}

namespace {

// Passes the answer on and counts its rows.
class TCountingReceiver : public remote::IRowReceiver {
public:
    explicit TCountingReceiver(remote::IRowReceiver& next) : next_(next) {}
    void Columns(const std::vector<remote::TPacketColumn>& columns) override { next_.Columns(columns); }
    void Row(std::vector<rtl::Variant>& values) override {
        ++rows;
        next_.Row(values);
    }
    long long rows = 0;

private:
    remote::IRowReceiver& next_;
};

} // namespace

void SClientDataSet::DoGetRecords(remote::IRowReceiver& receiver) {
    vcl::TProgressTask progress("statement " + Name(), "rows", -1);
    TCountingReceiver counting(receiver);
    data::TClientDataSet::DoGetRecords(counting);
    // Reached only when the fetch returns; an exception skips it.
    progress.Finish(counting.rows);
}

void SClientDataSet::DescribeClass(classes::TClassBuilder<SClientDataSet>& b) {
    b.Strings("SQL.Strings", [](SClientDataSet& d) -> rtl::TStrings& { return d.SQL; })
        .Prop("Company", &SClientDataSet::Company)
        .Prop("SAuditFields", &SClientDataSet::SAuditFields);
}

MORVEX_REGISTER_CLASS(SClientDataSet, data::TClientDataSet, nullptr)

} // namespace maker
