#pragma once
// Administration of stores and server registrations, for the host's
// command line: create a store, add or change users and companies, change
// the settings the login reports, and register the server for a computer.
// Every call opens the store, does its work and closes it again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appserver/store.h"
#include "platform/remote/registration.h"

namespace appserver {

// Whether a statement script that this process's server was asked to write
// (MORVEX_STATEMENT_SCRIPT) is incomplete; true only once the server has
// said so on standard error.
bool StatementScriptIncomplete();

// A new store with the empty schema, the default settings and one company
// (code 1, "EMPRESA"); an existing file is an error unless overwrite.
void CreateStore(const std::string& path, bool overwrite = false);

// A user to add or the changes to make to an existing one: fields left empty
// keep their value.  A new user needs Secret and TypeText; it gets no
// companies and every program unless told otherwise.
struct TUserChange {
    std::string Code;
    std::optional<std::string> Name = std::nullopt;
    // The login secret as the host read it (from a file or standard input,
    // without its line break).  It is hashed here and not kept.
    std::optional<std::string> Secret = std::nullopt;
    // The type letter C, D or A followed by up to five flags "S"/"N", as
    // launch argument 7 has them after the company code: "DSNNNS".  The
    // module reads the letter and, for C, the fifth flag: A and D are
    // admitted, C only with a fifth flag S.
    std::optional<std::string> TypeText = std::nullopt;
    std::optional<std::vector<int>> Companies = std::nullopt;
    std::optional<std::vector<std::string>> Programs = std::nullopt;  // "*": every program
    std::optional<bool> Blocked = std::nullopt;
    std::optional<std::string> BlockReason = std::nullopt;
    std::optional<bool> TokenRequired = std::nullopt;
};

// A user as the administration shows it: everything but the secret hash.
struct TUserInfo {
    std::string Code;
    std::string Name;
    std::string TypeText;
    bool Blocked = false;
    std::string BlockReason;
    bool TokenRequired = false;
    std::vector<int> Companies;
    std::vector<std::string> Programs;
};

// The code is taken without its surrounding blanks and found in any letter
// case, as the login finds it.  Returns true when the user was added, false
// when changed.  Raises EDatabaseError for a bad code (empty, longer than 8
// characters, a character other than an ASCII letter, digit or one of
// UserCodePunctuation()), type text, secret (empty, shorter than 8
// characters or with control characters) or unknown company.
bool SaveUser(const std::string& storePath, const TUserChange& change);
// The same for one way only: AddUser writes nothing and returns false when
// the code is a user's already; ChangeUser when it is no user's.
bool AddUser(const std::string& storePath, const TUserChange& change);
bool ChangeUser(const std::string& storePath, const TUserChange& change);
// The punctuation a user code may hold besides letters and digits.
std::string_view UserCodePunctuation();
std::vector<TUserInfo> ListUsers(const std::string& storePath);

void SaveCompany(const std::string& storePath, const TCompanyRecord& company);
// Whether the store holds the company.
bool CompanyExists(const std::string& storePath, int code);

void SaveSettings(const std::string& storePath, const TServerSettings& settings);

// The in-process server library installed beside the administration library.
std::string DefaultServerLibraryPath();

struct TServerRegistrationRequest {
    std::string StorePath;
    std::string Computer;                 // "" for this computer
    std::vector<std::string> Names = {std::string(remote::kServerProgId), std::string(remote::kServerAssemblyName)};
    std::string LibraryPath;              // "" for DefaultServerLibraryPath()
    std::string RegistryPath;             // "" for the default registry file
};

// Registers each name for the computer, pointing at the store and the
// library, both as absolute paths.  The store must open as a store and the
// library must exist.  Returns the registry file written.
std::string RegisterServer(const TServerRegistrationRequest& request);
// The same registrations, checked the same way, for this process only: no
// file is read or written (RegistryPath is not used).
void RegisterServerInProcess(const TServerRegistrationRequest& request);

} // namespace appserver
