/*
 * Keeps server registrations in two lists: one shared by the whole process under a mutex, the
 * other read from a JSON file by each registry object. The constructor copies the process list and
 * then parses the file, so a registry is a snapshot that later RegisterInProcess calls do not
 * change. Computer names are reduced to a key when stored and again when looked up, while server
 * names are compared loosely at each match. Register and Unregister change memory only, until Save
 * writes the file's entries.
 */
#include "platform/remote/registration.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace remote {
namespace {

constexpr int kFileVersion = 1;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // Without HOME the user database decides, and failing that the current folder.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// GUIDs are written with or without braces.
std::string_view WithoutBraces(std::string_view name) {
    // The size test comes first because front and back are undefined on an empty view; "{AB}"
    // gives "AB", and a name with only one brace is kept whole.
    if (name.size() >= 2 && name.front() == '{' && name.back() == '}') return name.substr(1, name.size() - 2);
    return name;
}

bool SameServer(std::string_view a, std::string_view b) {
    return rtl::SameText(WithoutBraces(rtl::Trim(a)), WithoutBraces(rtl::Trim(b)));
}

// "" for this computer, otherwise the name in lower case.
std::string ComputerKey(std::string_view computer) {
    // Applying this to a key again gives the same key, so values that are already normalised may
    // pass through it.
    return IsThisComputer(computer) ? std::string() : rtl::LowerCase(rtl::Trim(computer));
}

// The registrations of this process, shared by every registry object.
std::mutex gInProcessMutex;
std::vector<TServerRegistration> gInProcess;

// Every stored Computer must be a key as made here, because Put and FindIn compare it exactly.
// Server keeps its case and braces, which SameServer ignores.
TServerRegistration Normalised(TServerRegistration registration) {
    if (rtl::Trim(registration.Server).empty()) throw rtl::EOleError("A server registration needs a server name");
    registration.Server = rtl::Trim(registration.Server);
    registration.Computer = ComputerKey(registration.Computer);
    return registration;
}

// Adds the registration to the list or replaces the one of the same server
// and computer.
void Put(std::vector<TServerRegistration>& list, TServerRegistration registration) {
    // The whole entry is replaced, endpoint and spelling of the name included, and keeps its place
    // in the list. For gInProcess the caller must hold the mutex.
    for (TServerRegistration& r : list)
        if (r.Computer == registration.Computer && SameServer(r.Server, registration.Server)) {
            r = std::move(registration);
            return;
        }
    list.push_back(std::move(registration));
}

const TServerRegistration* FindIn(const std::vector<TServerRegistration>& list, std::string_view server,
                                  std::string_view computer) {
    // The result points into the list, so it is valid only until that list is changed or
    // destroyed.
    std::string key = ComputerKey(computer);
    for (const TServerRegistration& r : list)
        if (r.Computer == key && SameServer(r.Server, server)) return &r;
    return nullptr;
}

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw rtl::EOleError("Server registry " + path + ": " + why);
}

} // namespace

std::string ThisComputerName() {
    // One byte less is offered than the array holds, so the text stays zero-terminated even if a
    // long name is cut.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
    return name;
}

bool IsThisComputer(std::string_view computer) {
    std::string c = rtl::Trim(computer);
    if (c.empty() || c == "." || rtl::SameText(c, "localhost")) return true;
    std::string host = ThisComputerName();
    if (rtl::SameText(c, host)) return true;
    // The host's short name, or the short name of a fully qualified name given.
    auto shortName = [](std::string_view s) { return s.substr(0, s.find('.')); };
    // Only the part before the first dot counts: on host "pc7.lan" both "PC7" and "pc7" match. A
    // name without a dot is taken whole, since find then gives npos.
    return rtl::SameText(shortName(c), shortName(host));
}

std::string TServerRegistry::DefaultPath() {
    std::string path = Env("MORVEX_REGISTRY");
    if (!path.empty()) return path;
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = HomeFolder() + "/.config";
    return config + "/morvex/servers.json";
}

void RegisterInProcess(TServerRegistration registration) {
    // Done before locking, so the check that may throw and the host name query do not hold up
    // other threads.
    registration = Normalised(std::move(registration));
    std::lock_guard lock(gInProcessMutex);
    Put(gInProcess, std::move(registration));
}

void ClearInProcessRegistrations() {
    std::lock_guard lock(gInProcessMutex);
    gInProcess.clear();
}

TServerRegistry::TServerRegistry(std::string path) : path_(std::move(path)) {
    {
        // The lock covers just the copy and is released before the file is read.
        std::lock_guard lock(gInProcessMutex);
        inProcess_ = gInProcess;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) Fail(path_, std::string("cannot be read: ") + std::strerror(errno));
    nlohmann::json doc;
    // Fail raises EOleError, which the handler below does not catch, so its messages are not
    // wrapped a second time.
    try {
        doc = nlohmann::json::parse(in);
        const auto& servers = doc.at("servers");
        if (!servers.is_array()) Fail(path_, "\"servers\" is not a list");
        for (const auto& s : servers) {
            TServerRegistration r;
            // A missing "server", "library" or "store" raises a JSON exception through at, whereas
            // a missing "computer" means this computer.
            r.Server = s.at("server").get<std::string>();
            r.Computer = ComputerKey(s.value("computer", std::string()));
            r.Endpoint.LibraryPath = s.at("library").get<std::string>();
            r.Endpoint.StorePath = s.at("store").get<std::string>();
            // The key can be present with a blank value, which at accepts, so this needs its own
            // test.
            if (rtl::Trim(r.Server).empty()) Fail(path_, "a registration has no server name");
            entries_.push_back(std::move(r));
        }
    } catch (const nlohmann::json::exception& e) {
        Fail(path_, std::string("not a valid registry: ") + e.what());
    }
}

const TServerRegistration* TServerRegistry::Find(std::string_view server, std::string_view computer) const {
    // The pointer refers to this registry's own lists: it ends with the registry, and Register or
    // Unregister may invalidate it.
    if (const TServerRegistration* r = FindIn(inProcess_, server, computer)) return r;
    return FindIn(entries_, server, computer);
}

void TServerRegistry::Register(TServerRegistration registration) { Put(entries_, Normalised(std::move(registration))); }

bool TServerRegistry::Unregister(std::string_view server, std::string_view computer) {
    std::string key = ComputerKey(computer);
    auto before = entries_.size();
    // Removes every match, so duplicates that came from the file go together; the process
    // registrations are untouched and Find may still answer from them.
    std::erase_if(entries_, [&](const TServerRegistration& r) { return r.Computer == key && SameServer(r.Server, server); });
    return entries_.size() != before;
}

void TServerRegistry::Save() const {
    nlohmann::json servers = nlohmann::json::array();
    for (const TServerRegistration& r : entries_)
        servers.push_back({{"server", r.Server},
                           {"computer", r.Computer},
                           {"library", r.Endpoint.LibraryPath},
                           {"store", r.Endpoint.StorePath}});
    const std::string text = nlohmann::json{{"version", kFileVersion}, {"servers", servers}}.dump(2) + "\n";

    std::filesystem::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) Fail(path_, "cannot create its folder: " + ec.message());
    // The temporary file lies in the target's folder because rename replaces a file atomically
    // only within one file system. mkstemp writes the unique name over the six X's in place.
    std::string temporary = path_ + ".partial-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail(path_, std::string("cannot be written: ") + std::strerror(errno));
    // The data is forced to disk before the rename, so the registry's name does not come to stand
    // for contents that were never written out. A short write counts as a failure.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno; a failed rename sets it anew and is read
    // below before unlink.
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(temporary.c_str());
        Fail(path_, std::string("cannot be written: ") + std::strerror(err));
    }
}

} // namespace remote
