#pragma once
// The client's connection to an application server: it finds the server's
// registration (registration.h) by ServerGUID or ServerName on ComputerName,
// loads the registered server library (once per process), and creates a
// server on the registered store.  Late-bound calls and providers then go
// through AppServer().
//
// Errors raise rtl::EOleError:
//   "Class not registered: NAME on computer X"          no registration
//   "The store of NAME on computer X was not found: P"   store file missing
//   "Cannot load the application server library P: ..." library fails to load
//   the server's own message                             the server refuses
//                                                        to open the store
#include <memory>
#include <string>

#include "platform/remote/appserver_api.h"

namespace remote {

class TDispatchConnection {
public:
    TDispatchConnection();
    ~TDispatchConnection();
    TDispatchConnection(const TDispatchConnection&) = delete;
    TDispatchConnection& operator=(const TDispatchConnection&) = delete;

    // Settings take effect at the next Open.  An empty computer name is this
    // computer.  When both ServerGUID and ServerName are set, a registration
    // of the GUID wins over one of the name.
    const std::string& ComputerName() const { return computerName_; }
    void SetComputerName(std::string v) { computerName_ = std::move(v); }
    const std::string& ServerGUID() const { return serverGuid_; }
    void SetServerGUID(std::string v) { serverGuid_ = std::move(v); }
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(std::string v) { serverName_ = std::move(v); }
    // The registry file; empty (the default) means TServerRegistry::DefaultPath()
    // as it is when Open runs.
    const std::string& RegistryPath() const { return registryPath_; }
    void SetRegistryPath(std::string v) { registryPath_ = std::move(v); }

    // Does nothing when already connected.
    void Open();
    // Frees the server; does nothing when not connected.
    void Close();
    bool Connected() const { return server_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    // The connected server; raises EOleError when the connection is closed.
    IAppServer& AppServer();

private:
    std::string computerName_, serverGuid_, serverName_, registryPath_;
    std::unique_ptr<IAppServer> server_;
};

} // namespace remote
