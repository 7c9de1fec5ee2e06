/*
 * Turns a record store into the text of an XML data packet and puts that text on disk.
 * XmlDataPacket lists the columns first and then one ROW element per stored row; TypeAttributes
 * names a column's type, ValueText writes a value in the form that type calls for, and Escape
 * guards the text that goes between quotes. SaveXmlDataPacket has the whole text in memory before
 * it opens a file, then goes through a temporary file and a rename.
 */
#include "platform/data/datapacket_xml.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace data {

namespace {

// Line breaks and tabs become character references because an XML parser turns literal ones inside
// an attribute into spaces. Bytes not listed here pass through as they are, so UTF-8 sequences
// stay whole.
std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

// The packet's type attributes of a column.
std::string TypeAttributes(const TFieldDef& def) {
    // Must agree with the formats in ValueText. ftUnknown drops out of the switch to the plain
    // string type at the end.
    switch (def.DataType) {
    case TFieldType::ftSmallint: return "fieldtype=\"i2\"";
    case TFieldType::ftInteger: case TFieldType::ftWord: return "fieldtype=\"i4\"";
    case TFieldType::ftLargeint: return "fieldtype=\"i8\"";
    case TFieldType::ftFloat: return "fieldtype=\"r8\"";
    case TFieldType::ftCurrency: return "fieldtype=\"r8\" SUBTYPE=\"Money\"";
    case TFieldType::ftDate: return "fieldtype=\"date\"";
    case TFieldType::ftTime: return "fieldtype=\"time\"";
    case TFieldType::ftDateTime: return "fieldtype=\"dateTime\"";
    case TFieldType::ftBoolean: return "fieldtype=\"boolean\"";
    case TFieldType::ftBlob: return "fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"";
    case TFieldType::ftMemo: return "fieldtype=\"bin.hex\" SUBTYPE=\"Text\"";
    case TFieldType::ftWideString: return "fieldtype=\"string.uni\" WIDTH=\"" + std::to_string(def.Size) + "\"";
    case TFieldType::ftFixedChar:
        return "fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"" + std::to_string(def.Size) + "\"";
    case TFieldType::ftString: return "fieldtype=\"string\" WIDTH=\"" + std::to_string(def.Size) + "\"";
    case TFieldType::ftUnknown: break;
    }
    return "fieldtype=\"string\"";
}

// The value must not be null; XmlDataPacket skips nulls before calling. Integers and strings take
// the default branch.
std::string ValueText(const TFieldDef& def, const rtl::Variant& v) {
    switch (def.DataType) {
    case TFieldType::ftDate: return rtl::FormatDateTime("yyyymmdd", v.AsDateTime());
    // The milliseconds follow the seconds without a separator: 14:05:09 and 7 ms gives
    // 14:05:09007.
    case TFieldType::ftTime: return rtl::FormatDateTime("hh:nn:sszzz", v.AsDateTime());
    case TFieldType::ftDateTime: return rtl::FormatDateTime("yyyymmdd\"T\"hh:nn:sszzz", v.AsDateTime());
    case TFieldType::ftBoolean: return v.AsBoolean() ? "TRUE" : "FALSE";
    case TFieldType::ftFloat: case TFieldType::ftCurrency: {
        char buf[40];
        // Fifteen significant digits keep 0.1 as 0.1, where seventeen would print
        // 0.10000000000000001. The longest result, about 22 characters, fits the buffer.
        std::snprintf(buf, sizeof buf, "%.15g", v.AsDouble());
        return buf;
    }
    case TFieldType::ftBlob: case TFieldType::ftMemo: {
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        for (std::uint8_t b : v.AsBytes()) {
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out;
    }
    default: return v.AsString();
    }
}

} // namespace

std::string XmlDataPacket(const TRecordStore& rows) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    x += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const TFieldDef& def : rows.Columns()) {
        x += "<FIELD attrname=\"" + Escape(def.Name) + "\" " + TypeAttributes(def);
        if (def.Required) x += " required=\"true\"";
        x += "/>";
    }
    x += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (int r = 0; r < rows.RowCount(); ++r) {
        x += "<ROW";
        for (int c = 0; c < rows.ColumnCount(); ++c) {
            // A null value gets no attribute at all, which keeps it apart from an empty string,
            // written as an attribute with nothing between its quotes.
            if (rows.IsNull(r, c)) continue;
            const TFieldDef& def = rows.Columns()[static_cast<std::size_t>(c)];
            x += " " + Escape(def.Name) + "=\"" + Escape(ValueText(def, rows.Get(r, c))) + "\"";
        }
        x += "/>";
    }
    x += "</ROWDATA></DATAPACKET>\r\n";
    return x;
}

void SaveXmlDataPacket(const TRecordStore& rows, const std::string& fileName) {
    namespace fs = std::filesystem;
    const std::string text = XmlDataPacket(rows);
    const fs::path target(fileName);
    fs::path temp = target;
    // The suffix is added to the full name (orders.xml gives orders.xml.tmp), so both files lie in
    // one directory and the rename need not cross file systems.
    temp += ".tmp";
    auto fail = [&](const std::string& reason) {
        // A failed cleanup is ignored so that the error raised still gives the first reason.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw rtl::EFCreateError("Cannot create file \"" + fileName + "\". " + reason);
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail(std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing before the test brings out write errors that would otherwise stay hidden in the
        // stream's buffer. The end of the block closes the file ahead of the rename.
        out.flush();
        if (!out) fail(std::strerror(errno));
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) fail(ec.message());
}

} // namespace data
