#pragma once
// What a replay was recorded against: the authored rules in data/*.json. Two
// data directories with the same hash play a replay the same way.
#include <string>

namespace sr {

// FNV-1a 64 over each data/*.json in name order (name, size, bytes), as 16 hex digits.
std::string authoredDataHash(const std::string& dataDir);

} // namespace sr
