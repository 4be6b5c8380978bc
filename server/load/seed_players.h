// Players written straight into a SQLite store before the server opens it, so
// a load run can start from a board of a million without logging each in.
#pragma once

#include <string>

namespace sr_load {

// Adds count accounts, each with a TotalScore record; throws std::runtime_error.
void seedSqlitePlayers(const std::string& path, int count);

} // namespace sr_load
