#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

// Writes save files on a thread of its own, so that no frame waits for a disk. Each file is
// written durably (world/DurableFile.h); a file queued again before its last version reached the
// disk is written once, with the newest bytes. A failed write is reported once on standard error
// and retried every RETRY_INTERVAL, its bytes kept in memory meanwhile. Files that hold changes
// go before those that do not, each kind in the order it was queued, so that the last room on a
// full disk goes to the player's work.
//
// Threads: put, finish and the constructor and destructor are called on one thread (the main
// thread in the game); pendingBytes, isPending and waitIdle may be called from any thread. The
// writer thread touches only the queue, under its mutex, and the files it writes; it never holds
// the mutex during a write.
class SaveWriter {
  public:
    static constexpr std::chrono::milliseconds RETRY_INTERVAL{1000};

    struct Failure {
        std::string path;
        std::string reason;
        bool holdsChanges = true;
    };

    SaveWriter();
    // Calls finish if it has not run.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues bytes as the newest contents of path. Cheap: a lock and a move. holdsChanges: the
    // bytes hold work that is not on the disk (an unchanged chunk's do not); it stays set for
    // path until a write of it succeeds.
    void put(const std::string& path, std::vector<std::uint8_t> bytes, bool holdsChanges = true);
    // The newest bytes queued for path that have not reached the disk yet, into out.
    bool pendingBytes(const std::string& path, std::vector<std::uint8_t>& out) const;
    bool isPending(const std::string& path) const;
    // While any file's last write failed, the reason of one of them (the same file's while it
    // keeps failing); empty while every file's last write worked.
    std::string failingReason() const;
    // Queued or failed bytes of path that hold changes.
    bool holdsUnsavedChanges(const std::string& path) const;
    // Blocks until every file queued before the call has been tried at least once since. Not
    // while writes are held.
    void waitIdle();
    // While held, queued files stay queued (finish still writes them): a stalled disk, for tests
    // that need saves still on their way.
    void holdWrites(bool hold);
    // The close's files come next: a failure from here on is said once more, not at every try.
    void beginClose();
    // Tries every queued or failed file once more, stops the thread and returns the files that
    // could not be written, each reported on standard error; those that held changes first.
    std::vector<Failure> finish();
    std::size_t filesWritten() const;

  private:
    struct Entry {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        std::uint64_t version = 0;
        bool queued = false;
        bool failed = false;
        bool holdsChanges = false;
        std::string reportedReason; // the failure last printed, so a retry does not repeat it
        bool saidAtClose = false;
    };

    void run();
    void writeOne(std::unique_lock<std::mutex>& lock);
    void requeueFailed();
    // Into order: after the files that hold changes when it holds some, else at the end.
    void enqueue(const std::string& path, Entry& entry);

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::unordered_map<std::string, Entry> entries;
    std::deque<std::string> order; // the files that hold changes first
    std::size_t changedQueued = 0; // how many of order's first files hold changes
    std::uint64_t nextVersion = 1;
    std::uint64_t attempts = 0;
    std::size_t failing = 0;     // entries whose last write failed
    std::string lastFailure;     // what failingReason says
    std::string lastFailurePath; // whose failure that was, while it fails
    std::size_t written = 0;
    bool writing = false;
    bool closing = false;
    bool finishing = false;
    bool held = false;
    bool stopped = false;
    std::thread thread; // last, so it starts after everything it uses
};
