// Base64url without padding (RFC 4648, section 5): session tokens, account
// ids, and the replay a weekly challenge's score travels with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sr_wire {

std::string base64Url(std::string_view bytes);
// None for any character outside the alphabet, padding, or a length no encoding has.
std::optional<std::string> fromBase64Url(std::string_view text);

} // namespace sr_wire
