/*
 * Offers Windows-style library calls on top of dlopen, dlsym and dlclose. LoadLibrary passes its
 * name to FindLibrary, which translates it and looks through the search folders, and opens
 * whatever comes back. The reason for a failed load is kept per thread, and a successful load
 * clears it.
 */
#include "platform/os/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

#include "platform/os/winpath.h"
#include "platform/os/xdg.h"
#include "platform/rtl/strings.h"

namespace os {

namespace {

thread_local std::string lastError;

// A drive prefix counts as a folder, so "C:x.dll" is mapped and not searched for.
bool HasFolder(std::string_view name) {
    return name.find_first_of("\\/") != std::string_view::npos || (name.size() >= 2 && name[1] == ':');
}

bool IsFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::vector<std::string> SearchFolders() {
    std::vector<std::string> folders;
    std::string list = GetEnv("MORVEX_LIBRARY_PATH");
    std::size_t start = 0;
    // Empty parts are skipped: "/a::/b" gives /a and /b.
    while (start <= list.size()) {
        std::size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        if (colon > start) folders.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    std::string own = PlatformLibraryFolder();
    if (!own.empty()) folders.push_back(own);
    return folders;
}

} // namespace

std::string LibraryFileName(std::string_view name) {
    // Only the last extension counts: "a.b.dll" becomes "liba.b.so".
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return "lib" + std::string(name) + ".so";
    if (rtl::SameText(name.substr(dot), ".dll")) return "lib" + std::string(name.substr(0, dot)) + ".so";
    return std::string(name);
}

std::string PlatformLibraryFolder() {
    Dl_info info{};
    // Asks which loaded object contains this very function, so the answer follows the library
    // wherever it is installed.
    if (::dladdr(reinterpret_cast<void*>(&PlatformLibraryFolder), &info) == 0 || !info.dli_fname) return {};
    std::string file = info.dli_fname;
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash == 0 ? 1 : slash);
}

std::string FindLibrary(std::string_view name) {
    if (HasFolder(name)) {
        std::string native = NativePath(name);
        std::size_t slash = native.rfind('/');
        // Without a slash, npos + 1 wraps to 0 and the whole name is used.
        return native.substr(0, slash + 1) + LibraryFileName(std::string_view(native).substr(slash + 1));
    }
    std::string file = LibraryFileName(name);
    for (const std::string& folder : SearchFolders()) {
        std::string candidate = folder + "/" + file;
        if (IsFile(candidate)) return candidate;
    }
    // With no slash in it, dlopen runs its own search.
    return file;
}

HMODULE LoadLibrary(std::string_view name) {
    if (name.empty()) {
        lastError = "no library name";
        return 0;
    }
    std::string path = FindLibrary(name);
    // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
    // the library's symbols from serving libraries loaded later.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        lastError = why ? why : "cannot load " + path;
        return 0;
    }
    lastError.clear();
    return reinterpret_cast<HMODULE>(handle);
}

void* GetProcAddress(HMODULE module, const std::string& procName) {
    // A null handle can mean the default search scope to dlsym, which would find unrelated
    // symbols.
    if (module == 0) return nullptr;
    ::dlerror();
    return ::dlsym(reinterpret_cast<void*>(module), procName.c_str());
}

bool FreeLibrary(HMODULE module) {
    return module != 0 && ::dlclose(reinterpret_cast<void*>(module)) == 0;
}

std::string LastLibraryError() { return lastError; }

} // namespace os
