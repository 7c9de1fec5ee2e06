/*
 * Looks resources up by a linear scan of the module's table and hands out copies of their bytes,
 * as text or as a vector.
 */
#include "platform/rtl/resources.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace rtl {

const ResourceEntry* TResourceModule::Find(std::string_view name, std::string_view kind) const {
    // An entry with a null Name ends the table, and a null table finds nothing. With an empty kind
    // the first entry of that name wins.
    for (const ResourceEntry* e = table_; e && e->Name; ++e)
        if (SameText(e->Name, name) && (kind.empty() || SameText(e->Kind, kind))) return e;
    return nullptr;
}

std::string TResourceModule::Text(std::string_view name, std::string_view kind) const {
    const ResourceEntry* e = Find(name, kind);
    if (!e) throw EResNotFound("Resource " + std::string(name) + " not found");
    return std::string(reinterpret_cast<const char*>(e->Data), e->Size);
}

std::vector<unsigned char> TResourceModule::Bytes(std::string_view name, std::string_view kind) const {
    const ResourceEntry* e = Find(name, kind);
    if (!e) throw EResNotFound("Resource " + std::string(name) + " not found");
    return std::vector<unsigned char>(e->Data, e->Data + e->Size);
}

} // namespace rtl
