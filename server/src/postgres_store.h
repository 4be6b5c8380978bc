// The shared store: PostgreSQL through a small pool of libpq connections, so any
// number of stateless servers can serve one database.
#pragma once

#include "store.h"

#include <memory>
#include <string>

namespace sr_server {

std::unique_ptr<Store> openPostgresStore(const std::string& url, int connections);

} // namespace sr_server
