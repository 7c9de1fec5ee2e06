#pragma once
// INI files in the Windows syntax, named by a Windows path
// ("c:\Morvex\Version\help.ini", mapped by winpath.h):
//
//   ; a comment
//   [SECTION]
//   Key=Value
//
// Section and key names are compared without regard to letter case; blanks
// around names and values do not count, and one pair of matching quotes
// around a value is taken off.  The first section and the first key of a
// name win.  Lines are read with either line ending and written with CR LF;
// a UTF-8 byte-order mark is kept.
//
// Like the Windows profile routines, every read looks at the file as it is,
// and every write re-reads the file, changes the one line and replaces the
// file at once (under a temporary name, then renamed), keeping every other
// line (comments included) as it was.  So a failure to write raises at the
// write that causes it, not later, and nothing is held back: UpdateFile has
// nothing left to do.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace os {

class EIniFileException : public rtl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "EIniFileException"; }
};

class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    // The Windows form, as given; messages use it.
    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view def) const;

    // Raise EIniFileException "Unable to write to <file name>" when the file
    // cannot be written (its folder missing, no permission, ...).
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);

private:
    struct TText;
    TText Load(bool forWriting) const;
    void Store(const TText& text) const;

    std::string fileName_;
    std::string native_;
};

} // namespace os
