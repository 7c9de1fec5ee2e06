#pragma once
// Whole files on native paths: read in one go, and replaced in one step so
// that a reader sees either the old content or the new one, never a part.
// A replacement is written to a temporary name in the same folder, flushed
// to disk and renamed over the target; on any failure the temporary file is
// removed and the target is left as it was.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace os {

// The whole content of the file; false when it does not exist.  Raises
// rtl::EInOutError for any other failure (a folder, no permission, ...).
bool ReadWholeFile(const std::string& nativePath, std::string& content);

// Replaces (or creates) the file with `content`.  The file gets `mode` when
// given; otherwise an existing file keeps its mode and a new one gets the
// default mode of new files (0666 less the process's umask).  Raises
// rtl::EInOutError naming the file and the system's reason.
void WriteFileAtomically(const std::string& nativePath, std::string_view content,
                         std::optional<mode_t> mode = std::nullopt);

} // namespace os
