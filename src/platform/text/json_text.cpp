#include "platform/text/json_text.h"

namespace sr {

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) { // parse errors, and numbers too large for a double
        error = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const auto tag = error.find("] "); error.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            error.erase(0, tag + 2);
        return std::nullopt;
    }
}

} // namespace sr
