#pragma once
// Files written whole or not at all: the content goes to a temporary file in
// the target's folder, which is synced and then renamed over the target, so a
// reader sees either the old file or the complete new one.
#include <string>
#include <string_view>

namespace appserver {

// A new, empty temporary file beside `target` (of mode 0600 whatever the
// umask, and left closed); the caller fills it and hands it to CommitFile, or removes it.
// The temporary files of `target` that a killed writer left (whose process
// has ended) are removed first.  Raises rtl::EFCreateError.
std::string CreateTemporaryBeside(const std::string& target);

// Syncs the finished temporary file, renames it over `target` and syncs the
// folder.  Raises rtl::EFCreateError.
void CommitFile(const std::string& temporary, const std::string& target);

// Writes `text` into a new temporary file beside `target`, readable and
// writable only by its owner (mode 0600), and returns its name for
// CommitFile.  Raises rtl::EFCreateError.
std::string WriteTemporaryBeside(const std::string& target, std::string_view text);

} // namespace appserver
