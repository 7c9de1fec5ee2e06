/*
 * Hands the rows of a data packet to a receiver one at a time, after the columns. A packet that
 * may be consumed gives up its rows on the way, while a const one is copied row by row and stays
 * intact.
 */
#include "platform/remote/appserver_api.h"

namespace remote {

IRowReceiver::~IRowReceiver() = default;
IAppServer::~IAppServer() = default;

void DeliverPacket(TDataPacket&& packet, IRowReceiver& receiver) {
    receiver.Columns(packet.Columns);
    for (std::vector<rtl::Variant>& row : packet.Rows) {
        receiver.Row(row);
        // Swapping with an empty vector frees the row's storage at once, which clear() would not.
        std::vector<rtl::Variant>().swap(row);
    }
}

void DeliverPacket(const TDataPacket& packet, IRowReceiver& receiver) {
    receiver.Columns(packet.Columns);
    std::vector<rtl::Variant> row;
    for (const std::vector<rtl::Variant>& kept : packet.Rows) {
        row.assign(kept.begin(), kept.end());
        receiver.Row(row);
    }
}

void IAppServer::GetRecordsInto(const std::string& provider, const std::string& commandText,
                                const std::vector<TPacketParam>& params, IRowReceiver& receiver) {
    DeliverPacket(GetRecords(provider, commandText, params), receiver);
}

} // namespace remote
