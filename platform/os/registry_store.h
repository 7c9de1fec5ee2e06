#pragma once
// The file that holds HKEY_CURRENT_USER: $MORVEX_HKCU, else
// $XDG_CONFIG_HOME/morvex/hkcu.json.  It is a JSON object from key paths to
// objects of values, a value being a JSON string (text) or integer:
//
//   { "CoSymUndoAsq": { "CusVerM": "" },
//     "Software\\Tolvane\\Morvex": { "Ventanas": 3 } }
//
// A key exists when it is listed or when a key below it is.  Readers take
// the file as it is (replacements are atomic); every change re-reads the
// file under a lock beside it ("hkcu.json.lock"), applies itself and
// replaces the file, so two processes that write at once lose nothing.
// The file is private to the user (0600, in a 0700 folder when the folder is
// made here).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace os {

// A registry value: text or integer.
using TRegValue = std::variant<std::string, std::int64_t>;

// The keys and values of one reading of the file.  Key paths are
// canonical: components joined by "\", no leading or trailing "\"; the root
// is "".
class THkcuDocument {
public:
    // Raises ERegistryException naming `source` when the text is no valid
    // registry file.
    static THkcuDocument Parse(std::string_view text, const std::string& source);
    std::string Serialize() const;

    bool HasKey(std::string_view path) const;
    void CreateKey(std::string_view path);
    const TRegValue* Find(std::string_view path, std::string_view name) const;
    // False when the key does not exist.
    bool SetValue(std::string_view path, std::string_view name, TRegValue value);

private:
    struct TValue {
        std::string name;
        TRegValue value;
    };
    struct TKey {
        std::string path;
        std::vector<TValue> values;
    };
    TKey* Listed(std::string_view path);
    const TKey* Listed(std::string_view path) const;

    std::vector<TKey> keys_;
};

class THkcuFile {
public:
    // $MORVEX_HKCU, else $XDG_CONFIG_HOME/morvex/hkcu.json.
    static std::string DefaultPath();
    explicit THkcuFile(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }

    // The file as it is now; empty when it does not exist.
    THkcuDocument Read() const;
    // Re-reads the file under the lock, lets `change` edit it and writes it
    // back when `change` returns true.  Errors of the store raise
    // rtl::EInOutError or ERegistryException.
    void Update(const std::function<bool(THkcuDocument&)>& change) const;

private:
    std::string path_;
};

// "a\\b\" -> "a\b": separators collapsed, none at either end.
std::string CanonicalKeyPath(std::string_view path);

} // namespace os
