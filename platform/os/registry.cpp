/*
 * Offers registry calls on top of the stored document. An object holds the root key, the store's
 * file name and the open path, but none of the contents: each read takes a new Snapshot, and each
 * write goes through Change, which edits the document inside THkcuFile::Update. Key names pass
 * through FullPath, so the open path is in canonical form.
 */
#include "platform/os/registry.h"

#include <functional>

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
        // Already a registry error, so it goes on without a second prefix. Its handler must stand
        // before the one for rtl::Exception, its base class.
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

// The file name is settled here, so a later change of the environment does not reach an existing
// object.
TRegistry::TRegistry(REGSAM) : storeFile_(THkcuFile::DefaultPath()) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

std::string TRegistry::FullPath(std::string_view key) const {
    // With "A\B" open, "C" gives "A\B\C", "\C" gives "C", and an empty key gives "A\B" itself.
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
            // Looked up again under the lock that Update holds, as another process may have made
            // the key since the snapshot. False leaves the file unwritten.
            if (doc.HasKey(full)) return false;
            doc.CreateKey(full);
            return true;
        });
    }
    // Reached only on success, so a failed open leaves the former key open.
    path_ = full;
    return true;
}

bool TRegistry::KeyExists(std::string_view key) const {
    return HasStore() && Snapshot(storeFile_).HasKey(FullPath(key));
}

void TRegistry::CloseKey() { path_.clear(); }

std::string TRegistry::ReadString(std::string_view name) const {
    if (!HasStore()) return {};
    THkcuDocument doc = Snapshot(storeFile_);
    // v points into doc, so doc has to live until the text is copied out.
    const TRegValue* v = doc.Find(path_, name);
    if (!v) return {};
    if (const auto* text = std::get_if<std::string>(v)) return *text;
    throw ERegistryException("Invalid data type for " + Quoted(name));
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    std::string failed = "Failed to set data for " + Quoted(name);
    if (!HasStore()) throw ERegistryException(failed + ": this root key has no store");
    // Change returns nothing, so the lambda leaves SetValue's answer here; false also keeps Update
    // from writing.
    bool keyFound = true;
    Change(storeFile_, failed,
           [&](THkcuDocument& doc) { return keyFound = doc.SetValue(path_, name, std::string(value)); });
    if (!keyFound) throw ERegistryException(failed + ": the key no longer exists");
}

} // namespace os
