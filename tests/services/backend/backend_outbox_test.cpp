/*
 * Feeds hand-written JSON files to a BackendOutbox and checks both what it holds in memory and
 * what stays on disk. The first two tests cover unreadable numbers and read-only access.
 * OutboxFileKind then adapts the outbox to the shared KeptFileRules suite, which drives it through
 * open, change and endOfFrame and reads the file back on its own.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "kept_file_rules.h"
#include "platform/log/log.h"
#include "platform/text/text_file.h"
#include "services/backend/backend_outbox.h"

namespace sr {
namespace {

namespace fs = std::filesystem;
using namespace test; // the kept-file rules

using BackendOutboxFile = EngineTest;

// A stat beyond the int range once wrapped (or, as a float, was undefined);
// a number beyond a double's once escaped the catch.
TEST_F(BackendOutboxFile, NumbersItCannotHoldMakeTheFileUnreadableAndKeptAside) {
    // The first text is 2^33 + 5, which a 32-bit wrap would turn into a believable 5. The second
    // is whole but too large for an int, 2.5 is no whole number, and 1e999 makes the JSON parser
    // itself throw.
    const auto dir = scratchPath("outbox");
    const auto path = (dir / "backend-outbox.json").string();
    for (const std::string text : {R"({"stats": {"TotalScore": 8589934597}})", R"({"stats": {"TotalScore": 1e10}})",
                                   R"({"stats": {"TotalScore": 2.5}})", R"({"stats": {"TotalScore": 1e999}})"}) {
        SCOPED_TRACE(text);
        // Each text gets a fresh folder, so a copy set aside in an earlier round cannot satisfy
        // the .corrupt-1 checks of this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the outbox opens it.
        std::ofstream(path) << text;
        Log log;
        auto capture = std::make_shared<CaptureSink>();
        log.addSink(capture);
        BackendOutbox outbox;
        outbox.open(path, &log);
        EXPECT_TRUE(outbox.stats().empty());
        EXPECT_TRUE(capture->hasLineContaining("kept as " + path + ".corrupt-1"));
        EXPECT_EQ(readTextFile(path + ".corrupt-1"), text);
    }
    fs::remove_all(dir);
}

TEST_F(BackendOutboxFile, AReadOnlyOutboxKeepsWhatItReadAndNeverWrites) {
    const auto dir = scratchPath("outbox");
    const auto path = (dir / "backend-outbox.json").string();
    fs::create_directories(dir);
    const std::string text = R"({"stats": {"TotalScore": 40}})";
    std::ofstream(path) << text;
    BackendOutbox outbox;
    outbox.open(path, nullptr, FileAccess::ReadOnly);
    EXPECT_EQ(outbox.stats().at("TotalScore"), 40);
    // 90 beats the stored 40, so this is a real change that the file must still not show.
    outbox.keepBestStat("TotalScore", 90);
    outbox.setPendingName("Ada");
    EXPECT_EQ(readTextFile(path), text);
    fs::remove_all(dir);
}

// The outbox under the rules of every kept file (kept_file_rules.h).
struct OutboxFileKind {
    static constexpr const char* name = "backend-outbox.json";
    static constexpr const char* place = "Backend outbox path";
    static constexpr const char* file = "Backend outbox";
    static constexpr const char* kept = "the outbox stays in memory for this run";
    BackendOutbox outbox;
    void open(const std::string& at, Log* log) { outbox.open(at, log); }
    void change(int n) { outbox.keepBestStat("TotalScore", n); }
    void endOfFrame() { outbox.endOfFrame(); }
    bool persistent() const { return outbox.persistent(); }
    // An absent stat comes back as nullopt, which keeps it distinct from a stored 0.
    std::optional<int> value() const {
        const auto it = outbox.stats().find("TotalScore");
        return it == outbox.stats().end() ? std::nullopt : std::optional<int>(it->second);
    }
    // Reads the file without going through the outbox, so a mistake in its own loading cannot hide
    // one in its saving.
    static std::optional<int> readBack(const std::string& at) {
        const auto text = readTextFile(at);
        if (!text) return std::nullopt;
        // With exceptions off, bad JSON yields a discarded value that fails is_object() below. The
        // contains() checks must come before the lookups, because operator[] on a const document
        // requires the key to exist.
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("stats") || !doc["stats"].contains("TotalScore")) return std::nullopt;
        return doc["stats"]["TotalScore"].get<int>();
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(BackendOutbox, KeptFileRules, OutboxFileKind);

} // namespace
} // namespace sr
