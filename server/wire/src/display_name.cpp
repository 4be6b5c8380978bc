#include "sr_wire/display_name.h"

#include "sr_wire/utf8.h"
#include "sr_wire/wire.h"

namespace sr_wire {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isBidiControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isBlank(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200D) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 ||
           c == 0x3000 || c == 0xFEFF;
}

} // namespace

bool isValidDisplayName(std::string_view name)
{
    auto points = decodeUtf8(name);
    if (!points || points->empty() || points->size() > limit::kDisplayNameCodePoints) return false;
    bool allBlank = true;
    for (char32_t c : *points) {
        if (isControl(c) || isBidiControl(c)) return false;
        if (!isBlank(c)) allBlank = false;
    }
    return !allBlank;
}

} // namespace sr_wire
