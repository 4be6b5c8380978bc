// A board page written straight from its rows reads as the JSON library
// would have written it, whatever the names hold.
#include "board_page.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace sr_server;
using nlohmann::json;

TEST(BoardPage, IsTheJsonLibrarysTextOfTheSameRows)
{
    // nullopt and "" stand side by side because the page must keep them apart: null for a player
    // with no name, an empty string for an empty one.
    const std::vector<std::optional<std::string>> names = {
        std::nullopt,
        "",
        "Ann",
        "quote \" and back\\slash",
        "tab\there, line\nbreak, \b\f\r and \x01\x1f",
        "\xF0\x9F\xA7\x9F zombie \xE2\x98\x85 slayer \x7F",
        "</script>{\"entries\":[]}",
    };
    std::vector<LeaderboardRow> rows;
    json entries = json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        // Scores count down from the largest 32-bit value, so the widest numbers are written too.
        LeaderboardRow row{static_cast<int64_t>(i), 7, names[i], 2147483647 - static_cast<int64_t>(i), "AndroidDevice",
                           "Zx-_0123456789abcdefghij"};
        rows.push_back(row);
        entries.push_back({{"position", row.position},
                           {"accountId", row.publicId},
                           {"displayName", row.displayName ? json(*row.displayName) : json(nullptr)},
                           {"score", row.score},
                           {"origination", row.origination}});
    }
    // The library sorts object members by name, so the expected text has accountId, displayName,
    // origination, position, score in that order, whatever order they are given above. The total
    // is passed in and need not match the seven rows.
    EXPECT_EQ(boardPageText(rows, 1000001), json({{"entries", entries}, {"total", 1000001}}).dump());
    EXPECT_EQ(boardPageText({}, 0), R"({"entries":[],"total":0})");
}
