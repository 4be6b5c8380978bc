#pragma once
// The authored data files the scenes and the ads are built from, checked whole
// before the engine starts, so a wrong one stops the game before it touches
// anything (backend.json is checked as the program reads it).
#include <optional>
#include <string>

namespace sr {

// The first problem, naming the file, the place in it as a JSON pointer (or
// the line and column of a syntax error) and the rule broken; none when every
// file holds.
std::optional<std::string> dataFilesProblem(const std::string& dataDir);

} // namespace sr
