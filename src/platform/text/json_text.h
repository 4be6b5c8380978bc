#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sr {

// The document in text, or nothing with error set to where and why it is not
// JSON ("parse error at line 3, column 7: syntax error while parsing ...").
std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& error);

} // namespace sr
