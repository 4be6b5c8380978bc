#pragma once
#include <string>

namespace sr {

// The text without surrounding blanks (spaces, tabs, line ends).
inline std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace sr
