#include <filesystem>
#include <fstream>

#include "engine_fixture.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class Preferences : public test::EngineTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("sr-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / "prefs.json").string();
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Preferences, AbsentKeysReadAsDefaultsAndKeysAreCaseSensitive) {
    PreferenceStore prefs;
    EXPECT_EQ(prefs.getInt("score"), 0);
    EXPECT_EQ(prefs.getString("PlayerName"), "");
    prefs.setString("setPlayerName", "yes");
    prefs.setInt("SetPlayerName", 1);
    EXPECT_EQ(prefs.getString("setPlayerName"), "yes");
    EXPECT_EQ(prefs.getInt("SetPlayerName"), 1);
    prefs.deleteKey("setPlayerName");
    EXPECT_FALSE(prefs.hasKey("setPlayerName"));
    EXPECT_TRUE(prefs.hasKey("SetPlayerName"));
}

TEST_F(Preferences, AChangeIsOnDiskByTheEndOfItsFrame) {
    engine = makeEngine(path);
    engine->prefs().setInt("score", 250);
    engine->prefs().setString("PlayerName", "Ada \"the\" sniper");
    EXPECT_FALSE(fs::exists(path));
    frames(1);
    PreferenceStore reread;
    reread.open(path, nullptr);
    EXPECT_EQ(reread.getInt("score"), 250);
    EXPECT_EQ(reread.getString("PlayerName"), "Ada \"the\" sniper");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(Preferences, CorruptFileIsKeptAsideAndTheGameStartsClean) {
    for (const char* corrupt : {"{\"ints\": {\"score\": 5", "[1,2]", "{\"ints\": {\"score\": \"lots\"}}"}) {
        fs::create_directories(dir);
        std::ofstream(path) << corrupt;
        capture->clear();
        engine = makeEngine(path);
        EXPECT_EQ(engine->prefs().getInt("score"), 0) << corrupt;
        EXPECT_TRUE(capture->hasLineContaining("kept as " + path + ".corrupt-")) << corrupt;
        engine->prefs().setInt("score", 1);
        frames(1);
    }
    // Each corrupt copy is kept, none overwritten.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(fs::exists(path + ".corrupt-" + std::to_string(n)));
}

} // namespace
} // namespace sr
