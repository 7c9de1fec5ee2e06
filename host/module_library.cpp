/*
 * Loads the report module as a shared library and calls its exported entry points by name. The
 * constructor opens the library and looks up every name in entry::kNames, so a module that lacks
 * one is refused before any call. Each method then looks its entry point up again, and text
 * arguments are converted to the type that function takes.
 */
#include "host/module_library.h"

#include <dlfcn.h>

#include <stdexcept>

#include "entry/MNmDORVA.h"
#include "platform/rtl/bstr.h"
#include "platform/rtl/strings.h"

namespace host {

namespace entry = MNmDORVA::entry;

// Entry<void> yields the bare address, which the constructor uses as an existence test. For a
// call, F must match the exported function's real signature, because the cast checks nothing.
template <class F>
F* TModuleLibrary::Entry(const char* name) {
    void* p = dlsym(handle_, name);
    if (!p) throw std::runtime_error(std::string("the module has no entry point ") + name);
    return reinterpret_cast<F*>(p);
}

TModuleLibrary::TModuleLibrary(const std::string& path) {
    // RTLD_NOW binds all symbols here, so an unresolved one fails the load rather than a later
    // call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load the module " + path + ": " + (why ? why : "unknown reason"));
    }
    // Every entry point must be there before anything is called.
    for (const char* name : entry::kNames) Entry<void>(name);
}

TModuleLibrary::~TModuleLibrary() {
    if (handle_) dlclose(handle_);
}

std::uintptr_t TModuleLibrary::Load(const std::vector<std::string>& args) {
    if (args.size() != 9) throw std::invalid_argument("the module takes exactly nine launch arguments");
    // wide owns the nine texts that p points into, so it must outlive the call below.
    std::u16string wide[9];
    const char16_t* p[9];
    for (int i = 0; i < 9; ++i) {
        wide[i] = rtl::Utf8ToUtf16(args[static_cast<std::size_t>(i)]);
        p[i] = wide[i].c_str();
    }
    return Entry<entry::TLoadDllW>("MSdLoadDllW")(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
}

void TModuleLibrary::Unload() { Entry<entry::TUnLoadDll>("MSdUnLoadDll")(); }
void TModuleLibrary::Resize(int h, int w) { Entry<entry::TCambiarTamano>("CambiarTamano")(h, w); }
void TModuleLibrary::ResizeHeight(int h) { Entry<entry::TCambiarAltura>("CambiarAltura")(h); }

void TModuleLibrary::ResizeText(const std::string& h, const std::string& w) {
    rtl::TBstr alto(h), ancho(w);
    Entry<entry::TCambiarTamanoW>("CambiarTamanoW")(alto.get(), ancho.get());
}

namespace {
std::string Query(entry::TServerQuery* fn) {
    rtl::TBstr value;
    fn(value.out());
    return value.str();
}
} // namespace

std::string TModuleLibrary::ServerGuid() { return Query(Entry<entry::TServerQuery>("getServerGuidNet")); }
std::string TModuleLibrary::ServerName() { return Query(Entry<entry::TServerQuery>("getServerNameNet")); }
std::string TModuleLibrary::ServerPublicToken() { return Query(Entry<entry::TServerQuery>("getServerPublicT")); }

} // namespace host
