#pragma once
// Whole text files. Only regular files are read: a directory, FIFO or device
// at the path is refused at once, so a FIFO never blocks the game.
#include <optional>
#include <string>

namespace sr {

enum class FileProblem { None, Absent, NotRegular, Unreadable };

struct TextFile {
    std::optional<std::string> text; // the whole file, when it was read
    FileProblem problem = FileProblem::None;
    std::string reason; // why not, for messages: "No such file or directory", "is a directory"
};

TextFile readTextFileWithReason(const std::string& path);
// The whole file as text; nothing when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path);

// "is a directory" (a FIFO, a device...) when something other than a regular
// file is at path, following symbolic links; nothing when it is one or absent.
std::optional<std::string> notRegularFile(const std::string& path);

// Replaces the file with text so that a crash leaves the old or the new file,
// never half of one: a temp file of its own (owner only; the process id and a
// count in its name, so two writers never share one), fsync, rename, and an
// fsync of the folder. Creates missing folders. False, with why set, when any
// step fails.
bool writeTextFileAtomically(const std::string& path, const std::string& text, std::string* why = nullptr);
// Removes temp files of path left behind by processes that no longer run.
void removeStaleTempFiles(const std::string& path);
// Renames a file that cannot be used to path.corrupt-N, the first N free,
// never replacing anything there; the name it was kept as, or nothing and why.
std::optional<std::string> keepAside(const std::string& path, std::string& why);
// path + suffix; a file name too long for that is shortened first, the same
// way for every suffix, so kept-aside and temp names always fit.
std::string siblingPath(const std::string& path, const std::string& suffix);

} // namespace sr
