// The compound document writer, read back with xlrd's own compound document
// reader, which checks every sector chain for overlaps and truncation.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xls/compound_file.h"
#include "scratch_folder.h"
#include "xls_reader.h"

using namespace xls;

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Compound(const std::vector<TCompoundStream>& streams) {
    std::vector<std::uint8_t> file;
    WriteCompoundFile(streams,
                      [&file](std::span<const std::uint8_t> b) { file.insert(file.end(), b.begin(), b.end()); });
    return file;
}

std::uint32_t HeaderField(const std::vector<std::uint8_t>& file, std::size_t offset) {
    return file[offset] | file[offset + 1] << 8 | file[offset + 2] << 16 | std::uint32_t{file[offset + 3]} << 24;
}

// Writes the streams into one compound document, checks it is whole sectors,
// and reads every stream back.  Returns the document.
std::vector<std::uint8_t> RoundTrip(const TScratchFolder& folder,
                                    const std::vector<std::pair<std::string, std::size_t>>& sizes) {
    std::vector<std::vector<std::uint8_t>> contents;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        contents.push_back(RandomBytes(sizes[i].second, static_cast<unsigned>(i + 1)));
    std::vector<TCompoundStream> streams;
    std::map<std::string, std::string> expected;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        streams.push_back({sizes[i].first, contents[i]});
        const std::string file = folder.File("expected-" + std::to_string(i));
        WriteFile(file, contents[i]);
        expected[sizes[i].first] = file;
    }
    const std::vector<std::uint8_t> document = Compound(streams);
    EXPECT_EQ(document.size() % CompoundSectorSize, 0u);
    const std::string path = folder.File("doc.cfb");
    WriteFile(path, document);
    const TStreamCheck check = CheckCompoundStreams(path, expected);
    EXPECT_EQ(check.Log, "");
    for (const auto& [name, size] : sizes) {
        EXPECT_TRUE(check.Equal.at(name)) << name;
        EXPECT_EQ(check.Size.at(name), static_cast<long long>(size)) << name;
    }
    return document;
}

TEST(CompoundFile, StreamsOfEverySizeAroundTheSectorAndMiniStreamLimits) {
    // Under 4096 bytes a stream lives in the mini stream, from there on in
    // regular sectors; sizes on and beside the 64- and 512-byte boundaries.
    TScratchFolder folder;
    RoundTrip(folder,
              {{"Empty", 0},
               {"One", 1},
               {"Mini63", 63},
               {"Mini64", 64},
               {"Mini65", 65},
               {"Small", 1000},
               {"Mini4095", 4095},
               {"Regular4096", 4096},
               {"Regular4097", 4097},
               {"Sector", 5120},
               {"Workbook", 70000}});
}

TEST(CompoundFile, ManyStreamsAreAllFoundByName) {
    // The directory is a search tree over the names; xlrd walks it.
    TScratchFolder folder;
    std::vector<std::pair<std::string, std::size_t>> sizes;
    for (int i = 0; i < 23; ++i)
        sizes.push_back({"Stream " + std::string(static_cast<std::size_t>(i % 5 + 1), 'x') + std::to_string(i),
                         static_cast<std::size_t>(100 * i)});
    sizes.push_back({"\xC3\x91o\xC3\xB1o", 10});  // "Ñoño"
    RoundTrip(folder, sizes);
}

TEST(CompoundFile, StreamBeyondTheHeaderFatListNeedsDifatSectors) {
    // The header lists 109 FAT sectors, enough for about 7 MB; 20 MB need
    // about 320 FAT sectors and so two chained DIFAT sectors.
    TScratchFolder folder;
    const std::vector<std::uint8_t> document = RoundTrip(folder, {{"Workbook", 20u << 20}, {"Small", 300}});
    EXPECT_GT(HeaderField(document, 44), 109u);  // FAT sectors
    EXPECT_EQ(HeaderField(document, 72), 2u);    // DIFAT sectors
}

TEST(CompoundFile, RefusesBadStreamNames) {
    const std::vector<std::uint8_t> data(10);
    for (const std::string& name : {std::string(), std::string(32, 'a'), std::string("a/b"), std::string("a\\b"),
                                    std::string("a:b"), std::string("a!b"), std::string("bad\xFF")}) {
        EXPECT_THROW(Compound({{name, data}}), std::invalid_argument) << name;
    }
    EXPECT_THROW(Compound({{"Workbook", data}, {"WORKBOOK", data}}), std::invalid_argument);
    EXPECT_NO_THROW(Compound({{std::string(31, 'a'), data}}));
}

} // namespace
