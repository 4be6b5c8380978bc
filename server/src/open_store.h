// Picks the store a database URL names: "sqlite:PATH" or "postgresql://...".
#pragma once

#include "store.h"

#include <memory>
#include <string>

namespace sr_server {

// Throws StoreUnavailable when the store cannot be opened, std::invalid_argument
// when the URL names no store this server knows.
std::unique_ptr<Store> openStore(const std::string& url, int connections);

} // namespace sr_server
