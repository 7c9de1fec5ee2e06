// The entry point of the in-process server library libMNmDorvaServer.so, the
// library that server registrations name (platform/remote/registration.h).
#include "appserver/server.h"

extern "C" __attribute__((visibility("default"))) remote::IAppServer* MorvexCreateAppServer(const char* storePath) {
    return appserver::CreateAppServer(storePath ? storePath : "").release();
}
