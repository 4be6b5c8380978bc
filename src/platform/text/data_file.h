#pragma once
// An authored data file read whole and checked by the parser of its kind:
// parse(text, path, problem) returns the data and leaves problem empty when
// they hold, else sets it, naming the file, the place and the rule broken. A
// file that cannot be read is refused too: "LABEL: cannot read PATH (reason)".
#include <optional>
#include <string>
#include <utility>

#include "platform/text/data_node.h"
#include "platform/text/json_text.h"
#include "platform/text/text_file.h"

namespace sr {

// The document in text as read(DataNode) reads it; none, with problem set to
// "LABEL FILE: " and the syntax error or the failed DataNode check, when it
// does not hold.
template <class Read>
auto readDataDocument(const std::string& label, const std::string& text, const std::string& file, std::string& problem,
                      Read read) -> decltype(read(std::declval<const DataNode&>())) {
    std::string syntax;
    const auto root = parseJsonText(text, syntax);
    if (!root) {
        problem = label + " " + file + ": " + syntax;
        return {};
    }
    try {
        return read(DataNode(*root));
    } catch (const DataError& e) {
        problem = label + " " + file + ": " + e.what();
        return {};
    }
}

template <class Parse>
auto readDataFile(const std::string& label, const std::string& path, std::string& problem, Parse parse)
    -> decltype(parse(std::string(), path, problem)) {
    const auto file = readTextFileWithReason(path);
    if (!file.text) {
        problem = label + ": cannot read " + path + " (" + file.reason + ")";
        return {};
    }
    return parse(*file.text, path, problem);
}

// What refuses the file at path; none when it holds.
template <class Parse>
std::optional<std::string> dataFileProblem(const std::string& label, const std::string& path, Parse parse) {
    std::string problem;
    readDataFile(label, path, problem, parse);
    if (problem.empty()) return std::nullopt;
    return problem;
}

} // namespace sr
