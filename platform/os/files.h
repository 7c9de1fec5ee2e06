#pragma once
// Tests and folder creation on Windows paths, as the run-time library has
// them; each path is mapped to its native form first (winpath.h).  One
// helper works on native paths, for the platform's own private folders.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace os {

// A file (anything but a folder) exists at the path; links are followed.
bool FileExists(std::string_view windowsPath);
// A folder exists at the path; with followLink false a link to a folder
// does not count.
bool DirectoryExists(std::string_view windowsPath, bool followLink = true);
// Creates the folder and every missing parent (each new one readable by its
// owner only, 0700); true when the folder exists afterwards.  A trailing separator is allowed.  An empty path raises
// EInOutError "Unable to create directory", as the run-time library does.
bool ForceDirectories(std::string_view windowsPath);

// Creates the native folder and its missing parents, each new one with
// exactly `mode`, whatever the umask (folders that exist are left as they
// are).  Raises rtl::EInOutError naming the folder that could not be made.
void CreateNativeFolders(const std::string& nativeFolder, mode_t mode);

// The same without raising: "" when the folder exists afterwards, else the
// reason ("Permission denied", "it is not a folder"), with the folder that
// could not be made in *failedAt.
std::string TryCreateNativeFolders(const std::string& nativeFolder, mode_t mode, std::string* failedAt = nullptr);

} // namespace os
