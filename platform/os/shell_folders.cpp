#include "platform/os/shell_folders.h"

#include <algorithm>

#include "platform/os/files.h"
#include "platform/os/winpath.h"
#include "platform/os/xdg.h"
#include "platform/rtl/strings.h"

namespace os {

std::string DocumentsFolder() {
    std::string configured = GetEnv("MORVEX_DOCUMENTS");
    if (!configured.empty()) return NativePath(configured);
    std::string xdg = XdgUserDir("DOCUMENTS");
    return xdg.empty() ? HomeFolder() + "/Documents" : xdg;
}

std::string SpecialFolderPath(int csidl, bool create) {
    if (csidl != CSIDL_PERSONAL) return {};
    std::string native = DocumentsFolder();
    // The documents folder holds the user's reports: a new one is theirs alone.
    if (create && !TryCreateNativeFolders(native, 0700).empty()) return {};
    std::string windows = WindowsPath(native);
    // The shell ends a folder with a backslash only at a drive's root.
    while (windows.size() > 1 && windows.back() == '\\' && !(windows.size() == 3 && windows[1] == ':'))
        windows.pop_back();
    return windows;
}

bool SHGetSpecialFolderPathW(std::uintptr_t owner, char16_t* path, int csidl, bool create) {
    std::string folder = SpecialFolderPath(csidl, create);
    if (folder.empty()) return false;
    std::u16string wide = rtl::Utf8ToUtf16(folder);
    // The NUL needs a place too, so 259 units fit and 260 do not.
    if (wide.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
    std::copy(wide.begin(), wide.end(), path);
    path[wide.size()] = u'\0';
    return true;
}

} // namespace os
