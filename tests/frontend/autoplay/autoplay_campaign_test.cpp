#include <regex>
#include <sstream>

#include "engine_fixture.h"
#include "frontend/autoplay/autoplay_run.h"
#include "scenes/game.h"

namespace sr {
namespace {

class Autoplay : public test::EngineTest {
protected:
    void SetUp() override { installGame(*engine); }
};

// The marksman wins every level, and each kill it scores went through the
// weapon's shot rules: the rules log the count for every ray hit they get,
// and the coins match 50 per kill.
TEST_F(Autoplay, MarksmanWinsTheWholeCampaignThroughTheWeapon) {
    std::ostringstream out;
    const int status = runAutoplay(*engine, {.level = 0, .campaign = true}, {out, std::cerr});
    const std::string summary = out.str();
    EXPECT_EQ(status, 0) << summary;

    const std::regex line(R"(level (\d+): completed, zombies killed (\d+), coins (\d+), game time [0-9.]+ s)");
    int level = 0;
    long kills = 0;
    for (std::sregex_iterator it(summary.begin(), summary.end(), line), end; it != end; ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), ++level);
        const int killed = std::stoi((*it)[2]);
        EXPECT_GT(killed, 0);
        EXPECT_EQ(std::stoi((*it)[3]), killed * 50);
        kills += killed;
    }
    EXPECT_EQ(level, 10) << summary;
    EXPECT_GE(static_cast<long>(capture->count("Bullet -- 12")), kills);
    EXPECT_EQ(engine->prefs().getInt("score"), kills * 50);
}

} // namespace
} // namespace sr
