#pragma once
// SClientDataSet: the suite's remote client dataset.  Its statement lives
// in its SQL lines, which it mirrors into the command text it sends to the
// provider (and back, when the command text is assigned).
#include "platform/data/client_dataset.h"
#include "platform/rtl/stringlist.h"

namespace maker {

class SClientDataSet : public data::TClientDataSet {
public:
    explicit SClientDataSet(classes::TComponent* owner);
    static void DescribeClass(classes::TClassBuilder<SClientDataSet>& b);

    rtl::TStringList SQL;
    int Company = 0;
    bool SAuditFields = false;

    void SetCommandText(std::string text) override;

protected:
    // The provider's answer, with the statement's progress told to the
    // user-interface driver (its start, then its rows once they came).
    void DoGetRecords(remote::IRowReceiver& receiver) override;

private:
    bool mirroring_ = false;
};

} // namespace maker
