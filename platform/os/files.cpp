/*
 * Asks the file system afresh on each call and keeps no state. The functions that take a Windows
 * path map it with NativePath before any system call, while CreateNativeFolders uses its path as
 * it is given.
 */
#include "platform/os/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os/winpath.h"
#include "platform/rtl/exceptions.h"

namespace os {

bool FileExists(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    struct stat st{};
    // stat follows links, so a link whose target is gone counts as no file; any other failure of
    // stat reads as false too.
    return ::stat(NativePath(windowsPath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view windowsPath, bool followLink) {
    if (windowsPath.empty()) return false;
    std::string native = NativePath(windowsPath);
    struct stat st{};
    int rc = followLink ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st);
    return rc == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view windowsPath) {
    if (windowsPath.empty()) throw rtl::EInOutError("Unable to create directory");
    std::filesystem::path folder = NativePath(windowsPath);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The result rests on this test and not on the error above, so a folder that another process
    // made meanwhile counts.
    return std::filesystem::is_directory(folder, ec);
}

void CreateNativeFolders(const std::string& nativeFolder, mode_t mode) {
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b", where
        // find returns npos and the loop ends.
        pos = nativeFolder.find('/', pos + 1);
        std::string prefix = nativeFolder.substr(0, pos);
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
            throw rtl::EInOutError("Cannot create the folder " + prefix + ": " + std::strerror(errno));
    }
    struct stat st{};
    // mkdir also reports EEXIST for a plain file of that name, so the end result is checked here.
    if (::stat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw rtl::EInOutError("Cannot create the folder " + nativeFolder + ": it is not a folder");
}

} // namespace os
