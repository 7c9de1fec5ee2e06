/*
 * Holds the tree of keys as a flat list of full paths, each with its values, and saves it as a
 * JSON object of objects. A key exists when it is listed or when a listed path lies below it, so
 * parents need no entry of their own. Read takes no lock, while Update holds one across reading,
 * changing and replacing the file, so that one update does not undo another. Lookups compare paths
 * as they are given, so callers pass them in the form CanonicalKeyPath makes.
 */
#include "platform/os/registry_store.h"

#include <nlohmann/json.hpp>

#include "platform/os/atomic_file.h"
#include "platform/os/file_lock.h"
#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "platform/os/xdg.h"
#include "platform/rtl/strings.h"

namespace os {

namespace {

using ordered_json = nlohmann::ordered_json;

bool IsBelow(std::string_view path, std::string_view ancestor) {
    // Every path but the root itself lies below the root, which is the empty path.
    if (ancestor.empty()) return !path.empty();
    // The separator test keeps "AB" from counting as below "A", as "A\B" does. The size test comes
    // first because it guards the index.
    return path.size() > ancestor.size() && path[ancestor.size()] == '\\' &&
           rtl::SameText(path.substr(0, ancestor.size()), ancestor);
}

[[noreturn]] void Invalid(const std::string& source, const std::string& why) {
    throw ERegistryException("The registry file " + source + " is not valid: " + why);
}

} // namespace

std::string CanonicalKeyPath(std::string_view path) {
    std::string out;
    for (char c : path) {
        // Leading and repeated separators are dropped as they come, so at most one is left to take
        // off at the end: "\A\\B\" becomes "A\B".
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

THkcuDocument THkcuDocument::Parse(std::string_view text, const std::string& source) {
    THkcuDocument doc;
    // A blank file is an empty registry; the JSON parser would report it as an error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return doc;
    ordered_json root;
    try {
        root = ordered_json::parse(text);
    } catch (const ordered_json::parse_error& e) {
        Invalid(source, e.what());
    }
    if (!root.is_object()) Invalid(source, "it is not an object of keys");
    for (const auto& [keyPath, values] : root.items()) {
        if (!values.is_object()) Invalid(source, "key '" + keyPath + "' does not hold an object of values");
        std::string path = CanonicalKeyPath(keyPath);
        // Listed before its values are set, so that SetValue finds it and a key without values is
        // kept. Keys that differ only in letter case, such as "A" and "a", merge here, and the
        // later value of a name wins.
        doc.CreateKey(path);
        for (const auto& [name, v] : values.items()) {
            if (v.is_string()) doc.SetValue(path, name, v.get<std::string>());
            else if (v.is_number_integer()) doc.SetValue(path, name, v.get<std::int64_t>());
            else Invalid(source, "value '" + name + "' of key '" + keyPath + "' is neither text nor an integer");
        }
    }
    return doc;
}

std::string THkcuDocument::Serialize() const {
    ordered_json root = ordered_json::object();
    for (const TKey& key : keys_) {
        ordered_json values = ordered_json::object();
        // The visitor passes each value on in its own type, so text is written as a JSON string
        // and an integer as a number.
        for (const TValue& v : key.values)
            std::visit([&](const auto& x) { values[v.name] = x; }, v.value);
        root[key.path] = std::move(values);
    }
    return root.dump(2) + "\n";
}

THkcuDocument::TKey* THkcuDocument::Listed(std::string_view path) {
    for (TKey& k : keys_)
        if (rtl::SameText(k.path, path)) return &k;
    return nullptr;
}

const THkcuDocument::TKey* THkcuDocument::Listed(std::string_view path) const {
    // The cast only lets both forms share one search, which changes nothing.
    return const_cast<THkcuDocument*>(this)->Listed(path);
}

bool THkcuDocument::HasKey(std::string_view path) const {
    if (path.empty() || Listed(path)) return true;
    // With only "A\B" listed, "A" exists as well.
    for (const TKey& k : keys_)
        if (IsBelow(k.path, path)) return true;
    return false;
}

void THkcuDocument::CreateKey(std::string_view path) {
    if (!Listed(path)) keys_.push_back({std::string(path), {}});
}

const TRegValue* THkcuDocument::Find(std::string_view path, std::string_view name) const {
    if (const TKey* key = Listed(path))
        for (const TValue& v : key->values)
            if (rtl::SameText(v.name, name)) return &v.value;
    return nullptr;
}

bool THkcuDocument::SetValue(std::string_view path, std::string_view name, TRegValue value) {
    // Tested before CreateKey, which would otherwise bring a missing key into being and hide from
    // the caller that it is gone.
    if (!HasKey(path)) return false;
    CreateKey(path);  // a key known only by the keys below it gets listed
    TKey* key = Listed(path);
    for (TValue& v : key->values)
        if (rtl::SameText(v.name, name)) {
            // Only the value changes; the name keeps the spelling it was first stored with.
            v.value = std::move(value);
            return true;
        }
    key->values.push_back({std::string(name), std::move(value)});
    return true;
}

std::string THkcuFile::DefaultPath() {
    std::string path = GetEnv("MORVEX_HKCU");
    return path.empty() ? XdgConfigHome() + "/morvex/hkcu.json" : path;
}

THkcuDocument THkcuFile::Read() const {
    std::string text;
    if (!ReadWholeFile(path_, text)) return {};
    return THkcuDocument::Parse(text, path_);
}

void THkcuFile::Update(const std::function<bool(THkcuDocument&)>& change) const {
    std::size_t slash = path_.rfind('/');
    // The folder has to exist before the lock file can be made in it. "/a/b.json" asks for "/a"; a
    // bare file name, or a file right under "/", needs no folder.
    if (slash != std::string::npos && slash > 0) CreateNativeFolders(path_.substr(0, slash), 0700);
    TFileLock lock(path_ + ".lock");
    // Read only once the lock is held: an earlier copy could lack another process's change, and
    // writing it back would lose that change.
    THkcuDocument doc = Read();
    if (change(doc)) WriteFileAtomically(path_, doc.Serialize(), 0600);
}

} // namespace os
