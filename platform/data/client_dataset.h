#pragma once
// TClientDataSet: a dataset that holds its rows (in memory, or, for a large
// answer, in a temporary file: record_store.h).  It gets them on open
// from a provider (ProviderName on its RemoteServer, sent CommandText and
// Params), from a data packet handed to it (SetDataPacket), or it starts as
// an empty local table (CreateDataSet, from FieldDefs or else from its
// persistent fields) that receives appended rows.  A descendant that reaches
// its server another way overrides DoGetRecords and only supplies the
// packet.
//
// Assigning a statement at run time (SetCommandText) re-creates Params from
// its ":NAME" markers; parameters of the same names keep their type and
// value, the others go.  While a resource is read the statement is taken as
// it is and the resource's parameters stay.
#include <string>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/data/dataset.h"
#include "platform/data/params.h"
#include "platform/data/remote_server.h"
#include "platform/remote/appserver_api.h"

namespace data {

class TClientDataSet : public TDataSet {
public:
    explicit TClientDataSet(classes::TComponent* owner);
    ~TClientDataSet() override;

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    const std::string& CommandText() const { return commandText_; }
    virtual void SetCommandText(std::string text);
    const std::string& ProviderName() const { return providerName_; }
    void SetProviderName(std::string name) { providerName_ = std::move(name); }
    TCustomRemoteServer* RemoteServer() const { return remoteServer_.get(); }
    void SetRemoteServer(TCustomRemoteServer* server) { remoteServer_ = server; }
    // Whether assigning a statement re-creates the parameters.
    bool ParamCheck = true;

    // Opens an empty local table with the columns of FieldDefs (or of the
    // persistent data fields when FieldDefs is empty).  The dataset must be
    // closed.
    void CreateDataSet();
    // Opens (or reopens) on the rows of the packet.
    void SetDataPacket(remote::TDataPacket packet);
    // Writes every row held, as an XML data packet (datapacket_xml.h).
    void SaveToFile(const std::string& fileName) const;
    // The parameters as the provider receives them.
    std::vector<remote::TPacketParam> PacketParams() const;

    void Loaded() override;
    static void DescribeClass(classes::TClassBuilder<TClientDataSet>& b);

protected:
    // The rows for an open: the provider's answer, handed to the receiver
    // as it comes.  Raises EDatabaseError "Missing data provider or data
    // packet" without a provider and when no remote server is set.
    virtual void DoGetRecords(remote::IRowReceiver& receiver);
    void OpenCursor(TRecordStore& store) override;

private:
    enum class TSource { Provider, Local, Packet };
    class TFiller;

    TParams params_{this};
    std::string commandText_;
    std::string providerName_;
    classes::TRef<TCustomRemoteServer> remoteServer_;
    TSource nextSource_ = TSource::Provider;
    remote::TDataPacket pendingPacket_;
};

// The column type of a packet column, and back.
TFieldType FieldTypeOfPacket(remote::TPacketType type);
remote::TPacketType PacketTypeOfField(TFieldType type);

} // namespace data
