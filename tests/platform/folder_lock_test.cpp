/*
 * Checks FolderLock across real processes and on a folder that cannot be created. The first test
 * forks a child that takes the lock, and two pipes keep the processes in step: one byte reports
 * the child's result, another tells it to end.
 */
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "engine_fixture.h"
#include "platform/files/folder_lock.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class FolderLocks : public test::EngineTest {
protected:
    fs::path dir = scratchPath("game");
    void TearDown() override { fs::remove_all(dir); }
};

// A lock held by another process, until that process ends however it ends.
TEST_F(FolderLocks, AFolderIsHeldByOneProcessUntilItEnds) {
    int ready[2], stop[2];
    // Both pipes are made before the fork so that each process inherits their ends.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stop), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        FolderLock lock(dir.string());
        const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        // Blocks here, keeping the lock alive, until the parent writes its byte.
        char ignored;
        (void)!::read(stop[0], &ignored, 1);
        ::_exit(0); // no destructor runs: the kernel lets go
    }
    char held = 0;
    // Waits for the child's attempt, or the checks below could run before the lock is taken.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(fs::is_directory(dir)) << "a missing folder is made";
    EXPECT_EQ(FolderLock(dir.string()).state(), FolderLock::State::Busy);
    (void)!::write(stop[1], "x", 1);
    ::waitpid(other, nullptr, 0);
    FolderLock mine(dir.string());
    EXPECT_EQ(mine.state(), FolderLock::State::Held);
    for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);
}

TEST_F(FolderLocks, AFolderThatCannotBeMadeHoldsNothingAndSaysWhy) {
    fs::create_directories(dir);
    const auto file = dir / "file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    // The path runs through a plain file, so no folder can be made there.
    FolderLock lock((file / "prefs").string());
    EXPECT_EQ(lock.state(), FolderLock::State::Unlocked);
    EXPECT_EQ(lock.reason(), "Not a directory");
}

} // namespace
} // namespace sr
