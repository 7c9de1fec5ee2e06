/*
 * Turns the run-time type of an object into its bare class name, by demangling the compiler's name
 * and cutting off the leading namespaces.
 */
#include "platform/rtl/object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace rtl {

TObject::~TObject() = default;

std::string TObject::ClassName() const { return DemangledClassName(typeid(*this)); }

std::string DemangledClassName(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> buf(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && buf) ? std::string(buf.get()) : std::string(info.name());
    // Drop namespaces and template arguments' qualification of the outer name.
    auto lt = name.find('<');
    // Searching only before the '<' keeps a "::" in the arguments from cutting: a::List<b::Item>
    // gives List<b::Item>.
    std::string head = lt == std::string::npos ? name : name.substr(0, lt);
    auto colon = head.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

} // namespace rtl
