/*
 * Checks one JSON value at a time and turns it into a plain C++ value. Indexing and listing hand
 * out child nodes that carry a longer pointer, and the typed readers end the walk. A check that
 * does not hold goes through fail, which throws with that pointer in front. Nodes point into the
 * parsed document without owning it, so it must outlive them.
 */
#include "platform/text/data_node.h"

#include <cmath>
#include <cstdio>

namespace sr {

namespace {

// The replace handler matters: with the default one, dump throws its own exception on a string
// that is not valid UTF-8, and the message being built would be lost.
std::string shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string bound(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace

void DataNode::fail(const std::string& problem) const {
    throw DataError((where_.empty() ? std::string("the document") : where_) + " " + problem);
}

DataNode DataNode::operator[](const std::string& key) const {
    if (!value_->is_object()) fail("must be an object");
    const auto found = value_->find(key);
    const std::string at = where_ + "/" + key;
    // A node is made for the absent place just so that the message names it: asking /levels/2 for
    // speed reports "/levels/2/speed is missing".
    if (found == value_->end()) DataNode(*value_, at).fail("is missing");
    return DataNode(*found, at);
}

std::vector<DataNode> DataNode::list() const {
    if (!value_->is_array()) fail("must be a list");
    std::vector<DataNode> out;
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) out.emplace_back((*value_)[i], where_ + "/" + std::to_string(i));
    return out;
}

double DataNode::number(double min, double max) const {
    const auto bounds = "a number from " + bound(min) + " to " + bound(max);
    if (!value_->is_number()) fail("must be " + bounds + ", not " + shown(*value_));
    const double v = value_->get<double>();
    if (!(v >= min && v <= max)) fail("must be " + bounds + ", not " + shown(*value_));
    return v;
}

int DataNode::integer(int min, int max) const {
    const auto bounds = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!value_->is_number()) fail("must be " + bounds + ", not " + shown(*value_));
    // Compared as a double first, so no out-of-range value is ever converted to int.
    const double v = value_->get<double>();
    // 2.0 passes as 2, while 2.5 is refused because its floor is 2.
    if (!(v >= min && v <= max) || v != std::floor(v)) fail("must be " + bounds + ", not " + shown(*value_));
    return static_cast<int>(v);
}

std::string DataNode::text() const {
    if (!value_->is_string()) fail("must be a text, not " + shown(*value_));
    return value_->get<std::string>();
}

bool DataNode::boolean() const {
    if (!value_->is_boolean()) fail("must be true or false, not " + shown(*value_));
    return value_->get<bool>();
}

} // namespace sr
