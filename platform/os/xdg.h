#pragma once
// The user's base folders as the desktop conventions name them: the home
// folder, the configuration, data and run-time folders (XDG base
// directories) and the named user folders of user-dirs.dirs (documents,
// desktop, ...).  Everything is read from the environment at each call, so
// a test or a host can change it at any time.
#include <string>
#include <string_view>

namespace os {

// The value of an environment variable; "" when it is unset.
std::string GetEnv(const char* name);

// $HOME, else the home folder of the user's account entry.
std::string HomeFolder();
// $XDG_CONFIG_HOME when absolute, else ~/.config.
std::string XdgConfigHome();
// $XDG_DATA_HOME when absolute, else ~/.local/share.
std::string XdgDataHome();
// $XDG_RUNTIME_DIR when absolute, else "".
std::string XdgRuntimeDir();
// A named folder of $XDG_CONFIG_HOME/user-dirs.dirs ("DOCUMENTS" reads
// XDG_DOCUMENTS_DIR), "$HOME" expanded; "" when the file or the entry is
// missing or the entry is neither absolute nor under $HOME.
std::string XdgUserDir(std::string_view name);

} // namespace os
