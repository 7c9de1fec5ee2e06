#pragma once
// The report module as the host sees it: a shared library loaded by path
// and driven through its exported entry points.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class TModuleLibrary {
public:
    // Loads the library and resolves every entry point; throws
    // std::runtime_error naming the library or the missing entry point.
    explicit TModuleLibrary(const std::string& path);
    ~TModuleLibrary();
    TModuleLibrary(const TModuleLibrary&) = delete;
    TModuleLibrary& operator=(const TModuleLibrary&) = delete;

    // The nine launch arguments, in order; returns the window handle.
    std::uintptr_t Load(const std::vector<std::string>& args);
    void Unload();
    void Resize(int height, int width);
    void ResizeHeight(int height);
    // The resize entry point that takes texts (raises the module's
    // conversion error on a text that is no integer).
    void ResizeText(const std::string& height, const std::string& width);
    std::string ServerGuid();
    std::string ServerName();
    std::string ServerPublicToken();

private:
    void* handle_ = nullptr;
    // The entry point `name`, of function type F.
    template <class F>
    F* Entry(const char* name);
};

} // namespace host
