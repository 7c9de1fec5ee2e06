/*
 * Turns a registration into a live server object. Open looks the name up in a registry built
 * afresh for that call, checks that the store is a regular file, fetches the library's factory
 * function and lets it create the server, which the connection then owns through server_. The
 * factories sit in a process-wide cache behind a mutex, so connections can share a library, while
 * a connection's own members have no lock. AppServer works only between a successful Open and the
 * next Close.
 */
#include "platform/remote/dispatch_connection.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/remote/registration.h"
#include "platform/rtl/exceptions.h"

namespace remote {
namespace {

// Server libraries are loaded once per process and stay loaded: servers
// created by them may outlive any one connection, and their code must too.
TCreateAppServerFn ServerFactory(const std::string& libraryPath) {
    // Held for the whole call, dlopen included, so two threads asking for the same library cannot
    // both load it.
    static std::mutex mutex;
    static std::map<std::string, TCreateAppServerFn> loaded;
    std::lock_guard lock(mutex);
    std::error_code ec;
    // Different spellings of one path, such as /opt/a/../x.so and /opt/x.so, share one cache
    // entry; when no canonical form can be worked out, the path as given is the key.
    std::string key = std::filesystem::weakly_canonical(libraryPath, ec).string();
    if (ec || key.empty()) key = libraryPath;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;

    void* handle = ::dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        throw rtl::EOleError("Cannot load the application server library " + libraryPath + ": " +
                             (why ? why : "unknown error"));
    }
    auto create = reinterpret_cast<TCreateAppServerFn>(::dlsym(handle, kCreateAppServerSymbol));
    if (!create) {
        ::dlclose(handle);
        throw rtl::EOleError("Cannot load the application server library " + libraryPath + ": it does not export " +
                             kCreateAppServerSymbol);
    }
    // Reached only on success, so a failed load is not remembered and the next Open tries again.
    loaded.emplace(key, create);
    return create;
}

} // namespace

TDispatchConnection::TDispatchConnection() = default;
TDispatchConnection::~TDispatchConnection() { Close(); }

void TDispatchConnection::Open() {
    if (server_) return;
    // Serves the messages only; the lookup below tries the GUID first and falls back to the name.
    const std::string name = !serverName_.empty() ? serverName_ : serverGuid_;
    if (name.empty()) throw rtl::EOleError("The connection names no application server (ServerName or ServerGUID)");
    const std::string computer = IsThisComputer(computerName_) ? ThisComputerName() : computerName_;

    TServerRegistry registry(registryPath_.empty() ? TServerRegistry::DefaultPath() : registryPath_);
    const TServerRegistration* found = nullptr;
    if (!serverGuid_.empty()) found = registry.Find(serverGuid_, computerName_);
    if (!found && !serverName_.empty()) found = registry.Find(serverName_, computerName_);
    if (!found) throw rtl::EOleError("Class not registered: " + name + " on computer " + computer);

    const TServerEndpoint endpoint = found->Endpoint;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(endpoint.StorePath, ec))
        throw rtl::EOleError("The store of " + name + " on computer " + computer +
                             " was not found: " + endpoint.StorePath);

    TCreateAppServerFn create = ServerFactory(endpoint.LibraryPath);
    IAppServer* server = nullptr;
    try {
        // Whatever the handlers below catch leaves as EOleError, and server_ is still empty then,
        // so Open can be called again.
        server = create(endpoint.StorePath.c_str());
    } catch (const rtl::Exception& e) {
        throw rtl::EOleError(e.Message());
    } catch (const std::exception& e) {
        throw rtl::EOleError(e.what());
    }
    if (!server) throw rtl::EOleError("The application server " + name + " could not be created");
    server_.reset(server);
}

void TDispatchConnection::Close() { server_.reset(); }

IAppServer& TDispatchConnection::AppServer() {
    if (!server_) throw rtl::EOleError("The connection to the application server is not open");
    return *server_;
}

} // namespace remote
