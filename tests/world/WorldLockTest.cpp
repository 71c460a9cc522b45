/*
 * Exercises WorldLock against real processes and files: a second holder, leftover lock files, a
 * symlink, and directories where no lock can be made. Contention is staged either with a forked
 * child that keeps the lock until it is killed, or with two WorldLock objects alive in one scope.
 * Each test then compares the reported state with the bytes on disk. Paths are relative, so
 * everything depends on the working directory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OrdinaryUser.h"
#include "ScratchDir.h"
#include "world/WorldLock.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a missing lock file fails the
// comparison with a pid line.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& text) {
    // The temporary stream truncates an existing file in place and is flushed and closed by the
    // end of this statement, so the text is there for the next open.
    std::ofstream(path, std::ios::binary) << text;
}

std::string pidLine(long pid) {
    return std::to_string(pid) + "\n";
}

// A second process that takes the lock and keeps it until killed, as a running game does.
class OtherGame {
  public:
    OtherGame() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        // If fork fails, pid stays -1: the read below then meets end of file, tookIt stays false
        // and kill() does nothing.
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const WorldLock lock(".");
            const char held = lock.state() == WorldLock::State::Held ? 'y' : 'n';
            [[maybe_unused]] const ssize_t n = write(ready[1], &held, 1);
            // The child must never leave this constructor, or it would run the test body as well;
            // the loop covers pause() returning after a handled signal.
            for (;;) {
                pause();
            }
        }
        // With the parent's write end closed, a child that dies before answering gives end of file
        // instead of a read that blocks forever.
        close(ready[1]);
        char held = 0;
        tookIt = read(ready[0], &held, 1) == 1 && held == 'y';
        close(ready[0]);
    }
    ~OtherGame() { kill(); }
    // SIGKILL, as a crash would end it; the lock must go with it.
    void kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            // Waiting until the child is gone means its descriptors are closed before the caller
            // tries the lock. Resetting pid then makes the destructor's second call harmless.
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }

    pid_t pid = -1;
    bool tookIt = false;
};

class WorldLockTest : public testing::Test {
  protected:
    ScratchDir scratch;
};

} // namespace

TEST_F(WorldLockTest, ASecondGameIsTurnedAwayUntilTheFirstIsKilled) {
    OtherGame first;
    ASSERT_TRUE(first.tookIt);
    EXPECT_EQ(readFile(WorldLock::LOCK_FILE), pidLine(first.pid));

    {
        // The inner scope ends the refused lock before the file is read again, so its destructor
        // is covered too.
        const WorldLock second(".");
        EXPECT_EQ(second.state(), WorldLock::State::Busy);
        EXPECT_EQ(second.holderPid(), first.pid);
        EXPECT_EQ(second.busyMessage(), "Another Orvalune (pid " + std::to_string(first.pid) +
                                            ") is already playing in this directory; close it "
                                            "first.");
    }
    // The refused game changed nothing, not even the pid.
    EXPECT_EQ(readFile(WorldLock::LOCK_FILE), pidLine(first.pid));

    first.kill();
    const WorldLock next(".");
    EXPECT_EQ(next.state(), WorldLock::State::Held);
    EXPECT_EQ(readFile(WorldLock::LOCK_FILE), pidLine(getpid()));
}

TEST_F(WorldLockTest, ALockFileLeftBehindIsTakenOver) {
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {{"an ended game's pid", "4242\n"}, {"empty", ""}, {"garbage", "not a pid"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories("saves");
        writeFile(WorldLock::LOCK_FILE, c.contents);
        // Released at the end of each pass, so the next case starts with nobody holding the lock.
        const WorldLock lock(".");
        EXPECT_EQ(lock.state(), WorldLock::State::Held);
        EXPECT_EQ(readFile(WorldLock::LOCK_FILE), pidLine(getpid()));
    }
    // A game between its open and its pid: no pid to name.
    const WorldLock first(".");
    writeFile(WorldLock::LOCK_FILE, "");
    const WorldLock second(".");
    EXPECT_EQ(second.busyMessage(),
              "Another Orvalune is already playing in this directory; close it first.");
}

TEST_F(WorldLockTest, ALinkAtTheLockFileIsNotWrittenThrough) {
    writeFile("elsewhere", "keep me\n");
    fs::create_directories("saves");
    // The target is absolute because a relative one would be resolved from the link's own
    // directory.
    fs::create_symlink(fs::absolute("elsewhere"), WorldLock::LOCK_FILE);
    const WorldLock lock(".");
    EXPECT_EQ(lock.state(), WorldLock::State::Held);
    EXPECT_EQ(readFile("elsewhere"), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(WorldLock::LOCK_FILE));
}

TEST_F(WorldLockTest, AWorldWhereNoLockCanBeMadeStartsWithout) {
    // saves is a file: nothing can be made in it.
    {
        writeFile("saves", "x");
        const WorldLock lock(".");
        EXPECT_EQ(lock.state(), WorldLock::State::Unavailable);
        EXPECT_FALSE(lock.reason().empty());
        EXPECT_EQ(readFile("saves"), "x");
        // Frees the name for the directory created next.
        fs::remove("saves");
    }
    // A saves/ the player may not write: without a lock file there is none to take; with one
    // left by an earlier game it is still taken (a read-only open can hold a flock).
    fs::create_directories("saves");
    openToOrdinaryUsers(".");
    // Read and execute without write: names inside can still be looked up, but none can be
    // created.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    fs::permissions("saves", readOnly);
    // Neither callback result is -1, so a first run that stores nothing fails the check.
    int result = -1;
    runAsOrdinaryUser(
        [] { return WorldLock(".").state() == WorldLock::State::Unavailable ? 0 : 1; }, result);
    EXPECT_EQ(result, 0);
    // Write permission comes back just long enough to plant the lock file.
    fs::permissions("saves", fs::perms::owner_all);
    writeFile(WorldLock::LOCK_FILE, "4242\n");
    fs::permissions(WorldLock::LOCK_FILE,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions("saves", readOnly);
    runAsOrdinaryUser(
        [] {
            const WorldLock held(".");
            const WorldLock second(".");
            return held.state() == WorldLock::State::Held &&
                           second.state() == WorldLock::State::Busy
                       ? 0
                       : 1;
        },
        result);
    EXPECT_EQ(result, 0);
    // Deleting the lock file later needs write permission on its directory.
    fs::permissions("saves", fs::perms::owner_all);
}
