/*
 * Tests whether a file or folder exists at a Windows path, and creates chains of folders. The
 * Windows-path functions map the path to native form, then ask the system afresh on each call.
 * Both other creating functions rest on TryCreateNativeFolders, whose empty text means success:
 * one turns it into a bool, the other raises it.
 */
#include "platform/os/files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <string>

#include "platform/os/winpath.h"
#include "platform/rtl/exceptions.h"

namespace os {

bool FileExists(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    struct stat st{};
    return ::stat(NativePath(windowsPath).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view windowsPath, bool followLink) {
    if (windowsPath.empty()) return false;
    std::string native = NativePath(windowsPath);
    struct stat st{};
    // lstat describes the link itself, so a link to a folder fails the S_ISDIR test.
    int rc = followLink ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st);
    return rc == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view windowsPath) {
    if (windowsPath.empty()) throw rtl::EInOutError("Unable to create directory");
    return TryCreateNativeFolders(NativePath(windowsPath), 0700).empty();
}

std::string TryCreateNativeFolders(const std::string& nativeFolder, mode_t mode, std::string* failedAt) {
    const auto fail = [&](const std::string& folder, std::string reason) {
        if (failedAt) *failedAt = folder;
        return reason;
    };
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 passes over a leading slash: "/a/b/" gives "/a", "/a/b" and, once
        // trimmed, "/a/b" again, which mkdir answers with EEXIST.
        pos = nativeFolder.find('/', pos + 1);
        std::string prefix = nativeFolder.substr(0, pos);
        while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), mode) == 0) {
            // The umask takes bits away from mkdir's mode (and a umask of 0
            // would leave a private mode as it is only by chance): a new
            // folder gets exactly the mode asked for.
            if (::chmod(prefix.c_str(), mode) != 0) return fail(prefix, std::strerror(errno));
        } else if (errno != EEXIST) {
            return fail(prefix, std::strerror(errno));
        }
    }
    // mkdir gives EEXIST for a plain file too, so this check decides success; an empty path,
    // skipped by the loop, also fails here.
    struct stat st{};
    if (::stat(nativeFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail(nativeFolder, "it is not a folder");
    return {};
}

void CreateNativeFolders(const std::string& nativeFolder, mode_t mode) {
    std::string failedAt;
    const std::string reason = TryCreateNativeFolders(nativeFolder, mode, &failedAt);
    if (!reason.empty()) throw rtl::EInOutError("Cannot create the folder " + failedAt + ": " + reason);
}

} // namespace os
