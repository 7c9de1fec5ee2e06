#pragma once
// The XML data packet of a client dataset: its columns (METADATA/FIELDS,
// with the packet's type names i2, i4, i8, r8, dateTime, string, boolean,
// bin.hex) and every row it holds (ROWDATA/ROW, one attribute per non-null
// value), in UTF-8.
#include <string>

#include "platform/data/record_store.h"

namespace data {

std::string XmlDataPacket(const TRecordStore& rows);

// Writes the packet to a temporary file beside `fileName` and renames it
// over `fileName`, so a failure leaves no half-written file.  Raises
// EFCreateError naming the file.
void SaveXmlDataPacket(const TRecordStore& rows, const std::string& fileName);

} // namespace data
