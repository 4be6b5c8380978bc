/*
 * Splits a request target at its first '?' and decodes each piece only after it has been cut out.
 * An encoded %3F in the path or %26 in a value therefore stays data and does not act as a
 * separator.
 */
#include "request_target.h"

namespace sr_server {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

RequestTarget splitTarget(std::string_view target)
{
    const auto mark = target.find('?');
    if (mark == std::string_view::npos) return {percentDecoded(target, false), {}};
    return {percentDecoded(target.substr(0, mark), false), std::string(target.substr(mark + 1))};
}

std::string percentDecoded(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so a trailing "%4" is copied as it stands. "%2F"
        // gives 2 * 16 + 15 = 47, a slash. Output is not decoded again: "%2541" ends as "%41".
        if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += plusIsBlank && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::optional<std::string> queryParameter(std::string_view query, std::string_view name)
{
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const auto equals = pair.find('=');
        // The name is decoded too before it is compared.
        if (percentDecoded(pair.substr(0, equals), true) == name)
            return equals == std::string_view::npos ? std::string() : percentDecoded(pair.substr(equals + 1), true);
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

} // namespace sr_server
