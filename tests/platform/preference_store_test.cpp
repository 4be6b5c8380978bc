/*
 * Checks that preferences survive on disk and that bad input costs as little as possible: corrupt
 * files, wrong types, huge numbers, invalid text and missing permissions. Tests typically write a
 * file by hand, open an engine or a bare store on it, change a value, run a frame so that the
 * change is written, and read the result through a second store. Log messages are compared too,
 * since they are how a player learns what was dropped. The permission tests run in child processes
 * that have given up root's file overrides.
 */
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "kept_file_rules.h"
#include "platform/text/text_file.h"

namespace sr {
namespace {

using namespace test; // the kept-file rules

namespace fs = std::filesystem;

class Preferences : public test::EngineTest {
protected:
    // Seed and test name together keep tests that run side by side out of each other's
    // directories.
    fs::path dir = fs::temp_directory_path() / ("sr-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / "prefs.json").string();
    // Removes what an earlier run may have left but does not create the directory, so a test that
    // writes no file first also covers a missing directory.
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override {
        std::error_code ignored;
        // A test may have taken write permission off the directory, and remove_all could not empty
        // it then. The error code overload keeps a directory that was not created from throwing
        // here.
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir);
    }
    // Sorted because directory iteration has no fixed order and the callers compare whole lists.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void writeFile(const std::string& at, const std::string& text) {
        fs::create_directories(fs::path(at).parent_path());
        std::ofstream(at) << text;
    }
    static std::string contents(const std::string& at) {
        std::ifstream in(at);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Opens a fresh store on the same path, so the values come from the file and not from the
    // engine's memory.
    PreferenceStore reread() const {
        PreferenceStore store;
        store.open(path, nullptr);
        return store;
    }
};

TEST_F(Preferences, AbsentKeysReadAsDefaultsAndKeysAreCaseSensitive) {
    PreferenceStore prefs;
    EXPECT_EQ(prefs.getInt("score"), 0);
    EXPECT_EQ(prefs.getString("PlayerName"), "");
    prefs.setString("setPlayerName", "yes");
    // Differs from the key above in its first letter only, so a store that ignored case would mix
    // the two up.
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
    // Setting a value does not touch the disk; the write waits for the end of the frame run below.
    EXPECT_FALSE(fs::exists(path));
    frames(1);
    PreferenceStore reread;
    reread.open(path, nullptr);
    EXPECT_EQ(reread.getInt("score"), 250);
    EXPECT_EQ(reread.getString("PlayerName"), "Ada \"the\" sniper");
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs.json"}) << "no temp file is left";
}

TEST_F(Preferences, CorruptFileIsKeptAsideAndTheGameStartsClean) {
    // The three forms fail at different depths: text cut off before its closing braces, valid JSON
    // that is not an object, and an object whose \"ints\" is a list.
    for (const char* corrupt : {"{\"ints\": {\"score\": 5", "[1,2]", "{\"ints\": [\"score\"]}"}) {
        fs::create_directories(dir);
        std::ofstream(path) << corrupt;
        // Drops the messages of the previous round, which could otherwise satisfy this round's
        // check.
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

TEST_F(Preferences, InvalidUtf8IsStoredAsReplacementCharactersWithOneWarning) {
    engine = makeEngine(path);
    // Three separate strings are invalid, two keys and one value, yet two frames later a single
    // warning is expected for them together.
    engine->prefs().setString("name", "Ada\xff");
    engine->prefs().setString("\xfe", "ok");
    engine->prefs().setInt("level\xc0", 3);
    frames(2);
    EXPECT_EQ(capture->count("A preference key or value was not valid UTF-8; its invalid bytes are stored as U+FFFD"), 1u);
    // EF BF BD is U+FFFD in UTF-8; each lone bad byte turns into one such character and the valid
    // text around it stays.
    EXPECT_EQ(reread().getString("name"), "Ada\xEF\xBF\xBD");
    EXPECT_EQ(reread().getString("\xEF\xBF\xBD"), "ok");
    EXPECT_EQ(reread().getInt("level\xEF\xBF\xBD"), 3);
}

TEST_F(Preferences, NothingAtTheEndOfAFrameOrAtShutdownEscapesTheEngine) {
    engine = makeEngine(path);
    int runs = 0;
    engine->addSystem(Phase::Present, [&] {
        ++runs;
        throw std::runtime_error("presenter lost");
    });
    engine->prefs().setInt("score", 7);
    frames(3);
    // The system throws in each of the three frames and still runs in the next, so a failure is
    // logged without removing the system.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(capture->count("a frame system failed: presenter lost"), 3u);
    EXPECT_EQ(reread().getInt("score"), 7) << "the preference write still ran";
    // Shuts the engine down inside the test body, while the counter that the system captured by
    // reference still exists.
    engine.reset();
}

TEST_F(Preferences, OutOfRangeIntsAreClampedWithAWarningNeverWrapped) {
    // 8589934597 is 2^33 + 5, so cutting it to 32 bits would give a believable 5, and its negative
    // would give -5. The value of max64u does not fit a signed 64-bit integer either, so it covers
    // the unsigned case.
    writeFile(path, R"({"ints": {"big": 8589934597, "max64": 9223372036854775807, "low": -8589934597,
                                 "max64u": 18446744073709551615, "fine": 5}})");
    engine = makeEngine(path);
    const auto& prefs = engine->prefs();
    EXPECT_EQ(prefs.getInt("big"), INT_MAX);
    EXPECT_EQ(prefs.getInt("max64"), INT_MAX);
    EXPECT_EQ(prefs.getInt("max64u"), INT_MAX);
    EXPECT_EQ(prefs.getInt("low"), INT_MIN);
    EXPECT_EQ(prefs.getInt("fine"), 5);
    EXPECT_TRUE(capture->hasLine("Preference file " + path +
                                 ": preference \"big\" holds 8589934597, outside the int range; read as 2147483647"));
    EXPECT_FALSE(capture->hasLineContaining("kept as")) << "a clamped value does not make the file corrupt";
}

TEST_F(Preferences, ACorruptFileWithALongNameIsKeptAsideUnderAShorterName) {
    // 250 letters and \".json\" make 255 characters, the usual Linux limit for one file name, so
    // adding \".corrupt-1\" to the full name would be too long.
    path = (dir / (std::string(250, 'p') + ".json")).string();
    writeFile(path, "{ corrupt");
    engine = makeEngine(path);
    engine->prefs().setInt("score", 1);
    frames(1);
    ASSERT_TRUE(capture->hasLineContaining("kept as ")) << capture->entries().at(0).message;
    const auto names = entries();
    // One entry is the newly written file and the other the copy kept aside; the search below
    // relies on that copy being there.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(contents((dir / *std::find_if(names.begin(), names.end(),
                                            [](const std::string& n) { return n.find(".corrupt-1") != n.npos; }))
                           .string()),
              "{ corrupt");
    EXPECT_EQ(reread().getInt("score"), 1);
}

// The file that once reset coins, rifle and progress because of one window setting.
TEST_F(Preferences, AValueOfTheWrongTypeCostsThatValueNeverTheFile) {
    writeFile(path, R"({"ints": {"score": 4000, "ArctSniper": 1, "window.lookSensitivity": 0.25, "sniper": "yes"},
                        "strings": {"PlayerName": "Ada", "GameData": {"LevelCompleted": 11}, "sounds": true}})");
    engine = makeEngine(path);
    const auto& prefs = engine->prefs();
    EXPECT_EQ(prefs.getInt("score"), 4000);
    EXPECT_EQ(prefs.getInt("ArctSniper"), 1);
    EXPECT_EQ(prefs.getString("PlayerName"), "Ada");
    struct Skipped {
        const char* key;
        const char* says;
    };
    // Each entry pairs a key with the middle of its message. The hasKey check shows that a skipped
    // value is absent, not stored as 0 or as an empty string.
    for (const auto& [key, says] : {Skipped{"window.lookSensitivity", "holds 0.25, not an int"},
                                    Skipped{"sniper", "holds \"yes\", not an int"},
                                    Skipped{"GameData", "holds {\"LevelCompleted\":11}, not a string"},
                                    Skipped{"sounds", "holds true, not a string"}}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
        EXPECT_EQ(capture->count("Preference file " + path + ": preference \"" + key + "\" " + says +
                                 "; skipped, its default is used"),
                  1u)
            << key;
    }
    EXPECT_FALSE(capture->hasLineContaining("kept as"));
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    // Writes the file again after values were skipped, to show that the good ones are carried
    // over.
    engine->prefs().setInt("score", 4050);
    frames(1);
    EXPECT_EQ(reread().getInt("score"), 4050);
    EXPECT_EQ(reread().getString("PlayerName"), "Ada");
}

TEST_F(Preferences, AReadOnlyStoreReadsTheFileAndNeverWritesOrMovesIt) {
    for (const std::string text : {R"({"ints": {"score": 700}})", "{ corrupt"}) {
        SCOPED_TRACE(text);
        fs::remove_all(dir);
        writeFile(path, text);
        // Looks like a temp file left by another run; a read-only store has to leave it alone, as
        // the list of entries below checks.
        writeFile(path + ".tmp-999999999-1", "{");
        PreferenceStore store;
        store.open(path, nullptr, FileAccess::ReadOnly);
        // The second character tells the two texts apart: a quote in the valid one, which holds
        // 700, and a space in the corrupt one, which reads as the default 0.
        EXPECT_EQ(store.getInt("score"), text[0] == '{' && text[1] == '"' ? 700 : 0);
        EXPECT_FALSE(store.persistent());
        store.setInt("score", 1);
        // Flushing reports success although the change stays in memory, so callers need no special
        // case for a read-only store.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(contents(path), text);
        EXPECT_EQ(entries(), (std::vector<std::string>{"prefs.json", "prefs.json.tmp-999999999-1"}));
    }
}

// The store under the rules of every kept file (kept_file_rules.h).
struct PreferenceFileKind {
    static constexpr const char* name = "prefs.json";
    static constexpr const char* place = "Preference path";
    static constexpr const char* file = "Preference file";
    static constexpr const char* kept = "preferences stay in memory for this run";
    PreferenceStore store;
    void open(const std::string& at, Log* log) { store.open(at, log); }
    void change(int n) { store.setInt("score", n); }
    void endOfFrame() { store.endOfFrame(); }
    bool persistent() const { return store.persistent(); }
    // Tells a missing key from a stored 0, which getInt alone would both return as 0.
    std::optional<int> value() const {
        return store.hasKey("score") ? std::optional<int>(store.getInt("score")) : std::nullopt;
    }
    // Parses the file directly instead of through a store, so checking it cannot move or rewrite
    // it. An unreadable file, a parse error and a missing score all give nullopt.
    static std::optional<int> readBack(const std::string& at) {
        const auto text = readTextFile(at);
        PreferenceValues values;
        std::vector<std::string> notes;
        if (!text || parsePreferences(*text, values, notes) || !values.ints.count("score")) return std::nullopt;
        return values.ints.at("score");
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Preferences, KeptFileRules, PreferenceFileKind);

// Root reads and writes anything; these runs drop that override in a child
// process, as an ordinary player's game would run.
void dropFileOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the capability call splits the sets over two 32-bit words, hence two elements.
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    // Dividing by 32 picks the word and the remainder the bit: CAP_FOWNER is 3, so it clears bit 3
    // of word 0. Only the effective set changes.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    ::syscall(SYS_capset, &header, data);
}

using PreferencesWithoutOverride = Preferences;

TEST_F(PreferencesWithoutOverride, AnUnreadableFileIsNeitherReadNorOverwritten) {
    writeFile(path, R"({"ints": {"score": 900}})");
    fs::permissions(path, fs::perms::none);
    // The statement runs in a child process, so the dropped capabilities and the new engine do not
    // reach the parent. The result comes back as the exit code, 0 only if both the message and the
    // value in memory are right.
    EXPECT_EXIT(
        {
            dropFileOverrides();
            engine = makeEngine(path);
            engine->prefs().setInt("score", 1);
            frames(2);
            const bool said = capture->hasLine("Preference file " + path +
                                               " cannot be read (Permission denied); preferences stay in memory for "
                                               "this run and the file is left as it is");
            std::exit(said && engine->prefs().getInt("score") == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Gives back read permission, without which contents would read nothing when the tests do not
    // run as root.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(contents(path), R"({"ints": {"score": 900}})");
}

TEST_F(PreferencesWithoutOverride, ACorruptFileInAReadOnlyDirectoryStaysWhereItIs) {
    writeFile(path, "{ corrupt");
    // Without write permission on the directory, a file in it can be neither renamed nor created,
    // while listing and reading still work.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Runs 60 frames, so that repeated attempts to write would also have their chance to disturb
    // the file.
    EXPECT_EXIT(
        {
            dropFileOverrides();
            engine = makeEngine(path);
            engine->prefs().setInt("score", 1);
            frames(60);
            const bool said = capture->hasLineContaining("could not be kept aside as " + path +
                                                         ".corrupt-1 (Permission denied); preferences stay in memory");
            std::exit(said && !capture->hasLineContaining("; kept as ") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contents(path), "{ corrupt");
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs.json"});
}

} // namespace
} // namespace sr
