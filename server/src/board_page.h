// A board read's reply text, written straight from the rows: the reads the
// servers answer most, so no document is built to be dumped. The bytes are
// those of the JSON library's dump of the same document (members in name
// order, the same escapes).
#pragma once

#include "store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sr_server {

std::string boardPageText(const std::vector<LeaderboardRow>& rows, int64_t total);

} // namespace sr_server
