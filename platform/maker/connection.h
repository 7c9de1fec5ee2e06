#pragma once
// SDCOMConnection: the connection component of the suite's forms.  It
// reaches the application server through the platform's dispatch connection
// and serves the providers of the remote datasets that name it.
#include <string>
#include <vector>

#include "platform/data/remote_server.h"
#include "platform/remote/dispatch_connection.h"
#include "platform/rtl/variant.h"

namespace maker {

// The application server's dispatch interface as the forms call it: by
// method name, positional arguments passed by reference.
class TAppServerDispatch {
public:
    explicit TAppServerDispatch(remote::IAppServer& server) : server_(server) {}
    rtl::Variant Invoke(const std::string& method, std::initializer_list<rtl::Variant*> args) {
        return server_.Invoke(method, std::vector<rtl::Variant*>(args));
    }

private:
    remote::IAppServer& server_;
};

class SDCOMConnection : public data::TCustomRemoteServer {
public:
    explicit SDCOMConnection(classes::TComponent* owner);
    ~SDCOMConnection() override;
    static void DescribeClass(classes::TClassBuilder<SDCOMConnection>& b);

    // The inherited DCOM settings.
    std::string ComputerName;
    std::string ServerGUID;
    std::string ServerName;
    // The component's own identity of the server-side assembly.
    void SetServerGUID(std::string guid) { ownGuid_ = std::move(guid); }
    void SetServerName(std::string name) { ownName_ = std::move(name); }
    std::string PublicKeyToken;

    bool Connected() const { return connection_.Connected(); }
    // Connecting uses the settings in force: the DCOM identity, or the
    // assembly identity when the component's own settings are given.
    void SetConnected(bool connected);
    // The server object for late-bound calls; connects when needed.
    TAppServerDispatch AppServer();

    remote::TDataPacket GetRecords(const std::string& provider, const std::string& commandText,
                                   const std::vector<remote::TPacketParam>& params) override;
    void GetRecordsInto(const std::string& provider, const std::string& commandText,
                        const std::vector<remote::TPacketParam>& params, remote::IRowReceiver& receiver) override;

private:
    remote::TDispatchConnection connection_;
    std::string ownGuid_, ownName_;
};

} // namespace maker
