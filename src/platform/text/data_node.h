#pragma once
// Reading authored data files (levels, play, ads) with every value checked.
// A DataNode is one value of a document and knows where it sits; a missing
// key, a wrong type or a number out of its bounds throws DataError naming the
// place as a JSON pointer (/levels/2/zombies/0/speed) and the bound broken.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sr {

struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DataNode {
public:
    explicit DataNode(const nlohmann::json& value, std::string where = "") : value_(&value), where_(std::move(where)) {}

    bool has(const std::string& key) const { return value_->is_object() && value_->contains(key); }
    DataNode operator[](const std::string& key) const; // throws when missing
    std::vector<DataNode> list() const;                // throws unless a list
    double number(double min, double max) const;
    float real(float min, float max) const { return static_cast<float>(number(min, max)); }
    int integer(int min, int max) const;
    std::string text() const;
    bool boolean() const;
    const nlohmann::json& json() const { return *value_; }

    // The value at key, or fallback when the key is absent.
    float real(const std::string& key, float min, float max, float fallback) const {
        return has(key) ? (*this)[key].real(min, max) : fallback;
    }
    int integer(const std::string& key, int min, int max, int fallback) const {
        return has(key) ? (*this)[key].integer(min, max) : fallback;
    }

    const std::string& where() const { return where_; }
    [[noreturn]] void fail(const std::string& problem) const;

private:
    const nlohmann::json* value_;
    std::string where_;
};

} // namespace sr
