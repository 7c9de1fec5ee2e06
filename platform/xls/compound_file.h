#pragma once
// Writes a compound document (the OLE2 container that .xls files use),
// version 3 with 512-byte sectors, holding a flat set of named streams under
// the root storage.
//
// Layout: the header (with the first 109 FAT sector numbers), then the data
// of every stream of 4096 bytes or more in consecutive sectors, then the mini
// stream holding the shorter streams in 64-byte mini sectors, the mini FAT,
// the directory, the FAT and, for files of more than about 7 MB, the DIFAT
// sectors that list the FAT sectors beyond the first 109.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace xls {

struct TCompoundStream {
    std::string Name;                    // UTF-8, 1 to 31 characters, none of / \ : !
    std::span<const std::uint8_t> Data;  // at most 4 GiB - 1 byte
};

// Receives the bytes of the document in order.
using TByteSink = std::function<void(std::span<const std::uint8_t>)>;

// Sector size and the size under which a stream goes into the mini stream.
constexpr std::size_t CompoundSectorSize = 512;
constexpr std::size_t CompoundMiniStreamCutoff = 4096;

// Writes the document to the sink.  Throws std::invalid_argument for a bad or
// repeated stream name (names compare without regard to case) or an
// oversized stream; whatever the sink throws passes through.
void WriteCompoundFile(const std::vector<TCompoundStream>& streams, const TByteSink& sink);

} // namespace xls
