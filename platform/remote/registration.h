#pragma once
// Server registrations: which application server answers to a server name on
// a computer.  A server name is a ProgID ("MNmDorva.MNmDorvaDmr"), a
// server-side assembly name ("MNmDorvaBD.MNmDorva") or a class GUID (with or
// without braces); names compare without regard to case.  The endpoint is an
// in-process server library with the store it serves.
//
// Registrations live in a small JSON file: $MORVEX_REGISTRY when set, else
// $XDG_CONFIG_HOME/morvex/servers.json, else ~/.config/morvex/servers.json:
//   { "version": 1,
//     "servers": [ { "server": "MNmDorva.MNmDorvaDmr", "computer": "",
//                    "library": "/opt/morvex/libMNmDorvaServer.so",
//                    "store": "/srv/morvex/nomina.db" } ] }
// An empty computer stands for this computer; so do "localhost", "." and this
// machine's host name when a registration is made or looked up.
//
// A program may also register a server for its own process only (the host
// does so for the store of one run): such registrations are never written to
// the file, and a registry's lookups answer from them before the file's, so
// parallel processes on different stores never see each other's store.
#include <string>
#include <string_view>
#include <vector>

namespace remote {

constexpr std::string_view kServerProgId = "MNmDorva.MNmDorvaDmr";
constexpr std::string_view kServerAssemblyName = "MNmDorvaBD.MNmDorva";

struct TServerEndpoint {
    std::string LibraryPath;  // the in-process server library
    std::string StorePath;    // the store it opens
};

struct TServerRegistration {
    std::string Server;
    std::string Computer;     // "" for this computer
    TServerEndpoint Endpoint;
};

// Whether a computer name means this computer.
bool IsThisComputer(std::string_view computer);
// This machine's host name ("localhost" when it cannot be read).
std::string ThisComputerName();

// Registers for this process only (replacing one of the same server and
// computer); raises rtl::EOleError without a server name.
void RegisterInProcess(TServerRegistration registration);
// Forgets every registration of this process.
void ClearInProcessRegistrations();

class TServerRegistry {
public:
    static std::string DefaultPath();

    // Reads the file when it exists (a missing file is an empty registry).
    // A file that cannot be read or is not a registry raises rtl::EOleError.
    // The registrations of this process are taken as they are now.
    explicit TServerRegistry(std::string path = DefaultPath());

    const std::string& Path() const { return path_; }
    const std::vector<TServerRegistration>& Entries() const { return entries_; }

    // The file's registrations; those of this process are not among them.
    // Find: null when no registration matches; one of this process wins.
    const TServerRegistration* Find(std::string_view server, std::string_view computer) const;
    // Adds the registration or replaces the one of the same server and computer.
    void Register(TServerRegistration registration);
    bool Unregister(std::string_view server, std::string_view computer);

    // Writes the file whole (temporary file and rename), creating its folder.
    // Raises rtl::EOleError.
    void Save() const;

private:
    std::string path_;
    std::vector<TServerRegistration> entries_;
    std::vector<TServerRegistration> inProcess_;
};

} // namespace remote
