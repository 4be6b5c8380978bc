#pragma once
#include <optional>
#include <string>

namespace sr {

// The whole file as text; nothing when it cannot be opened.
std::optional<std::string> readTextFile(const std::string& path);

} // namespace sr
