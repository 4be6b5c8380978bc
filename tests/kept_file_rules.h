/*
 * Tests one set of rules on any kind of kept file, through a small adapter type. The fixture gives
 * each test an empty folder, a path in it and a log whose lines are captured. A test opens the
 * kind at the path, changes its value and calls endOfFrame, which is when writes happen; it then
 * compares memory, the file as readBack sees it, the folder's entries and the log. A source that
 * includes this header names its kinds with INSTANTIATE_TYPED_TEST_SUITE_P.
 */
#pragma once
// The rules every file the game keeps across runs follows, run against each
// kind of file. A kind is a small adapter:
//   static constexpr const char* name, place, file, kept; // its file name and message heads
//   void open(const std::string& path, Log* log);
//   void change(int n);      // a change that must reach the file
//   void endOfFrame();
//   bool persistent() const;
//   std::optional<int> value() const; // what it holds in memory
//   static std::optional<int> readBack(const std::string& path); // the value the file holds, read without
//                                                                  // side effects; nothing when it does not parse
#include <algorithm>
#include <cctype>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace sr::test {

// Kind must be default constructible. The base class depends on the template parameter, so the
// tests reach its members through this->.
template <class Kind>
class KeptFileRules : public ::testing::Test {
protected:
    // The process id keeps parallel test processes apart. Kinds tested in one process share the
    // test name and so the folder, which SetUp empties in between. Declared before path, which is
    // built from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("sr-kept-" + std::to_string(::getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / Kind::name).string();
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    // Declared after log, so it is destroyed first and the log pointer given to open outlives it.
    Kind kind;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.addSink(capture);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Stands in for passing time: the tests do not sleep, so retries and back-off must advance
    // with these calls.
    void frames(int n) {
        for (int i = 0; i < n; ++i) kind.endOfFrame();
    }
    // Lists everything in the folder, so a comparison with the one expected name also shows that
    // no temp file was left. Sorted because directory order is unspecified.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void writeFile(const std::string& at, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(at).parent_path());
        std::ofstream(at) << text;
    }
    // Completes a reason to the full line expected when the file at the path cannot be used.
    static std::string kept(const std::string& why) {
        return why + "; " + Kind::kept + " and the file is left as it is";
    }
    // "preference file", as a message names it mid-sentence.
    static std::string noun() {
        std::string file = Kind::file;
        // tolower is undefined for negative values, hence the cast to unsigned char first.
        file[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(file[0])));
        return file;
    }
};

TYPED_TEST_SUITE_P(KeptFileRules);

// Something other than a regular file at the path is reported and left as it is.
TYPED_TEST_P(KeptFileRules, OnlyRegularFilesAreReadOrReplaced) {
    namespace fs = std::filesystem;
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
        // Both cases use the same path, so the folder is made anew and the same kind is opened
        // again.
        fs::remove_all(this->dir);
        fs::create_directories(this->dir);
        c.make(this->path);
        this->capture->clear();
        // Opening a FIFO for reading normally blocks until a writer comes, so a kind that does not
        // look at the file type first would hang here.
        this->kind.open(this->path, &this->log);
        EXPECT_TRUE(this->capture->hasLine(this->kept(std::string(TypeParam::place) + " " + this->path + " " + c.kind +
                                                      ", not a " + this->noun())));
        EXPECT_FALSE(this->kind.persistent());
        // The value still changes in memory, but no write is even tried: there is no temp file and
        // no message about one.
        this->kind.change(9);
        this->frames(2);
        EXPECT_EQ(this->kind.value(), 9);
        EXPECT_TRUE(c.still(fs::symlink_status(this->path)));
        EXPECT_EQ(this->entries(), std::vector<std::string>{TypeParam::name});
        EXPECT_FALSE(this->capture->hasLineContaining("Could not write"));
    }
}

TYPED_TEST_P(KeptFileRules, SomethingThatAppearsAtThePathLaterIsNeverReplaced) {
    // Nothing is at the path yet, so the obstacle can only be noticed when writing.
    this->kind.open(this->path, &this->log);
    std::filesystem::create_directories(this->path);
    this->kind.change(5);
    // Over 30 frames the message must appear exactly once, however often the write is retried.
    this->frames(30);
    EXPECT_EQ(this->capture->count("Could not write " + this->noun() + " " + this->path +
                                   " (the path is a directory); changes are kept in memory and the write is retried"),
              1u);
    EXPECT_TRUE(std::filesystem::is_directory(this->path));
}

TYPED_TEST_P(KeptFileRules, ASymbolicLinkIsWrittenThroughToItsTarget) {
    namespace fs = std::filesystem;
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        fs::remove_all(this->dir);
        fs::create_directories(this->dir / "real");
        const auto target = (this->dir / "real" / TypeParam::name).string();
        // A relative link target is resolved from the link's own folder, here dir.
        fs::create_symlink(std::string("real/") + TypeParam::name, this->path);
        if (targetExists) {
            TypeParam first;
            // A null log must be accepted; the writer threads below rely on that too.
            first.open(target, nullptr);
            first.change(4);
            first.endOfFrame();
        }
        this->kind.open(this->path, &this->log);
        // In the second round the kind still holds 5 from the first, and opening a dangling link
        // must drop it.
        EXPECT_EQ(this->kind.value(), targetExists ? std::optional<int>(4) : std::nullopt);
        this->kind.change(5);
        this->frames(1);
        // symlink_status does not follow the link, so this shows that the write did not put a
        // regular file in its place.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(this->path)));
        EXPECT_EQ(TypeParam::readBack(target), 5);
        EXPECT_EQ(TypeParam::readBack(this->path), 5);
    }
}

TYPED_TEST_P(KeptFileRules, AFailedWriteIsReportedOnceWithItsReasonThenBacksOffAndRecovers) {
    const auto blocked = this->dir / "blocked";
    this->path = (blocked / TypeParam::name).string();
    // Opened before the obstacle exists, so that only the writes fail.
    this->kind.open(this->path, &this->log);
    // The file's folder has a file in its place, so no write can succeed.
    this->writeFile(blocked.string(), "not a directory");
    this->kind.change(3);
    this->frames(600);
    EXPECT_EQ(this->capture->count("Could not write " + this->noun() + " " + this->path +
                                   " (Not a directory); changes are kept in memory and the write is retried"),
              1u);
    std::filesystem::remove(blocked);
    // No new change is made: the 3 from before must still be pending and be written by a retry.
    // The folder is gone too, so the write has to create it.
    this->frames(600);
    EXPECT_TRUE(this->capture->hasLine(std::string(TypeParam::file) + " " + this->path + " written again"));
    EXPECT_EQ(TypeParam::readBack(this->path), 3);
}

TYPED_TEST_P(KeptFileRules, StaleTempFilesOfFinishedRunsAreRemovedAtOpen) {
    // Yields the id of a process that has ended: the child leaves by _exit, without running the
    // test program's exit handlers, and waitpid reaps it.
    const pid_t finished = ::fork();
    if (finished == 0) ::_exit(0);
    ::waitpid(finished, nullptr, 0);
    const auto stale = this->path + ".tmp-" + std::to_string(finished) + "-3";
    const auto running = this->path + ".tmp-" + std::to_string(::getppid()) + "-1"; // a process that still runs
    this->writeFile(stale, "{");
    this->writeFile(running, "{");
    this->kind.open(this->path, &this->log);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
}

// Each write has a temp name of its own, so two writers never tear the file.
TYPED_TEST_P(KeptFileRules, TwoWritersOfOneFileNeverTearIt) {
    std::atomic<bool> done{false};
    const auto writer = [&](int from) {
        // Each thread has a kind of its own on the same path. Both live in one process, so the
        // process id alone would not tell their temp files apart.
        TypeParam other;
        other.open(this->path, nullptr);
        for (int n = 0; n < 150; ++n) {
            other.change(from + n);
            other.endOfFrame();
        }
    };
    std::thread a(writer, 1000), b(writer, 2000);
    int torn = 0, reads = 0;
    std::thread reader([&] {
        while (!done) {
            // Skips only the time before the first write. Later the file must be present at every
            // moment, since a read that finds none counts as torn.
            if (!std::filesystem::exists(this->path)) continue;
            ++reads;
            if (!TypeParam::readBack(this->path)) ++torn;
        }
    });
    a.join();
    b.join();
    // Set only after both writers have ended, so the reader covers all their writes. torn and
    // reads are plain integers, which is sound because they are looked at after the join.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(this->entries(), std::vector<std::string>{TypeParam::name});
}

// A new TYPED_TEST_P must be added to this list; GoogleTest reports a test that is defined but not
// registered.
REGISTER_TYPED_TEST_SUITE_P(KeptFileRules, OnlyRegularFilesAreReadOrReplaced,
                            SomethingThatAppearsAtThePathLaterIsNeverReplaced, ASymbolicLinkIsWrittenThroughToItsTarget,
                            AFailedWriteIsReportedOnceWithItsReasonThenBacksOffAndRecovers,
                            StaleTempFilesOfFinishedRunsAreRemovedAtOpen, TwoWritersOfOneFileNeverTearIt);

} // namespace sr::test
