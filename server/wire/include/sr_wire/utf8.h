// Strict UTF-8 decoding: no overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sr_wire {

std::optional<std::u32string> decodeUtf8(std::string_view text);

} // namespace sr_wire
