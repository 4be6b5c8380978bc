#pragma once
#include <string>
#include <string_view>

namespace sr {

// The text with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD; replaced tells whether any was.
std::string toValidUtf8(std::string_view text, bool& replaced);

} // namespace sr
