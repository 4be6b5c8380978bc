/*
 * Builds the reply in one string by plain appends. Two helpers write quoted text and member names;
 * the page function writes the rows in the order given, then the total. Member order is simply the
 * order of the calls, so a new member has to be placed by its name.
 */
#include "board_page.h"

#include "sr_wire/wire.h"

#include <cstdio>

namespace sr_server {

namespace {

namespace field = sr_wire::field;

// As the JSON library escapes text: the short forms, \u00XX for the other
// control characters, everything else (UTF-8 included) as it is.
void appendString(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they
            // would pass this test and be escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// name goes out unescaped, so it must hold no quote, backslash or control character.
void appendMember(std::string& out, const char* name)
{
    out += '"';
    out += name;
    out += "\":";
}

} // namespace

std::string boardPageText(const std::vector<LeaderboardRow>& rows, int64_t total)
{
    std::string out;
    // An estimate that only saves reallocations; longer text still fits.
    out.reserve(32 + rows.size() * 112);
    out += '{';
    appendMember(out, field::kEntries);
    out += '[';
    for (const auto& row : rows) {
        // The text ends in '[' only before the first row, as each row ends in '}'.
        if (out.back() != '[') out += ',';
        out += '{';
        appendMember(out, field::kAccountId);
        appendString(out, row.publicId);
        out += ',';
        appendMember(out, field::kDisplayName);
        if (row.displayName) appendString(out, *row.displayName);
        else out += "null";
        out += ',';
        appendMember(out, field::kOrigination);
        appendString(out, row.origination);
        out += ',';
        appendMember(out, field::kPosition);
        out += std::to_string(row.position);
        out += ',';
        appendMember(out, field::kScore);
        out += std::to_string(row.score);
        out += '}';
    }
    out += "],";
    appendMember(out, field::kTotal);
    out += std::to_string(total);
    out += '}';
    return out;
}

} // namespace sr_server
