// Which endpoint a request names, and the call that answers it.
#pragma once

#include "api.h"
#include "http_request.h"

namespace sr_server {

Reply route(Api& api, const HttpRequest& request);

} // namespace sr_server
