// The XML data packet a client dataset saves, read back by Python's XML
// parser.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    pclose(p);
    return out;
}

const char kReader[] = R"(import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(' '.join(f.get('attrname') + ':' + f.get('fieldtype') + ':' + (f.get('WIDTH') or '') for f in root.iter('FIELD')))
for r in root.iter('ROW'):
    print('|'.join(k + '=' + v for k, v in r.attrib.items()))
)";

} // namespace

TEST(XmlDataPacket, HoldsColumnsAndRowsThatAnXmlReaderReads) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvex_data_packet_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "grid.xml";
    const std::filesystem::path script = dir / "read.py";
    std::ofstream(script) << kReader;

    using T = TPacketType;
    const rtl::TDateTime when = rtl::EncodeDate(2024, 1, 31) + rtl::EncodeTime(10, 30, 0, 0);
    TOpenDataSet f(Packet({{"COD", T::SmallInt}, {"NOMBRE", T::String, 20}, {"FECHA", T::DateTime},
                           {"VALOR", T::Float}},
                          {{Variant(1), Variant("Nómina & \"extra\" <1>"), Variant::FromDate(when), Variant(2.5)},
                           {Variant(2), Variant::Null(), Variant::Null(), Variant(-1e6)}}));
    f.ds->SaveToFile(file.string());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const std::string read = RunCommand("/usr/bin/python3 " + script.string() + " " + file.string());
    EXPECT_EQ(read,
              "COD:i2: NOMBRE:string:20 FECHA:dateTime: VALOR:r8:\n"
              "COD=1|NOMBRE=Nómina & \"extra\" <1>|FECHA=20240131T10:30:00000|VALOR=2.5\n"
              "COD=2|VALOR=-1000000\n");

    // An unwritable place raises and leaves nothing behind.
    const std::string bad = (dir / "no_such_folder" / "x.xml").string();
    EXPECT_THROW(f.ds->SaveToFile(bad), rtl::EFCreateError);
    EXPECT_FALSE(std::filesystem::exists(bad));
    std::filesystem::remove_all(dir);
}
