#pragma once
// What a client sees of an application server: late-bound calls by name and
// named providers.  The dispatch connection reaches a server through its
// registration (see registration.h); the server itself lives behind this
// interface, in process or elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace remote {

// Column types of a data packet.
enum class TPacketType { SmallInt, Integer, LargeInt, Float, DateTime, String, FixedString, Blob, Boolean };

struct TPacketColumn {
    std::string Name;
    TPacketType Type = TPacketType::String;
    int Size = 0;          // characters of a string column
    bool Required = false;
};

// The rows a provider returns: values in column order; Null for a SQL NULL;
// dates as Variant::FromDate, blobs as Variant::FromBytes.
struct TDataPacket {
    std::vector<TPacketColumn> Columns;
    std::vector<std::vector<rtl::Variant>> Rows;
};

struct TPacketParam {
    std::string Name;      // without the colon
    rtl::Variant Value;    // typed: SmallInt, Integer, Double, Date, String, Null
};

// Receives a provider's answer row by row (IAppServer::GetRecordsInto), so
// that a large answer is never held twice on its way into a dataset.
class IRowReceiver {
public:
    virtual ~IRowReceiver();
    // The columns, once, before the first row; their types and sizes are
    // final.
    virtual void Columns(const std::vector<TPacketColumn>& columns) = 0;
    // One row, values in column order; the receiver may move them away.
    virtual void Row(std::vector<rtl::Variant>& values) = 0;
};

// Hands a whole packet to a receiver, row by row, freeing each row.
void DeliverPacket(TDataPacket&& packet, IRowReceiver& receiver);
// Hands a copy of a packet that stays as it is (a kept answer), one row at
// a time through one buffer.
void DeliverPacket(const TDataPacket& packet, IRowReceiver& receiver);

class IAppServer {
public:
    virtual ~IAppServer();
    // A late-bound method call: positional arguments, each by reference,
    // so the server may write into them.  An unknown method raises
    // EOleError "Unknown name: X"; failures of the call raise EOleError with
    // the server's message.
    virtual rtl::Variant Invoke(const std::string& method, const std::vector<rtl::Variant*>& args) = 0;
    // Runs the named provider with the statement text the client sends
    // (empty: the provider's own) and its parameters.  Refusals and database
    // failures raise EDatabaseError with a clear message.
    virtual TDataPacket GetRecords(const std::string& provider, const std::string& commandText,
                                   const std::vector<TPacketParam>& params) = 0;
    // The same answer, handed to the receiver as it is read.  By default
    // the packet of GetRecords, delivered row by row.
    virtual void GetRecordsInto(const std::string& provider, const std::string& commandText,
                                const std::vector<TPacketParam>& params, IRowReceiver& receiver);
};

// The entry point that an in-process server library exports:
//   extern "C" remote::IAppServer* MorvexCreateAppServer(const char* storePath);
// It returns a new server (the caller deletes it) or raises rtl::Exception.
using TCreateAppServerFn = IAppServer* (*)(const char* storePath);
constexpr const char* kCreateAppServerSymbol = "MorvexCreateAppServer";

} // namespace remote
