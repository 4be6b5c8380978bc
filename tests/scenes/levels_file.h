#pragma once
// Levels files for the loader's cases: a whole file (all ten levels) around
// the level 1 a case gives, the others one small level each, so a case can
// break one thing in level 1 alone.
#include <string>

namespace sr::test {

inline const std::string kOneZombie = R"("zombies": [{"position": [0,0,9], "maxHits": 1, "speed": 1}])";

// A small level; rest holds its zombies and whatever else it carries.
inline std::string smallLevel(int number, const std::string& rest = kOneZombie) {
    return R"({"level": )" + std::to_string(number) + R"(, "name": "A", "levelTime": 9, "objective": "Hold",
        "origin": [0,0,0], "perch": [0,10,-55], "scenery": [],
        "civilian": {"behaviour": "PlayerFlee", "position": [0,0,0], "goal": [1,0,0]}, )" +
           rest + "}";
}

inline std::string levelsFile(const std::string& levelOne, const std::string& head = R"("bulletSpeed": 100,)",
                              int levelCount = 10) {
    std::string levels = levelOne;
    for (int n = 2; n <= levelCount; ++n) levels += ", " + smallLevel(n);
    return "{" + head + R"( "groanClip": "g", "dieClip": "d", "levels": [)" + levels + "]}";
}

} // namespace sr::test
