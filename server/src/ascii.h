// HTTP's case-blind comparison of tokens (codings, field values).
#pragma once

#include <algorithm>
#include <string_view>

namespace sr_server {

inline bool sameToken(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace sr_server
