/*
 * Lays out named byte streams as a compound document and hands it front to back to a sink.
 * WriteCompoundFile first plans everything in memory: directory entries, the name tree, the sector
 * numbers of each part and the two allocation tables. Only then does it write, and the parts must
 * go out in exactly the planned order, because the tables already hold their positions. Bad names,
 * duplicates and oversized input throw before the sink gets its first byte.
 */
#include "platform/xls/compound_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "platform/xls/utf16.h"

namespace xls {
namespace {

// These values at the top of the 32-bit range are markers, so no real sector number may reach
// them. FreeSector and NoStream share a value but belong to different tables: the first to the
// FATs, the second to directory links.
constexpr std::uint32_t FreeSector = 0xFFFFFFFF;
constexpr std::uint32_t EndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t FatSector = 0xFFFFFFFD;
constexpr std::uint32_t DifatSector = 0xFFFFFFFC;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;

constexpr std::size_t MiniSectorSize = 64;
// With 512-byte sectors this is 128 entries, which leaves 127 per DIFAT sector, and a directory
// sector holds 4 entries.
constexpr std::size_t EntriesPerSector = CompoundSectorSize / 4;  // sector numbers in a FAT sector
constexpr std::size_t HeaderDifatEntries = 109;
constexpr std::size_t DifatEntriesPerSector = EntriesPerSector - 1;  // the last one chains to the next
constexpr std::size_t DirectoryEntrySize = 128;
constexpr std::size_t EntriesPerDirectorySector = CompoundSectorSize / DirectoryEntrySize;

// Rounds up: 513 bytes need 2 sectors of 512, and 0 bytes need none, so empty parts drop out of
// the plan by themselves.
std::size_t CeilDiv(std::size_t value, std::size_t unit) { return (value + unit - 1) / unit; }

void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::u16string CheckedName(const std::string& name) {
    std::u16string wide = StrictUtf8ToUtf16(name);
    // The name field has 64 bytes: 31 code units of two bytes plus the two-byte terminator.
    if (wide.empty() || wide.size() > 31)
        throw std::invalid_argument("compound document stream name \"" + name + "\" must have 1 to 31 characters");
    for (char16_t c : wide)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!')
            throw std::invalid_argument("compound document stream name \"" + name +
                                        "\" may not contain / \\ : or !");
    return wide;
}

// The directory orders siblings by name length first, then by the upper-cased
// names compared code unit by code unit.
int CompareNames(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Names that differ only in case compare equal here, so the duplicate check rejects them as
    // well.
    return UpperCased(a).compare(UpperCased(b));
}

// The defaults describe an unused directory slot (type 0). Start is a FAT sector number for large
// streams and for the root, but a mini sector number for streams below the cutoff.
struct TDirectoryEntry {
    std::u16string Name;
    std::uint8_t Type = 0;  // 2 stream, 5 root storage
    std::uint32_t Left = NoStream, Right = NoStream, Child = NoStream;
    std::uint32_t Start = EndOfChain;
    std::uint32_t Size = 0;
};

// Links the streams (entries 1..n) into a balanced binary search tree and
// returns the entry number of its root.  Every node is black; readers do not
// depend on the colours.
std::uint32_t LinkTree(std::vector<TDirectoryEntry>& entries, const std::vector<std::uint32_t>& sorted,
                       std::size_t begin, std::size_t end) {
    if (begin >= end) return NoStream;
    // The range is half open. For five names the middle is index 2, with 0 and 1 to its left and 3
    // and 4 to its right, so the order of `sorted` becomes the search order of the tree.
    const std::size_t middle = begin + (end - begin) / 2;
    TDirectoryEntry& node = entries[sorted[middle]];
    node.Left = LinkTree(entries, sorted, begin, middle);
    node.Right = LinkTree(entries, sorted, middle + 1, end);
    return sorted[middle];
}

void EncodeDirectoryEntry(const TDirectoryEntry& entry, std::uint8_t* at) {
    // Clearing first supplies the name's terminator and zeros the fields that are not set below.
    std::memset(at, 0, DirectoryEntrySize);
    for (std::size_t i = 0; i < entry.Name.size(); ++i) PutU16(at + 2 * i, entry.Name[i]);
    // The length is in bytes and includes the terminator: "Workbook" with 8 characters gives 18.
    if (entry.Type != 0) PutU16(at + 64, static_cast<std::uint16_t>(2 * (entry.Name.size() + 1)));
    at[66] = entry.Type;
    at[67] = 1;  // black
    PutU32(at + 68, entry.Left);
    PutU32(at + 72, entry.Right);
    PutU32(at + 76, entry.Child);
    PutU32(at + 116, entry.Type != 0 ? entry.Start : 0);
    PutU32(at + 120, entry.Size);
}

// Writes bytes sector by sector, padding the last one with zeros.
class TSectorWriter {
public:
    // Keeps a reference only, so the sink must outlive the writer.
    explicit TSectorWriter(const TByteSink& sink) : Sink(sink) {}

    void Bytes(std::span<const std::uint8_t> data) {
        if (!data.empty()) Sink(data);
        Filled = (Filled + data.size()) % CompoundSectorSize;
    }
    void PadSector() {
        static const std::array<std::uint8_t, CompoundSectorSize> zeros{};
        // On a sector boundary nothing is written, so a part that fills its last sector exactly is
        // not followed by an empty one.
        if (Filled != 0) Sink(std::span(zeros.data(), CompoundSectorSize - Filled));
        Filled = 0;
    }
    // Callers pass whole sectors of entries, with unused ones set to FreeSector; zero padding
    // would read as links to sector 0.
    void SectorNumbers(const std::vector<std::uint32_t>& numbers) {
        std::vector<std::uint8_t> bytes(numbers.size() * 4);
        for (std::size_t i = 0; i < numbers.size(); ++i) PutU32(bytes.data() + 4 * i, numbers[i]);
        Bytes(bytes);
        PadSector();
    }

private:
    const TByteSink& Sink;
    std::size_t Filled = 0;
};

// Marks a chain of consecutive sectors first..first+count-1 in a FAT.
void Chain(std::vector<std::uint32_t>& fat, std::size_t first, std::size_t count) {
    // For first 5 and count 3, entry 5 holds 6, entry 6 holds 7 and entry 7 holds EndOfChain. A
    // count of zero changes nothing.
    for (std::size_t i = 0; i < count; ++i)
        fat[first + i] = i + 1 < count ? static_cast<std::uint32_t>(first + i + 1) : EndOfChain;
}

} // namespace

void WriteCompoundFile(const std::vector<TCompoundStream>& streams, const TByteSink& sink) {
    // Directory: the root, then one entry per stream in the given order.
    std::vector<TDirectoryEntry> entries(1 + streams.size());
    entries[0].Name = u"Root Entry";
    entries[0].Type = 5;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (streams[i].Data.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::invalid_argument("compound document stream \"" + streams[i].Name + "\" exceeds 4 GiB");
        // Stream i is directory entry i + 1 throughout this function, as entry 0 is the root.
        entries[i + 1].Name = CheckedName(streams[i].Name);
        entries[i + 1].Type = 2;
        entries[i + 1].Size = static_cast<std::uint32_t>(streams[i].Data.size());
    }
    std::vector<std::uint32_t> sorted(streams.size());
    std::iota(sorted.begin(), sorted.end(), 1u);
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        return CompareNames(entries[a].Name, entries[b].Name) < 0;
    });
    // Equal names are neighbours after sorting, so comparing adjacent pairs finds every duplicate.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (CompareNames(entries[sorted[i - 1]].Name, entries[sorted[i]].Name) == 0)
            throw std::invalid_argument("compound document stream name \"" + streams[sorted[i] - 1].Name +
                                        "\" is used twice");
    entries[0].Child = LinkTree(entries, sorted, 0, sorted.size());

    // Sector plan.  Regular streams first, then the mini stream's container,
    // the mini FAT, the directory, the FAT and the DIFAT.
    std::size_t next = 0;
    // Two counters run side by side: `next` numbers regular sectors, `miniSectors` the 64-byte
    // units inside the mini stream, each starting at 0.
    std::size_t miniSectors = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        TDirectoryEntry& entry = entries[i + 1];
        if (entry.Size == 0) continue;  // no sectors at all: starts at EndOfChain
        // A stream of exactly the cutoff size is a regular one; the same test must decide in the
        // FAT, mini FAT and writing loops below.
        if (entry.Size >= CompoundMiniStreamCutoff) {
            entry.Start = static_cast<std::uint32_t>(next);
            next += CeilDiv(entry.Size, CompoundSectorSize);
        } else {
            entry.Start = static_cast<std::uint32_t>(miniSectors);
            miniSectors += CeilDiv(entry.Size, MiniSectorSize);
        }
    }
    // Nine mini sectors make 576 bytes, for example, and so occupy two regular sectors.
    const std::size_t miniStreamSize = miniSectors * MiniSectorSize;
    const std::size_t miniStreamFirst = next;
    const std::size_t miniStreamSectors = CeilDiv(miniStreamSize, CompoundSectorSize);
    next += miniStreamSectors;
    const std::size_t miniFatFirst = next;
    const std::size_t miniFatSectors = CeilDiv(miniSectors, EntriesPerSector);
    next += miniFatSectors;
    const std::size_t directoryFirst = next;
    const std::size_t directorySectors = CeilDiv(entries.size(), EntriesPerDirectorySector);
    next += directorySectors;

    // The FAT covers every sector including its own and the DIFAT's, so its
    // size is found by iterating to the fixed point (it only grows).
    std::size_t fatSectors = 0, difatSectors = 0;
    // With 128 sectors planned, the first pass asks for 1 FAT sector, the second sees 129 and asks
    // for 2, and the third sees 130, still needs 2 and stops.
    for (;;) {
        const std::size_t total = next + fatSectors + difatSectors;
        const std::size_t needFat = CeilDiv(total, EntriesPerSector);
        const std::size_t needDifat =
            needFat > HeaderDifatEntries ? CeilDiv(needFat - HeaderDifatEntries, DifatEntriesPerSector) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const std::size_t fatFirst = next;
    const std::size_t difatFirst = fatFirst + fatSectors;
    const std::size_t totalSectors = difatFirst + difatSectors;
    // Keeps all sector numbers below the markers. It also covers the narrowing casts of start
    // sectors above, whose results are discarded when this throws.
    if (totalSectors >= DifatSector) throw std::invalid_argument("compound document too large");

    // The root entry locates the mini stream. Without small streams it keeps EndOfChain and size
    // 0.
    if (miniStreamSize > 0) {
        entries[0].Start = static_cast<std::uint32_t>(miniStreamFirst);
        entries[0].Size = static_cast<std::uint32_t>(miniStreamSize);
    }

    std::vector<std::uint32_t> fat(fatSectors * EntriesPerSector, FreeSector);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (entries[i + 1].Size >= CompoundMiniStreamCutoff)
            Chain(fat, entries[i + 1].Start, CeilDiv(entries[i + 1].Size, CompoundSectorSize));
    Chain(fat, miniStreamFirst, miniStreamSectors);
    Chain(fat, miniFatFirst, miniFatSectors);
    Chain(fat, directoryFirst, directorySectors);
    // The sectors of the FAT and DIFAT carry markers instead of links; they are found through the
    // header and the DIFAT.
    std::fill_n(fat.begin() + fatFirst, fatSectors, FatSector);
    std::fill_n(fat.begin() + difatFirst, difatSectors, DifatSector);

    std::vector<std::uint32_t> miniFat(miniFatSectors * EntriesPerSector, FreeSector);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const TDirectoryEntry& entry = entries[i + 1];
        if (entry.Size > 0 && entry.Size < CompoundMiniStreamCutoff)
            Chain(miniFat, entry.Start, CeilDiv(entry.Size, MiniSectorSize));
    }

    // Header.
    std::array<std::uint8_t, CompoundSectorSize> header{};
    static constexpr std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, sizeof signature);
    PutU16(&header[24], 0x003E);  // minor version
    PutU16(&header[26], 0x0003);  // major version 3: 512-byte sectors
    PutU16(&header[28], 0xFFFE);  // little-endian
    PutU16(&header[30], 9);       // sector size 2^9
    PutU16(&header[32], 6);       // mini sector size 2^6
    PutU32(&header[44], static_cast<std::uint32_t>(fatSectors));
    PutU32(&header[48], static_cast<std::uint32_t>(directoryFirst));
    PutU32(&header[56], static_cast<std::uint32_t>(CompoundMiniStreamCutoff));
    PutU32(&header[60], miniFatSectors ? static_cast<std::uint32_t>(miniFatFirst) : EndOfChain);
    PutU32(&header[64], static_cast<std::uint32_t>(miniFatSectors));
    PutU32(&header[68], difatSectors ? static_cast<std::uint32_t>(difatFirst) : EndOfChain);
    PutU32(&header[72], static_cast<std::uint32_t>(difatSectors));
    // The 109 entries run from byte 76 to the end of the 512-byte header; the numbers of further
    // FAT sectors go to the DIFAT.
    for (std::size_t i = 0; i < HeaderDifatEntries; ++i)
        PutU32(&header[76 + 4 * i], i < fatSectors ? static_cast<std::uint32_t>(fatFirst + i) : FreeSector);

    TSectorWriter out(sink);
    // The header is not counted as a sector, so sector n starts at byte (n + 1) * 512.
    out.Bytes(header);
    for (std::size_t i = 0; i < streams.size(); ++i)
        if (entries[i + 1].Size >= CompoundMiniStreamCutoff) {
            out.Bytes(streams[i].Data);
            out.PadSector();
        }
    static const std::array<std::uint8_t, MiniSectorSize> zeros{};
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const std::size_t size = entries[i + 1].Size;
        if (size == 0 || size >= CompoundMiniStreamCutoff) continue;
        out.Bytes(streams[i].Data);
        // Each small stream is filled up to a mini sector so that the next begins where the plan
        // put it: 100 bytes are followed by 28 zeros.
        if (size % MiniSectorSize) out.Bytes(std::span(zeros.data(), MiniSectorSize - size % MiniSectorSize));
    }
    // Completes the last regular sector of the mini stream's container.
    out.PadSector();
    if (miniFatSectors) out.SectorNumbers(miniFat);

    std::vector<std::uint8_t> directory(directorySectors * CompoundSectorSize);
    // Slots past the last entry are encoded as unused ones, since their links must be NoStream and
    // not zero.
    for (std::size_t i = 0; i < directorySectors * EntriesPerDirectorySector; ++i)
        EncodeDirectoryEntry(i < entries.size() ? entries[i] : TDirectoryEntry{},
                             &directory[i * DirectoryEntrySize]);
    out.Bytes(directory);

    out.SectorNumbers(fat);

    for (std::size_t d = 0; d < difatSectors; ++d) {
        std::vector<std::uint32_t> sector(EntriesPerSector, FreeSector);
        for (std::size_t k = 0; k < DifatEntriesPerSector; ++k) {
            // The first DIFAT sector continues at FAT sector index 109, the second at 236.
            const std::size_t fatIndex = HeaderDifatEntries + d * DifatEntriesPerSector + k;
            if (fatIndex < fatSectors) sector[k] = static_cast<std::uint32_t>(fatFirst + fatIndex);
        }
        sector[DifatEntriesPerSector] =
            d + 1 < difatSectors ? static_cast<std::uint32_t>(difatFirst + d + 1) : EndOfChain;
        out.SectorNumbers(sector);
    }
}

} // namespace xls
