/*
 * Decodes UTF-8 strictly into code points: the lead byte fixes the length, each continuation byte
 * adds six bits, and one malformed sequence rejects the whole text. Empty input gives an empty
 * string.
 */
#include "sr_wire/utf8.h"

namespace sr_wire {

std::optional<std::u32string> decodeUtf8(std::string_view text)
{
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        char32_t minimum;
        if (lead < 0x80) { out += lead; ++i; continue; }
        if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
        else return std::nullopt;
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end
        // fails before it is read.
        if (i + extra >= text.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = cp << 6 | (next & 0x3F);
        }
        // Overlong forms fail on minimum: C0 80 decodes to 0, below 0x80.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp;
        i += extra + 1;
    }
    return out;
}

} // namespace sr_wire
