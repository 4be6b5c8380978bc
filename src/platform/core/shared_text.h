#pragma once
// Texts that thousands of objects repeat (tags, the model a figure wears):
// one string for each text for the whole run, each holder a pointer to it.
#include <string>

namespace sr {

// The one string of a text; it lives as long as the process.
const std::string& sharedString(const std::string& text);

class SharedText {
public:
    SharedText() : text_(&sharedString({})) {}
    SharedText(const std::string& text) : text_(&sharedString(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    operator const std::string&() const { return *text_; }
    const std::string& str() const { return *text_; }
    bool empty() const { return text_->empty(); }
    bool operator==(const SharedText& other) const { return text_ == other.text_; }
    bool operator==(const std::string& other) const { return *text_ == other; }

private:
    const std::string* text_;
};

} // namespace sr
