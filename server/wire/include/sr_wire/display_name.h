// The display-name rule, shared by the server that enforces it and the game's
// name entry that wants to say no before sending.
#pragma once

#include <string_view>

namespace sr_wire {

// Valid UTF-8 of 1-32 code points, without control or bidirectional-override
// characters, and not only blanks and invisible (format) characters.
bool isValidDisplayName(std::string_view name);

} // namespace sr_wire
