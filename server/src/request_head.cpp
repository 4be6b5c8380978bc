/*
 * Judges a request head in a fixed order, field count, method, framing, then declared size, and
 * returns the first refusal as a finished reply. The size check relies on the framing checks
 * before it, which leave at most one parsed length.
 */
#include "request_head.h"

#include "ascii.h"

#include "sr_wire/wire.h"


#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace sr_server {

namespace http = boost::beast::http;
namespace wire_error = sr_wire::error;

namespace {

// Wider than what the router serves: DELETE, PATCH and OPTIONS pass here and then get its 404, not
// a 405.
constexpr std::array<std::string_view, 7> kMethods{"GET", "HEAD", "POST", "PUT", "DELETE", "PATCH", "OPTIONS"};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Reply badFraming(const std::string& message) { return errorReply(400, wire_error::kBadRequest, message); }

} // namespace

std::optional<Reply> refusalOfHead(const RequestHead& head)
{
    if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > kMaxHeadFields)
        return errorReply(431, wire_error::kTooLarge, "a request head has at most 64 fields");
    // The comparison is case-sensitive, so "get" is refused.
    const std::string_view method(head.method_string().data(), head.method_string().size());
    if (std::find(kMethods.begin(), kMethods.end(), method) == kMethods.end())
        return errorReply(405, wire_error::kMethodNotAllowed, "unsupported method");

    // The parser takes "5, 5" and a repeated equal length; a proxy may take another.
    const auto lengths = head.equal_range(http::field::content_length);
    if (std::distance(lengths.first, lengths.second) > 1)
        return badFraming("a request has at most one Content-Length");
    std::optional<unsigned long long> length;
    if (lengths.first != lengths.second) {
        const auto value = trimmed({lengths.first->value().data(), lengths.first->value().size()});
        // Nineteen digits reach at most 9999999999999999999, which fits 64 unsigned bits, so
        // stoull cannot throw out_of_range; twenty could. A sign, an empty value or "5, 5" fails
        // the digit test.
        if (!allDigits(value) || value.size() > 19) return badFraming("Content-Length must be plain decimal digits");
        length = std::stoull(std::string(value));
    }
    const auto codings = head.equal_range(http::field::transfer_encoding);
    if (codings.first != codings.second) {
        const auto value = trimmed({codings.first->value().data(), codings.first->value().size()});
        // Two fields are refused even when both say chunked, and so is a list such as "gzip,
        // chunked".
        if (std::distance(codings.first, codings.second) > 1 || !sameToken(value, "chunked"))
            return badFraming("the only transfer coding taken is chunked");
        if (length) return badFraming("a request has Content-Length or chunked, not both");
    }
    // Exactly kBodyBytes passes. A chunked body declares no length, so its size is not judged
    // here.
    if (length && *length > sr_wire::limit::kBodyBytes)
        return errorReply(413, wire_error::kTooLarge, "a request body is at most 8192 bytes");
    return std::nullopt;
}

Reply refusalOfUnreadableHead(bool tooLarge)
{
    if (tooLarge) return errorReply(431, wire_error::kTooLarge, "a request head is at most 8192 bytes");
    return badFraming("the request could not be read");
}

} // namespace sr_server
