#include "platform/os/registry.h"

#include <functional>
#include <limits>

#include "platform/os/registry_store.h"

namespace os {

namespace {

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The store as it is now; failures of the file itself read as registry
// errors.
THkcuDocument Snapshot(const std::string& storeFile) {
    try {
        return THkcuFile(storeFile).Read();
    } catch (const ERegistryException&) {
        throw;
    } catch (const rtl::Exception& e) {
        throw ERegistryException("Cannot read the registry: " + e.Message());
    }
}

// Applies one change to the store; failures of the file read as registry
// errors that begin with `failure`.
void Change(const std::string& storeFile, const std::string& failure,
            const std::function<bool(THkcuDocument&)>& change) {
    try {
        THkcuFile(storeFile).Update(change);
    } catch (const ERegistryException&) {
        throw;
    } catch (const rtl::Exception& e) {
        throw ERegistryException(failure + ": " + e.Message());
    }
}

} // namespace

TRegistry::TRegistry() : TRegistry(KEY_ALL_ACCESS) {}

TRegistry::TRegistry(REGSAM access) : access_(access), storeFile_(THkcuFile::DefaultPath()) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

std::string TRegistry::FullPath(std::string_view key) const {
    if (!key.empty() && key.front() == '\\') return CanonicalKeyPath(key);
    if (path_.empty()) return CanonicalKeyPath(key);
    return CanonicalKeyPath(path_ + "\\" + std::string(key));
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    if (!HasStore()) return false;
    std::string full = FullPath(key);
    if (!Snapshot(storeFile_).HasKey(full)) {
        if (!canCreate) return false;
        Change(storeFile_, "Failed to create key " + Quoted(key), [&](THkcuDocument& doc) {
            if (doc.HasKey(full)) return false;
            doc.CreateKey(full);
            return true;
        });
    }
    path_ = full;
    open_ = true;
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    if (!OpenKey(key, false)) return false;
    readOnly_ = true;
    return true;
}

bool TRegistry::KeyExists(std::string_view key) const {
    return HasStore() && Snapshot(storeFile_).HasKey(FullPath(key));
}

bool TRegistry::CreateKey(std::string_view key) {
    if (!HasStore()) return false;
    std::string full = FullPath(key);
    Change(storeFile_, "Failed to create key " + Quoted(key), [&](THkcuDocument& doc) {
        if (doc.HasKey(full)) return false;
        doc.CreateKey(full);
        return true;
    });
    return true;
}

bool TRegistry::DeleteKey(std::string_view key) {
    if (!HasStore()) return false;
    std::string full = FullPath(key);
    if (full.empty()) return false;  // the root itself stays
    bool removed = false;
    Change(storeFile_, "Failed to delete key " + Quoted(key),
           [&](THkcuDocument& doc) { return removed = doc.DeleteKey(full); });
    return removed;
}

void TRegistry::CloseKey() {
    path_.clear();
    open_ = false;
    readOnly_ = false;
}

bool TRegistry::ValueExists(std::string_view name) const {
    return HasStore() && Snapshot(storeFile_).Find(path_, name) != nullptr;
}

std::string TRegistry::ReadString(std::string_view name) const {
    if (!HasStore()) return {};
    THkcuDocument doc = Snapshot(storeFile_);
    const TRegValue* v = doc.Find(path_, name);
    if (!v) return {};
    if (const auto* text = std::get_if<std::string>(v)) return *text;
    throw ERegistryException("Invalid data type for " + Quoted(name));
}

int TRegistry::ReadInteger(std::string_view name) const {
    if (HasStore()) {
        THkcuDocument doc = Snapshot(storeFile_);
        if (const TRegValue* v = doc.Find(path_, name))
            if (const auto* n = std::get_if<std::int64_t>(v);
                n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())
                return static_cast<int>(*n);
    }
    throw ERegistryException("Invalid data type for " + Quoted(name));
}

void TRegistry::WriteValue(std::string_view name, TRegValue value) {
    std::string failed = "Failed to set data for " + Quoted(name);
    if (!HasStore()) throw ERegistryException(failed + ": this root key has no store");
    if (readOnly_) throw ERegistryException(failed + ": the key is open for reading only");
    bool keyFound = true;
    Change(storeFile_, failed, [&](THkcuDocument& doc) { return keyFound = doc.SetValue(path_, name, value); });
    if (!keyFound) throw ERegistryException(failed + ": the key no longer exists");
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    WriteValue(name, std::string(value));
}

void TRegistry::WriteInteger(std::string_view name, int value) { WriteValue(name, std::int64_t{value}); }

bool TRegistry::DeleteValue(std::string_view name) {
    if (!HasStore() || readOnly_) return false;
    bool removed = false;
    Change(storeFile_, "Failed to delete value " + Quoted(name),
           [&](THkcuDocument& doc) { return removed = doc.DeleteValue(path_, name); });
    return removed;
}

} // namespace os
