// The form-resource reader: any text parses into objects or is refused
// with EReadError, and every value read converts or is refused the same way.
#include "fuzz_input.h"
#include "platform/classes/reader.h"
#include "platform/rtl/exceptions.h"

namespace {

void Convert(const classes::TResValue& v) {
    auto attempt = [](auto&& f) {
        try {
            f();
        } catch (const rtl::EReadError&) {
        }
    };
    attempt([&] { (void)v.AsInteger(); });
    attempt([&] { (void)v.AsFloat(); });
    attempt([&] { (void)v.AsBoolean(); });
    attempt([&] { (void)v.AsString(); });
    attempt([&] { (void)v.AsIdent(); });
    attempt([&] { (void)v.AsStrings(); });
    (void)v.Describe();
    for (const classes::TResValue& item : v.list) Convert(item);
    for (const classes::TResProps& props : v.items)
        for (const auto& [name, value] : props) Convert(value);
}

void Walk(const classes::TResObject& o) {
    for (const auto& [name, value] : o.props) Convert(value);
    for (const classes::TResObject& child : o.children) Walk(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Walk(classes::ParseResource(fuzz::Text(data, size), "Fuzz"));
    } catch (const rtl::EReadError&) {
    }
    return 0;
}
