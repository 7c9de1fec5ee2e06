/*
 * Answers row requests and late-bound calls through one dispatch connection that opens on first
 * use. AppServer, GetRecords and GetRecordsInto go through SetConnected(true) before they touch
 * the server object, so callers need not connect first. The computer and server settings are read
 * at opening and have to be in place by then.
 */
#include "platform/maker/connection.h"

namespace maker {

SDCOMConnection::SDCOMConnection(classes::TComponent* owner) : data::TCustomRemoteServer(owner) {}
SDCOMConnection::~SDCOMConnection() = default;

void SDCOMConnection::SetConnected(bool connected) {
    if (!connected) {
        connection_.Close();
        return;
    }
    // An open connection keeps the settings it was opened with; changed ones count only after
    // SetConnected(false) and a new opening.
    if (connection_.Connected()) return;
    connection_.SetComputerName(ComputerName);
    // The assembly identity, when given, names the server side; else the
    // DCOM class and program identity.
    connection_.SetServerGUID(!ownGuid_.empty() ? ownGuid_ : ServerGUID);
    // Name and GUID fall back separately: with ownGuid_ given and ownName_ empty, the connection
    // gets ownGuid_ and ServerName.
    connection_.SetServerName(!ownName_.empty() ? ownName_ : ServerName);
    connection_.Open();
}

TAppServerDispatch SDCOMConnection::AppServer() {
    SetConnected(true);
    return TAppServerDispatch(connection_.AppServer());
}

remote::TDataPacket SDCOMConnection::GetRecords(const std::string& provider, const std::string& commandText,
                                                const std::vector<remote::TPacketParam>& params) {
    SetConnected(true);
    return connection_.AppServer().GetRecords(provider, commandText, params);
}

void SDCOMConnection::GetRecordsInto(const std::string& provider, const std::string& commandText,
                                     const std::vector<remote::TPacketParam>& params,
                                     remote::IRowReceiver& receiver) {
    SetConnected(true);
    connection_.AppServer().GetRecordsInto(provider, commandText, params, receiver);
}

void SDCOMConnection::DescribeClass(classes::TClassBuilder<SDCOMConnection>& b) {
    b.Prop("ComputerName", &SDCOMConnection::ComputerName)
        .Prop("ServerGUID", &SDCOMConnection::ServerGUID)
        .Prop("ServerName", &SDCOMConnection::ServerName);
}

MORVEX_REGISTER_CLASS(SDCOMConnection, data::TCustomRemoteServer, nullptr)

} // namespace maker
