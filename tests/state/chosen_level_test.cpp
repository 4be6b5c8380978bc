#include <string>
#include <vector>

#include "engine_fixture.h"
#include "state/chosen_level.h"
#include "state/game_manager.h"

namespace sr {
namespace {

class ChosenLevel : public test::EngineTest {
protected:
    void SetUp() override { GameManager::Instance = engine->createObject("GameManager").add<GameManager>(); }
};

// Every per-level table is read through one check, whether it is one entry
// short (a scene authored for fewer levels) or the level is out of range.
TEST_F(ChosenLevel, GivesTheLevelsEntryOrNoneOutsideTheTable) {
    const std::vector<std::string> table{"one", "two", "three"};
    struct Case {
        int level;
        const char* entry; // null: none
    };
    for (const Case& c : {Case{1, "one"}, Case{3, "three"}, Case{4, nullptr}, Case{0, nullptr}, Case{-1, nullptr},
                          Case{2147483647, nullptr}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameManager::Instance->SelectedLevel = c.level;
        EXPECT_EQ(chosenLevel(), c.level);
        const std::string* found = chosenEntry(table);
        if (c.entry) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.entry);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
    GameManager::Instance->SelectedLevel = 1;
    std::vector<float> empty;
    EXPECT_EQ(chosenEntry(empty), nullptr);
}

} // namespace
} // namespace sr
