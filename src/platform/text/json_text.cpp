#include "platform/text/json_text.h"

#include <algorithm>

namespace sr {

namespace {

using nlohmann::json;

// Reads a document only to learn where reading stops: the library names the
// line and column of a syntax error, but not of a number too large for a double.
class StopFinder : public json::json_sax_t {
public:
    std::size_t stoppedAt = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        stoppedAt = position;
        return false;
    }
};

// " at line L, column C" of the place reading stops, as the library words it.
std::string placeOfStop(const std::string& text) {
    StopFinder finder;
    json::sax_parse(text, &finder);
    const auto upTo = text.begin() + static_cast<std::ptrdiff_t>(std::min(finder.stoppedAt, text.size()));
    const auto line = std::count(text.begin(), upTo, '\n') + 1;
    const auto lineStart = std::find(std::make_reverse_iterator(upTo), text.rend(), '\n').base();
    return " at line " + std::to_string(line) + ", column " + std::to_string(upTo - lineStart);
}

} // namespace

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& error) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) { // parse errors, and numbers too large for a double
        error = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const auto tag = error.find("] "); error.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            error.erase(0, tag + 2);
        if (dynamic_cast<const json::out_of_range*>(&e)) error += placeOfStop(text);
        return std::nullopt;
    }
}

} // namespace sr
