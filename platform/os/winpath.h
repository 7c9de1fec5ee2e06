#pragma once
// Windows paths at the file-system boundary.  The module speaks Windows
// paths ("c:\Morvex\Version\help.ini", "\\server\share\file.xls"); the
// platform maps them to native paths only where it touches the file system,
// and messages keep the Windows form.
//
// Windows path -> native path (NativePath):
//   X:\a\b      the folder configured for drive X + "/a/b".  The folder is
//               $MORVEX_DRIVE_X when set, else "/" for drive Z (the whole
//               native file system, as the compatibility layers of other
//               desktops have it), else $XDG_DATA_HOME/morvex/drive_x.
//               "X:" alone and "X:a" (drive-relative) count from the drive's
//               root.
//   \a\b        rooted without a drive: drive C.
//   \\srv\sh\a  $MORVEX_UNC_ROOT/srv/sh/a ($MORVEX_UNC_ROOT defaults to
//               $XDG_DATA_HOME/morvex/unc), kept apart from the drives.
//   a\b         relative: backslashes become slashes, nothing else changes.
//   /a/b        already native: unchanged.
// Backslashes and slashes both separate; doubled separators count once; a
// trailing separator is kept; letter case is kept.  In drive and network
// paths "." and ".." are resolved by name and never climb above the drive
// root or the share, as on Windows.
//
// Native path -> Windows path (WindowsPath), for folders the platform hands
// to the module: the most specific configured folder that holds the path
// gives its Windows form (a drive, or "\\srv\sh" under the network root).
// With the default drive Z every absolute native path has one, e.g.
// "/home/ana/Documents" reads "Z:\home\ana\Documents"; so the module's own
// path routines always see backslashes and a drive letter (or a network
// path), and NativePath(WindowsPath(p)) gives p back.  Should no folder hold
// the path (drive Z moved elsewhere), the native text is returned unchanged.
#include <string>
#include <string_view>

namespace os {

std::string NativePath(std::string_view windowsPath);
std::string WindowsPath(std::string_view nativePath);

// The native folder that drive letter `drive` (a-z, either case) stands
// for, without a trailing slash ("/" for the file-system root).  Raises
// EConvertError for a character that is no drive letter.
std::string DriveFolder(char drive);
// The native folder under which network paths are kept.
std::string UncRoot();

} // namespace os
