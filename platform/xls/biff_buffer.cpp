/*
 * Appends little-endian values to one growing byte vector and frames them as records. Begin writes
 * a header with a length of zero, the value methods append data behind it, and End measures what
 * was added and fills the length in. The size limit is checked only in End, so a record that grew
 * too long throws there and not at the append.
 */
#include "platform/xls/biff_buffer.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "platform/xls/utf16.h"

namespace xls {

void TBiffBuffer::Begin(std::uint16_t type) {
    if (Open) throw std::logic_error("BIFF record started inside another record");
    RecordStart = Data.size();
    U16(type);
    U16(0);
    Open = true;
}

void TBiffBuffer::End() {
    if (!Open) throw std::logic_error("BIFF record ended without being started");
    const std::size_t size = RecordSize();
    if (size > MaxRecordData)
        throw std::logic_error("BIFF record of " + std::to_string(size) + " bytes is too long");
    // The length sits two bytes into the header, low byte first: 300 bytes of data (0x012C) are
    // stored as 0x2C, 0x01.
    Data[RecordStart + 2] = static_cast<std::uint8_t>(size);
    Data[RecordStart + 3] = static_cast<std::uint8_t>(size >> 8);
    Open = false;
}

void TBiffBuffer::U16(std::uint16_t value) {
    Data.push_back(static_cast<std::uint8_t>(value));
    Data.push_back(static_cast<std::uint8_t>(value >> 8));
}

void TBiffBuffer::U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) Data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void TBiffBuffer::F64(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) Data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void TBiffBuffer::Characters(std::u16string_view text, bool latin1) {
    if (latin1) {
        for (char16_t c : text) Data.push_back(static_cast<std::uint8_t>(c));
    } else {
        for (char16_t c : text) U16(c);
    }
}

// The count is in UTF-16 code units, so a surrogate pair counts as two.
void TBiffBuffer::ShortString(std::u16string_view text) {
    if (text.size() > 255) throw std::logic_error("BIFF short string longer than 255 characters");
    const bool latin1 = FitsLatin1(text);
    U8(static_cast<std::uint8_t>(text.size()));
    U8(latin1 ? 0x00 : 0x01);
    Characters(text, latin1);
}

void TBiffBuffer::LongString(std::u16string_view text) {
    if (text.size() > 0xFFFF) throw std::logic_error("BIFF string longer than 65535 characters");
    const bool latin1 = FitsLatin1(text);
    U16(static_cast<std::uint16_t>(text.size()));
    U8(latin1 ? 0x00 : 0x01);
    Characters(text, latin1);
}

// Overwrites bytes already written and never grows the stream; at() throws std::out_of_range past
// the end.
void TBiffBuffer::PatchU32(std::size_t position, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) Data.at(position + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace xls
