#pragma once
// A growing BIFF8 byte stream: records of a 16-bit type and a 16-bit length
// followed by at most 8224 bytes of little-endian data.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace xls {

class TBiffBuffer {
public:
    static constexpr std::size_t MaxRecordData = 8224;

    // Starts a record; End() writes its length.  One record at a time.
    void Begin(std::uint16_t type);
    void End();

    void U8(std::uint8_t value) { Data.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void F64(double value);
    void Zeros(std::size_t count) { Data.insert(Data.end(), count, 0); }

    // The characters of a string, one byte each when `latin1` (every code
    // unit at most U+00FF), else two.
    void Characters(std::u16string_view text, bool latin1);
    // A string with an 8-bit (ShortXLUnicodeString) or 16-bit
    // (XLUnicodeString) character count, its option byte and its characters.
    void ShortString(std::u16string_view text);
    void LongString(std::u16string_view text);

    // Bytes of data in the open record, and room left in it.
    std::size_t RecordSize() const { return Data.size() - RecordStart - 4; }
    std::size_t RoomLeft() const { return MaxRecordData - RecordSize(); }
    // Position in the stream of the next byte, and of the open record's header.
    std::size_t Position() const { return Data.size(); }
    std::size_t OpenRecordPosition() const { return RecordStart; }

    void PatchU32(std::size_t position, std::uint32_t value);
    void Reserve(std::size_t bytes) { Data.reserve(bytes); }
    std::vector<std::uint8_t> Take() { return std::move(Data); }

private:
    std::vector<std::uint8_t> Data;
    std::size_t RecordStart = 0;
    bool Open = false;
};

} // namespace xls
