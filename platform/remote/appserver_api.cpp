#include "platform/remote/appserver_api.h"

namespace remote {
IAppServer::~IAppServer() = default;
} // namespace remote
