/*
 * Carries out the administrative work on a store file and on server registrations. The three ways
 * to save a user share Save, which checks the code, opens the store, merges the change into the
 * user's record and writes everything in one transaction. Bad input raises an exception, while a
 * code that the chosen way does not allow comes back as an empty result. RegisterServer and
 * RegisterServerInProcess share Registrations, which checks the store and the library before
 * anything is registered.
 */
#include "appserver/admin.h"

#include <dlfcn.h>

#include <filesystem>

#include "appserver/secret_hash.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

constexpr const char* kServerLibraryName = "libMNmDorvaServer.so";
constexpr std::size_t kMinimumSecretLength = 8;
constexpr std::size_t kMaximumCodeLength = 8;

constexpr std::string_view kCodePunctuation = "-_.@#$&+";

// Works byte by byte: each byte of a multi-byte UTF-8 character is 0x80 or above, so an accented
// letter is refused.
bool IsCodeCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           kCodePunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

// The code as it is stored and looked up: without surrounding blanks, 1 to
// 8 characters, each an ASCII letter, digit or simple punctuation (the
// store compares codes without letter case for ASCII letters only, and a
// character that does not show, such as a non-breaking space, would make a
// user no one can type).
std::string CheckedCode(const std::string& code) {
    // Comes first because the messages below quote the code, which must be valid text by then.
    if (!rtl::IsValidUtf8(code)) throw rtl::EDatabaseError("A user code must be UTF-8 text");
    // Looks at the untrimmed code, so a line break at either end is an error and is not silently
    // trimmed away.
    for (unsigned char c : code)
        if (c < 0x20 || c == 0x7F) throw rtl::EDatabaseError("A user code may not hold control characters");
    const std::string trimmed = rtl::Trim(code);
    for (unsigned char c : trimmed)
        if (!IsCodeCharacter(c))
            throw rtl::EDatabaseError("A user code holds only letters A to Z, digits and " +
                                      std::string(kCodePunctuation) + ", not '" + trimmed + "'");
    // A code of blanks only passes the loop above, having no characters left, and is refused here.
    // " ANA01 " becomes "ANA01", 5 characters, and passes.
    if (trimmed.empty() || rtl::Length(trimmed) > kMaximumCodeLength)
        throw rtl::EDatabaseError("A user code has 1 to " + std::to_string(kMaximumCodeLength) + " characters: '" +
                                  trimmed + "'");
    return trimmed;
}

// The secret is taken as it stands, surrounding blanks included, and neither message quotes it.
void CheckSecret(const std::string& secret) {
    if (rtl::Length(secret) < kMinimumSecretLength)
        throw rtl::EDatabaseError("A login secret has at least " + std::to_string(kMinimumSecretLength) +
                                  " characters");
    for (unsigned char c : secret)
        if (c < 0x20 || c == 0x7F)
            throw rtl::EDatabaseError("A login secret may not hold control characters or line breaks");
}

// Letter case matters. "D" alone and "DSNNNS" pass; "dS" fails on its letter and "DSX" on its
// second flag.
void CheckTypeText(const std::string& type) {
    // The module reads the letter and, for C, the fifth flag: nothing after it.
    bool ok = !type.empty() && type.size() <= 6 && std::string_view("CDA").find(type[0]) != std::string_view::npos;
    for (std::size_t i = 1; ok && i < type.size(); ++i) ok = type[i] == 'S' || type[i] == 'N';
    if (!ok)
        throw rtl::EDatabaseError("A user type is C, D or A followed by up to five flags S or N (\"DSNNNS\"), not '" +
                                  type + "'");
}

// Resolves against the current directory and folds "." and ".." by text alone, without following
// symbolic links: "/srv/a/../b.db" gives "/srv/b.db". If the path cannot be made absolute, it is
// returned unchanged.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

} // namespace

void CreateStore(const std::string& path, bool overwrite) {
    TStore::Create(path, overwrite, [](TStore& store) {
        store.SaveSettings(TServerSettings{});
        store.SaveCompany({1, "EMPRESA", "Empresa", 1, 0, {}});
    });
}

namespace {

enum class TSaving { AddOrChange, Add, Change };

// Returns whether the user was added; nullopt when `how` does not allow
// what the code asks (nothing is written then).
std::optional<bool> Save(const std::string& storePath, const TUserChange& change, TSaving how) {
    // Checked before the store is opened, so a bad code never touches the file.
    const std::string code = CheckedCode(change.Code);
    TStore store(storePath);
    std::optional<TUserRecord> existing = store.FindUser(code);
    const bool adding = !existing;
    // Comes before the check for a secret and a type, so ChangeUser on an unknown code returns
    // false and does not raise for a missing secret.
    if ((how == TSaving::Add && !adding) || (how == TSaving::Change && adding)) return std::nullopt;
    if (adding && (!change.Secret || !change.TypeText))
        throw rtl::EDatabaseError("A new user (" + code + ") needs a secret and a type");

    // Starting from the stored record is what lets fields left empty keep their value. The code is
    // set only for a new user, so an existing one keeps its stored spelling.
    TUserRecord user = existing.value_or(TUserRecord{});
    if (adding) user.Code = code;
    if (change.Name) user.Name = *change.Name;
    if (change.TypeText) {
        CheckTypeText(*change.TypeText);
        user.TypeText = *change.TypeText;
    }
    if (change.Secret) {
        CheckSecret(*change.Secret);
        user.SecretHash = HashSecret(*change.Secret);
    }
    if (change.Blocked) user.Blocked = *change.Blocked;
    if (change.BlockReason) user.BlockReason = *change.BlockReason;
    if (change.TokenRequired) user.TokenRequired = *change.TokenRequired;

    // The checks and the hashing are done by now. The user, its programs and its companies are
    // committed together, and an exception from one of these saves skips Commit.
    TTransaction tx(store.Db());
    store.SaveUser(user);
    // A list that is given but empty is passed on as empty; only an absent one leaves an existing
    // user's programs alone.
    if (change.Programs) store.SetUserPrograms(user.Code, *change.Programs);
    else if (adding) store.SetUserPrograms(user.Code, {std::string(kAllPrograms)});
    if (change.Companies) store.SetUserCompanies(user.Code, *change.Companies);
    tx.Commit();
    return adding;
}

} // namespace

bool SaveUser(const std::string& storePath, const TUserChange& change) {
    // AddOrChange never meets the nullopt return, so the result can be dereferenced.
    return *Save(storePath, change, TSaving::AddOrChange);
}

bool AddUser(const std::string& storePath, const TUserChange& change) {
    return Save(storePath, change, TSaving::Add).has_value();
}

bool ChangeUser(const std::string& storePath, const TUserChange& change) {
    // Save gives false for a successful change, so the test is whether there is a value, not what
    // it is.
    return Save(storePath, change, TSaving::Change).has_value();
}

std::string_view UserCodePunctuation() { return kCodePunctuation; }

std::vector<TUserInfo> ListUsers(const std::string& storePath) {
    TStore store(storePath);
    std::vector<TUserInfo> out;
    for (const TUserRecord& u : store.Users()) {
        // Filled by position: the order must follow the fields of TUserInfo, where neighbours of
        // the same type could be swapped without a compile error.
        TUserInfo info{u.Code, u.Name, u.TypeText, u.Blocked, u.BlockReason, u.TokenRequired, {}, {}};
        for (const TCompanyName& c : store.PermittedCompanies(u.Code)) info.Companies.push_back(c.Code);
        info.Programs = store.UserPrograms(u.Code);
        out.push_back(std::move(info));
    }
    return out;
}

void SaveCompany(const std::string& storePath, const TCompanyRecord& company) {
    TStore store(storePath);
    store.SaveCompany(company);
}

bool CompanyExists(const std::string& storePath, int code) {
    TStore store(storePath);
    return store.CompanyExists(code);
}

void SaveSettings(const std::string& storePath, const TServerSettings& settings) {
    TStore store(storePath);
    store.SaveSettings(settings);
}

// dladdr finds the binary that holds this very function: loaded as /opt/app/libx.so, it gives the
// server library's path in /opt/app. Without an answer the bare file name is returned, which
// Registrations then resolves against the current directory.
std::string DefaultServerLibraryPath() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&DefaultServerLibraryPath), &info) && info.dli_fname)
        return (std::filesystem::path(info.dli_fname).parent_path() / kServerLibraryName).string();
    return kServerLibraryName;
}

namespace {

// One registration per name of the request, checked: the store opens as a
// store and the library exists; both as absolute paths.
std::vector<remote::TServerRegistration> Registrations(const TServerRegistrationRequest& request) {
    if (request.Names.empty()) throw rtl::EOleError("A server registration needs at least one server name");
    const std::string store = Absolute(request.StorePath);
    { TStore check(store); }  // raises unless it opens as a store
    const std::string library = Absolute(request.LibraryPath.empty() ? DefaultServerLibraryPath() : request.LibraryPath);
    std::error_code ec;
    // With the error code passed, a path that cannot be examined counts as not found and raises
    // the message below, not a filesystem exception.
    if (!std::filesystem::is_regular_file(library, ec))
        throw rtl::EOleError("The application server library was not found: " + library);
    std::vector<remote::TServerRegistration> out;
    for (const std::string& name : request.Names) out.push_back({name, request.Computer, {library, store}});
    return out;
}

} // namespace

std::string RegisterServer(const TServerRegistrationRequest& request) {
    // Runs before the registry is opened, so a failed check leaves the registry file as it was.
    // Save is called once, after all names are registered.
    std::vector<remote::TServerRegistration> registrations = Registrations(request);
    remote::TServerRegistry registry(request.RegistryPath.empty() ? remote::TServerRegistry::DefaultPath()
                                                                  : request.RegistryPath);
    for (remote::TServerRegistration& r : registrations) registry.Register(std::move(r));
    registry.Save();
    return registry.Path();
}

void RegisterServerInProcess(const TServerRegistrationRequest& request) {
    // The loop keeps the returned vector alive until it ends, so its elements can be moved from.
    for (remote::TServerRegistration& r : Registrations(request)) remote::RegisterInProcess(std::move(r));
}

} // namespace appserver
