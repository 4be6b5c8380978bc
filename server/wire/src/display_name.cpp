/*
 * Decides whether a display name is acceptable by decoding it to code points and classifying each
 * one. A control or bidirectional control character refuses the name at once. Blanks and invisible
 * characters are allowed, but at least one character must be neither.
 */
#include "sr_wire/display_name.h"

#include "sr_wire/utf8.h"
#include "sr_wire/wire.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sr_wire {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Embeddings, overrides and isolates; the marks U+200E and U+200F are not among them and merely
// count as invisible.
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

// Unicode's format characters (Cf) and line and paragraph separators (Zl, Zp),
// as of Unicode 15: nothing a reader sees, so no name is made of them alone.
constexpr std::array<std::pair<char32_t, char32_t>, 21> kInvisible{{
    {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
    {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool isInvisible(char32_t c)
{
    return std::any_of(kInvisible.begin(), kInvisible.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

} // namespace

bool isValidDisplayName(std::string_view name)
{
    auto points = decodeUtf8(name);
    // Length counts code points, not bytes: 32 letters of two bytes each pass, 33 ASCII letters do
    // not.
    if (!points || points->empty() || points->size() > limit::kDisplayNameCodePoints) return false;
    bool nothingToSee = true;
    for (char32_t c : *points) {
        if (isControl(c) || isBidiControl(c)) return false;
        // Both tests are needed: U+00A0 is only in the blank list, U+00AD only in the invisible
        // table.
        if (!isBlank(c) && !isInvisible(c)) nothingToSee = false;
    }
    return !nothingToSee;
}

} // namespace sr_wire
