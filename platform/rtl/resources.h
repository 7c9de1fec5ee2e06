#pragma once
// Resources carried inside a module: form resources, report templates,
// bitmaps.  A module hands its table (generated at build time from its
// resources/ folder) to the platform; names are matched without regard to
// case.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

struct ResourceEntry {
    const char* Name;
    const char* Kind;   // the file extension: "dfm", "bmp", "png", "frx", ...
    const unsigned char* Data;
    std::size_t Size;
};

class TResourceModule {
public:
    explicit TResourceModule(const ResourceEntry* table) : table_(table) {}
    // The entry of that name (and kind, when given), or null.
    const ResourceEntry* Find(std::string_view name, std::string_view kind = {}) const;
    // The text of a resource; raises EResNotFound "Resource NAME not found".
    std::string Text(std::string_view name, std::string_view kind = {}) const;
    std::vector<unsigned char> Bytes(std::string_view name, std::string_view kind = {}) const;

private:
    const ResourceEntry* table_;
};

} // namespace rtl
