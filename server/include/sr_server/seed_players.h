// Players written straight into a SQLite store before a server opens it, so a
// load run starts from a board of a million and a scenario from rivals it
// knows, without logging each one in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sr_server {

struct SeededPlayer {
    std::string displayName;
    int64_t score = 0;
    bool thisWeek = false; // on the board of the week of nowMicros too, not only all time
};

// Adds count accounts with a TotalScore record each, player(i) for i from 0:
// who reached a score earlier comes first among equals. Throws std::runtime_error.
void seedSqlitePlayers(const std::string& path, int count, const std::function<SeededPlayer(int)>& player,
                       int64_t nowMicros);

} // namespace sr_server
