#pragma once
// The current-user registry.  HKEY_CURRENT_USER keeps its keys and their
// text and integer values in one file of the user's (registry_store.h), so
// whatever launches the module can leave values there for it, and the
// module reads and writes them as it would under Windows.  Key and value
// names are compared without regard to letter case; "\" separates keys; a
// key name that begins with "\" counts from the root, any other from the
// key that is open.  The other root keys have no store here: keys under
// them neither exist nor open.
//
//   os::TRegistry reg(os::KEY_ALL_ACCESS | os::KEY_WOW64_64KEY);
//   reg.SetRootKey(os::HKEY_CURRENT_USER);
//   if (reg.KeyExists("CoSymUndoAsq") && reg.OpenKey("CoSymUndoAsq", false)) {
//       std::string token = reg.ReadString("CusVerM");   // "" when missing
//       reg.WriteString("CusVerM", "");
//   }
//   reg.CloseKey();
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/registry_store.h"
#include "platform/rtl/exceptions.h"

namespace os {

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;

// Access rights and registry views: accepted for the module's sake; the
// store has one view and grants what the file's permissions grant.
using REGSAM = std::uint32_t;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

class ERegistryException : public rtl::Exception {
public:
    using Exception::Exception;
    std::string ClassName() const override { return "ERegistryException"; }
};

class TRegistry {
public:
    TRegistry();  // HKEY_CURRENT_USER
    // The access asked for is not checked: the store is the user's own.
    explicit TRegistry(REGSAM access);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Closes the open key.
    void SetRootKey(HKEY root);

    // Opens the key; with canCreate a missing key is created (and its
    // parents).  False when the key is missing and not created, or the root
    // has no store.  Raises ERegistryException when the store cannot be
    // read or written.
    bool OpenKey(std::string_view key, bool canCreate);
    bool KeyExists(std::string_view key) const;
    // Values are then read and written at the root itself.
    void CloseKey();

    // A missing value reads as ""; an integer value (another program may
    // have written one) raises ERegistryException "Invalid data type for
    // 'name'".
    std::string ReadString(std::string_view name) const;
    // Raises "Failed to set data for 'name'" (and the reason) when the key is
    // gone or the store cannot be written.
    void WriteString(std::string_view name, std::string_view value);

private:
    bool HasStore() const { return root_ == HKEY_CURRENT_USER; }
    std::string FullPath(std::string_view key) const;

    HKEY root_ = HKEY_CURRENT_USER;
    std::string storeFile_;
    std::string path_;
};

} // namespace os
