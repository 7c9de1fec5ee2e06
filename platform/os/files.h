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
// Creates the folder and every missing parent; true when the folder exists
// afterwards.  A trailing separator is allowed.  An empty path raises
// EInOutError "Unable to create directory", as the run-time library does.
bool ForceDirectories(std::string_view windowsPath);

// Creates the native folder and its missing parents, each new one with
// `mode` (folders that exist are left as they are).  Raises
// rtl::EInOutError naming the folder that could not be made.
void CreateNativeFolders(const std::string& nativeFolder, mode_t mode);

} // namespace os
