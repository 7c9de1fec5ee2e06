#pragma once
// Small fixtures for the data-access tests: data packets written as tables,
// a provider stand-in that records what a client dataset sends, and a
// client dataset opened on a packet.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/db.h"

namespace datatest {

using remote::TPacketType;
using rtl::Variant;

inline remote::TDataPacket Packet(std::vector<remote::TPacketColumn> columns, std::vector<std::vector<Variant>> rows) {
    remote::TDataPacket p;
    p.Columns = std::move(columns);
    p.Rows = std::move(rows);
    return p;
}

// Groups by type, employee and cost centre, as the grouped statement gives them.
inline remote::TDataPacket GroupedRows() {
    using T = TPacketType;
    auto row = [](double empl, int gruc, int tgru, const char* conc, Variant valor, int ccos) {
        return std::vector<Variant>{Variant(empl), Variant(std::int16_t(gruc)), Variant(std::int16_t(tgru)),
                                    Variant(conc), valor, Variant(std::int16_t(ccos))};
    };
    return Packet({{"COD_EMPL", T::Float}, {"COD_GRUC", T::SmallInt}, {"COD_TGRU", T::SmallInt},
                   {"TIP_CONC", T::String, 1}, {"TOT_VALO", T::Float}, {"COD_CCOS", T::SmallInt}},
                  {row(1001, 3, 1, "I", Variant(150.5), 10), row(1002, 7, 1, "E", Variant(20.0), 10),
                   row(1002, 12, 2, "I", Variant(99.0), 20), row(1003, 3, 3, "I", Variant(-5.25), 20),
                   row(1004, 9, 3, "E", Variant::Null(), 30)});
}

// A provider stand-in: answers every request with its packet and keeps
// what it was sent.
class TFakeServer : public data::TCustomRemoteServer {
public:
    using data::TCustomRemoteServer::TCustomRemoteServer;
    remote::TDataPacket answer;
    std::string provider, command;
    std::vector<remote::TPacketParam> params;
    int calls = 0;
    remote::TDataPacket GetRecords(const std::string& p, const std::string& c,
                                   const std::vector<remote::TPacketParam>& ps) override {
        ++calls;
        provider = p;
        command = c;
        params = ps;
        return answer;
    }
    static void DescribeClass(classes::TClassBuilder<TFakeServer>&) {}
};

// A client dataset named "Qry" opened on a packet, owned by the fixture.
struct TOpenDataSet {
    explicit TOpenDataSet(remote::TDataPacket packet, const std::string& name = "Qry") {
        ds = new data::TClientDataSet(&owner);
        ds->SetName(name);
        ds->SetDataPacket(std::move(packet));
    }
    classes::TComponent owner{nullptr};
    data::TClientDataSet* ds = nullptr;
};

// The values of one field over the visible rows, from the first.
inline std::vector<std::string> Column(data::TDataSet& ds, const std::string& field) {
    std::vector<std::string> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field)->AsString());
    return out;
}

} // namespace datatest
