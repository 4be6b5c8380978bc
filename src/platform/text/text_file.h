#pragma once
#include <optional>
#include <string>

namespace sr {

// The whole file as text; nothing when it cannot be opened.
std::optional<std::string> readTextFile(const std::string& path);

// Replaces the file with text so that a crash leaves the old or the new file,
// never half of one: a private temp file (owner only), fsync, rename, and an
// fsync of the folder. Creates missing folders. False when any step fails.
bool writeTextFileAtomically(const std::string& path, const std::string& text);

} // namespace sr
