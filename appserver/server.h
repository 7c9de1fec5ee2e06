#pragma once
// The application server over one store: the late-bound methods
//   Set_Appserver(protocol, computer)
//   ProgramLogin(input array, output array, error text)   -> 0, 1 or 2 (login.h)
//   AsignaEmpresa(array holding the company code)
//   ActualizarSalidas(program)
//   ExecRemoteFunction(name, in, out, error)              -> 0 or 1 (remote_functions.h)
// and the named providers (providers.h).  Method names compare without
// regard to case.  Each server instance holds one session: the user of its
// last successful login and the company of its last AsignaEmpresa.
#include <memory>
#include <string>

#include "platform/remote/appserver_api.h"

namespace appserver {

// Opens the store (raises EDatabaseError when it is missing or not a store).
std::unique_ptr<remote::IAppServer> CreateAppServer(const std::string& storePath);

} // namespace appserver
