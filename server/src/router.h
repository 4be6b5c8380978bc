// Which endpoint a request names, and the call that answers it.
#pragma once

#include "api.h"
#include "http_request.h"

#include <optional>

namespace sr_server {

Reply route(Api& api, const HttpRequest& request);
// The reply when it can be had without the store (a kept page), else nothing.
std::optional<Reply> routeFromMemory(Api& api, const HttpRequest& request);

} // namespace sr_server
