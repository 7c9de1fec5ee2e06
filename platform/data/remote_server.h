#pragma once
// What a client dataset asks of the connection named by its RemoteServer
// property: the rows of a provider for a statement and its parameters.  The
// suite maker's connection component (maker::SDCOMConnection) derives from
// this class and answers through the dispatch connection it holds
// (remote::TDispatchConnection, which is no component).
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/remote/appserver_api.h"

namespace data {

class TCustomRemoteServer : public classes::TComponent {
public:
    using classes::TComponent::TComponent;
    // Runs the provider; failures raise (EDatabaseError for refusals and
    // database errors).
    virtual remote::TDataPacket GetRecords(const std::string& provider, const std::string& commandText,
                                           const std::vector<remote::TPacketParam>& params) = 0;
    // The same rows, handed to the receiver as they come (by default those
    // of GetRecords, row by row).
    virtual void GetRecordsInto(const std::string& provider, const std::string& commandText,
                                const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver) {
        remote::DeliverPacket(GetRecords(provider, commandText, params), receiver);
    }
    static void DescribeClass(classes::TClassBuilder<TCustomRemoteServer>&) {}
};

} // namespace data
