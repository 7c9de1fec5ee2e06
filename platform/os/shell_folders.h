#pragma once
// The shell's special folders, given in Windows form (winpath.h) without a
// trailing backslash, as the shell gives them.  The one the module asks for
// is the user's documents folder (CSIDL_PERSONAL): $MORVEX_DOCUMENTS when
// set (a native path or a Windows one), else XDG_DOCUMENTS_DIR of
// user-dirs.dirs, else ~/Documents.  Other folder ids are unknown here: the
// shell call fails for them.
#include <cstdint>
#include <string>

namespace os {

inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int MAX_PATH = 260;

// The documents folder as a native path.
std::string DocumentsFolder();

// The shell call: fills `path` (MAX_PATH characters) with the folder's
// Windows form and a terminating NUL.  With `create` a missing folder is
// created (with its parents).  False for an unknown folder id, a folder
// that cannot be created, or one whose path does not fit; `path` is then
// left as it was.  `owner` (a window) is not used.
bool SHGetSpecialFolderPathW(std::uintptr_t owner, char16_t* path, int csidl, bool create);

// The same in UTF-8; "" when the call fails.
std::string SpecialFolderPath(int csidl, bool create);

} // namespace os
