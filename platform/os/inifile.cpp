/*
 * Reads and changes INI text as a list of lines. Load parses the file into that list, Entry finds
 * a key by scanning the first section of the name, and Store writes the list back. Each line keeps
 * its raw text beside the parsed name and value, and only the raw text is written, so untouched
 * lines keep their spacing and quotes. No parsed text is held between calls.
 */
#include "platform/os/inifile.h"

#include <optional>

#include "platform/os/atomic_file.h"
#include "platform/os/winpath.h"
#include "platform/rtl/strings.h"

namespace os {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class TLineKind { Other, Section, Entry };

// raw is what gets written back, while name and value serve lookups only. A changed line is
// therefore built anew by ParseLine, which keeps the three in step.
struct TLine {
    std::string raw;
    TLineKind kind = TLineKind::Other;
    std::string name;   // section or key name
    std::string value;  // entries only
};

std::string Unquoted(std::string value) {
    // The size test keeps a single quote character from counting as a pair with itself. Quotes of
    // two different kinds stay in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

TLine ParseLine(std::string raw) {
    TLine line;
    // Has to come before the next statement, which moves raw away.
    std::string text = rtl::Trim(raw);
    line.raw = std::move(raw);
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        std::size_t close = text.find(']');
        line.kind = TLineKind::Section;
        // In "[ A ]" the bracket is at 4, so 3 characters are taken and trimmed to "A". Without a
        // closing bracket the rest of the line is the name.
        line.name = rtl::Trim(text.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        return line;
    }
    // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c". A line
    // without '=' is an entry with an empty value.
    std::size_t eq = text.find('=');
    line.kind = TLineKind::Entry;
    line.name = rtl::Trim(text.substr(0, eq));
    if (eq != std::string::npos) line.value = Unquoted(rtl::Trim(text.substr(eq + 1)));
    return line;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

struct TIniFile::TText {
    bool bom = false;
    std::vector<TLine> lines;

    // Index of the first header of the section, or nothing.
    std::optional<std::size_t> Section(std::string_view section) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == TLineKind::Section && rtl::SameText(lines[i].name, section)) return i;
        return std::nullopt;
    }
    // One past the last line of the section that starts at `header`.
    std::size_t End(std::size_t header) const {
        std::size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != TLineKind::Section) ++i;
        return i;
    }
    std::optional<std::size_t> Entry(std::string_view section, std::string_view ident) const {
        std::optional<std::size_t> header = Section(section);
        if (!header) return std::nullopt;
        for (std::size_t i = *header + 1, end = End(*header); i < end; ++i)
            if (lines[i].kind == TLineKind::Entry && rtl::SameText(lines[i].name, ident)) return i;
        return std::nullopt;
    }

    static TText Parse(std::string_view content) {
        TText text;
        if (content.substr(0, kBom.size()) == kBom) {
            text.bom = true;
            content.remove_prefix(kBom.size());
        }
        while (!content.empty()) {
            std::size_t nl = content.find('\n');
            std::string_view line = content.substr(0, nl);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            text.lines.push_back(ParseLine(std::string(line)));
            // A last line without a line feed uses up all that is left. Text that ends in a line
            // feed gives no extra empty line: "a\n" is one line.
            content.remove_prefix(nl == std::string_view::npos ? content.size() : nl + 1);
        }
        return text;
    }

    std::string Serialize() const {
        std::string out = bom ? std::string(kBom) : std::string();
        // Every line gets an ending here, also a last line that had none in the file.
        for (const TLine& line : lines) out += line.raw + "\r\n";
        return out;
    }
};

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)), native_(NativePath(fileName_)) {}

// Reads see a file that cannot be read as an empty one, as the Windows
// profile routines do; a write must see the file or fail.
TIniFile::TText TIniFile::Load(bool forWriting) const {
    std::string content;
    try {
        // A false return counts as an empty text even for a write, which then builds the file from
        // nothing; only a raised error stops a write.
        if (!ReadWholeFile(native_, content)) return {};
    } catch (const rtl::EInOutError&) {
        if (forWriting) throw EIniFileException("Unable to write to " + fileName_);
        return {};
    }
    return TText::Parse(content);
}

void TIniFile::Store(const TText& text) const {
    try {
        WriteFileAtomically(native_, text.Serialize());
    } catch (const rtl::EInOutError&) {
        throw EIniFileException("Unable to write to " + fileName_);
    }
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) const {
    TText text = Load(false);
    std::optional<std::size_t> i = text.Entry(section, ident);
    // A key that is present with an empty value gives "", not def.
    return i ? text.lines[*i].value : std::string(def);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    std::string key = rtl::Trim(ident);
    std::string name = rtl::Trim(section);
    // Such a key would read back as something else: '[' starts a section, ';' a comment, and '='
    // would end the key early.
    if (key.empty() || key.find('=') != std::string::npos || key.front() == '[' || key.front() == ';' ||
        HasLineBreak(key))
        throw EIniFileException("'" + std::string(ident) + "' is not a valid key name for " + fileName_);
    if (name.find(']') != std::string::npos || HasLineBreak(name))
        throw EIniFileException("'" + std::string(section) + "' is not a valid section name for " + fileName_);
    if (HasLineBreak(value))
        throw EIniFileException("The value of " + key + " holds a line break, which " + fileName_ +
                                " cannot keep");
    TText text = Load(true);
    if (std::optional<std::size_t> i = text.Entry(section, ident)) {
        TLine& line = text.lines[*i];
        // The key keeps the spelling it has in the file, but the old line's spacing and quotes are
        // not carried over.
        line = ParseLine(line.name + "=" + std::string(value));
    } else if (std::optional<std::size_t> header = text.Section(section)) {
        // After the section's last key, before the blank lines and comments
        // that lead to the next section.
        std::size_t at = *header + 1;
        // With the header at 3, keys at 4 and 5 and a blank line at 6, at ends as 6 and the new
        // key pushes the blank line down. A section without keys gets it right below the header.
        for (std::size_t j = at, end = text.End(*header); j < end; ++j)
            if (text.lines[j].kind == TLineKind::Entry) at = j + 1;
        text.lines.insert(text.lines.begin() + static_cast<long>(at), ParseLine(key + "=" + std::string(value)));
    } else {
        // Sets the new section off with one blank line, unless the text is empty or already ends
        // in a blank one.
        if (!text.lines.empty() && !rtl::Trim(text.lines.back().raw).empty()) text.lines.push_back(ParseLine(""));
        text.lines.push_back(ParseLine("[" + name + "]"));
        text.lines.push_back(ParseLine(key + "=" + std::string(value)));
    }
    Store(text);
}

} // namespace os
