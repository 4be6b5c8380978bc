// The embedded store: one SQLite file in WAL mode with synchronous=FULL.
// One writer thread owns the only writing connection and commits the writes
// waiting for it together (one fsync for many requests); reads run on
// connections of their own, so they never wait for a commit.
#pragma once

#include "store.h"

#include <memory>
#include <string>

namespace sr_server {

std::unique_ptr<Store> openSqliteStore(const std::string& path, int readers);

} // namespace sr_server
