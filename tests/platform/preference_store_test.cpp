#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, ignored);
        fs::remove_all(dir);
    }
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
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs.json"}) << "no temp file is left";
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

TEST_F(Preferences, InvalidUtf8IsStoredAsReplacementCharactersWithOneWarning) {
    engine = makeEngine(path);
    engine->prefs().setString("name", "Ada\xff");
    engine->prefs().setString("\xfe", "ok");
    engine->prefs().setInt("level\xc0", 3);
    frames(2);
    EXPECT_EQ(capture->count("A preference key or value was not valid UTF-8; its invalid bytes are stored as U+FFFD"), 1u);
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
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(capture->count("a frame system failed: presenter lost"), 3u);
    EXPECT_EQ(reread().getInt("score"), 7) << "the preference write still ran";
    engine.reset();
}

TEST_F(Preferences, OutOfRangeIntsAreClampedWithAWarningNeverWrapped) {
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
    path = (dir / (std::string(250, 'p') + ".json")).string();
    writeFile(path, "{ corrupt");
    engine = makeEngine(path);
    engine->prefs().setInt("score", 1);
    frames(1);
    ASSERT_TRUE(capture->hasLineContaining("kept as ")) << capture->entries().at(0).message;
    const auto names = entries();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(contents((dir / *std::find_if(names.begin(), names.end(),
                                            [](const std::string& n) { return n.find(".corrupt-1") != n.npos; }))
                           .string()),
              "{ corrupt");
    EXPECT_EQ(reread().getInt("score"), 1);
}

// Something other than a regular file at the path is reported and left as it is.
TEST_F(Preferences, OnlyRegularFilesAreReadSetAsideOrReplaced) {
    struct Case {
        const char* kind;
        std::function<void(const std::string&)> make;
        std::function<bool(const fs::file_status&)> still;
    };
    const Case cases[] = {
        {"is a directory", [](const std::string& at) { fs::create_directories(at); },
         [](const fs::file_status& s) { return fs::is_directory(s); }},
        {"is a FIFO", [](const std::string& at) { ::mkfifo(at.c_str(), 0600); },
         [](const fs::file_status& s) { return fs::is_fifo(s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(path);
        capture->clear();
        engine = makeEngine(path);
        EXPECT_TRUE(capture->hasLine("Preference path " + path + " " + c.kind +
                                     ", not a preference file; preferences stay in memory for this run and the file "
                                     "is left as it is"));
        EXPECT_FALSE(engine->prefs().persistent());
        engine->prefs().setInt("score", 9);
        frames(2);
        EXPECT_EQ(engine->prefs().getInt("score"), 9);
        EXPECT_TRUE(c.still(fs::symlink_status(path)));
        EXPECT_EQ(entries(), std::vector<std::string>{"prefs.json"});
    }
}

TEST_F(Preferences, ASymbolicLinkIsWrittenThroughToItsTarget) {
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        fs::remove_all(dir);
        const auto target = (dir / "real" / "prefs.json").string();
        if (targetExists) writeFile(target, R"({"ints": {"score": 4}})");
        else fs::create_directories(dir / "real");
        fs::create_symlink("real/prefs.json", path);
        engine = makeEngine(path);
        EXPECT_EQ(engine->prefs().getInt("score"), targetExists ? 4 : 0);
        engine->prefs().setInt("score", 5);
        frames(1);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        EXPECT_EQ(reread().getInt("score"), 5);
        EXPECT_NE(contents(target).find("\"score\": 5"), std::string::npos);
    }
}

TEST_F(Preferences, AFailedWriteIsReportedOnceWithItsReasonThenBacksOffAndRecovers) {
    const auto blocked = dir / "blocked";
    path = (blocked / "prefs.json").string();
    engine = makeEngine(path);
    // The preference directory's place is taken by a file, so no write can succeed.
    writeFile(blocked.string(), "not a directory");
    engine->prefs().setInt("score", 3);
    frames(600);
    EXPECT_EQ(capture->count("Could not write preference file " + path +
                             " (Not a directory); changes are kept in memory and the write is retried"),
              1u);
    fs::remove(blocked);
    frames(600);
    EXPECT_TRUE(capture->hasLine("Preference file " + path + " written again"));
    EXPECT_EQ(reread().getInt("score"), 3);
}

TEST_F(Preferences, StaleTempFilesOfFinishedRunsAreRemovedAtStart) {
    pid_t finished = ::fork();
    if (finished == 0) ::_exit(0);
    ::waitpid(finished, nullptr, 0);
    const auto stale = path + ".tmp-" + std::to_string(finished) + "-3";
    const auto ours = path + ".tmp-" + std::to_string(::getppid()) + "-1"; // a process that still runs
    writeFile(stale, "{");
    writeFile(ours, "{");
    engine = makeEngine(path);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(ours));
}

TEST_F(Preferences, TwoStoresWritingOneFileNeverTearIt) {
    fs::create_directories(dir);
    std::atomic<bool> done{false};
    const auto writer = [&](const std::string& key) {
        PreferenceStore store;
        store.open(path, nullptr);
        for (int n = 0; n < 150; ++n) {
            store.setString(key, std::string(static_cast<std::size_t>(500 + n * 37 % 4000), 'x'));
            store.flush();
        }
    };
    std::thread a(writer, "a"), b(writer, "b");
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            const auto text = contents(path);
            if (text.empty()) continue;
            PreferenceValues values;
            std::vector<std::string> notes;
            ++reads;
            if (parsePreferences(text, values, notes)) ++torn;
        }
    });
    a.join();
    b.join();
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries(), std::vector<std::string>{"prefs.json"});
}

// Root reads and writes anything; these runs drop that override in a child
// process, as an ordinary player's game would run.
void dropFileOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    ::syscall(SYS_capset, &header, data);
}

using PreferencesWithoutOverride = Preferences;

TEST_F(PreferencesWithoutOverride, AnUnreadableFileIsNeitherReadNorOverwritten) {
    writeFile(path, R"({"ints": {"score": 900}})");
    fs::permissions(path, fs::perms::none);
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
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(contents(path), R"({"ints": {"score": 900}})");
}

TEST_F(PreferencesWithoutOverride, ACorruptFileInAReadOnlyDirectoryStaysWhereItIs) {
    writeFile(path, "{ corrupt");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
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
