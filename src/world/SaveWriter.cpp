/*
 * Keeps the newest bytes of each file in a map of entries and lets one thread write them in the
 * order of a queue of paths. put replaces an entry's bytes and queues its path; run hands the
 * front path to writeOne, which gives up the mutex for the write and then erases the entry, leaves
 * it for a newer version, or marks it failed. Failed entries leave the queue but stay in the map
 * until requeueFailed puts them back, after a pause or at the finish. The mutex guards all shared
 * state, and finish must come last, as it ends the thread.
 */
#include "world/SaveWriter.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include "world/DurableFile.h"

namespace {

void reportFailure(const std::string& path, const std::string& reason) {
    // One write, so lines from two threads do not interleave.
    std::ostringstream line;
    line << "Could not save " << path << ": " << reason << "\n";
    std::cerr << line.str() << std::flush;
}

} // namespace

SaveWriter::SaveWriter() : thread(&SaveWriter::run, this) {}

SaveWriter::~SaveWriter() {
    finish();
}

void SaveWriter::put(const std::string& path, std::vector<std::uint8_t> bytes, bool holdsChanges) {
    // Allocated before the lock is taken. Sharing the bytes lets a write or a pendingBytes copy go
    // on with the old ones while a later put replaces them.
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    {
        std::lock_guard<std::mutex> lock(mutex);
        Entry& entry = entries[path];
        entry.bytes = std::move(shared);
        // Tells writeOne whether what it wrote is still the newest: if it wrote version 7 and the
        // entry now says 8, the entry stays.
        entry.version = nextVersion++;
        if (entry.queued && holdsChanges && !entry.holdsChanges) {
            // Moves up among the files that hold changes.
            const auto at =
                std::find(order.begin() + std::ptrdiff_t(changedQueued), order.end(), path);
            if (at != order.end()) {
                order.erase(at);
            }
            // Makes the step below queue the path again, this time behind the last file that holds
            // changes.
            entry.queued = false;
        }
        entry.holdsChanges = entry.holdsChanges || holdsChanges;
        // A path still queued keeps its place and only gets newer bytes; one being written right
        // now is no longer queued, so it gets a second write.
        if (!entry.queued) {
            enqueue(path, entry);
        }
    }
    wake.notify_one();
}

// Expects the mutex held and the entry not queued. With order A, B, c and changedQueued 2, a
// changed D goes in at index 2, giving A, B, D, c and a count of 3.
void SaveWriter::enqueue(const std::string& path, Entry& entry) {
    if (entry.holdsChanges) {
        order.insert(order.begin() + std::ptrdiff_t(changedQueued), path);
        ++changedQueued;
    } else {
        order.push_back(path);
    }
    entry.queued = true;
}

// Entries being written or waiting for a retry count too, so a chunk loaded again meanwhile gets
// these bytes and not the older file. out is left alone when the answer is false.
bool SaveWriter::pendingBytes(const std::string& path, std::vector<std::uint8_t>& out) const {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = entries.find(path);
        if (it == entries.end()) {
            return false;
        }
        bytes = it->second.bytes;
    }
    // The bytes are never changed once queued, so they are copied outside the lock.
    out = *bytes;
    return true;
}

bool SaveWriter::isPending(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    return entries.contains(path);
}

std::string SaveWriter::failingReason() const {
    std::lock_guard<std::mutex> lock(mutex);
    // lastFailure keeps its text after the failure is over, so the count decides whether it is
    // given out.
    return failing > 0 ? lastFailure : std::string();
}

bool SaveWriter::holdsUnsavedChanges(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = entries.find(path);
    return it != entries.end() && it->second.holdsChanges;
}

void SaveWriter::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    // Everything queued now is written by the time this many more attempts have been made.
    const std::uint64_t target = attempts + order.size() + (writing ? 1 : 0);
    // With 5 attempts made, 2 files queued and one being written, the target is 8. stopped ends
    // the wait once the thread is gone and attempts can no longer grow.
    idle.wait(lock, [&] { return stopped || attempts >= target; });
}

void SaveWriter::beginClose() {
    std::lock_guard<std::mutex> lock(mutex);
    closing = true;
}

void SaveWriter::holdWrites(bool hold) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = hold;
    }
    wake.notify_all();
}

std::vector<SaveWriter::Failure> SaveWriter::finish() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The destructor calls this again after an explicit finish, and joining the thread twice
        // would throw.
        if (finishing) {
            return {};
        }
        finishing = true;
        // Failed files are not in order, so without this the thread would end without their last
        // try.
        requeueFailed();
    }
    wake.notify_one();
    thread.join();

    // The thread ends only with the queue empty, so every entry left is a failure of the last try.
    std::vector<Failure> failures;
    for (auto& [path, entry] : entries) {
        failures.push_back({path, entry.reportedReason, entry.holdsChanges});
    }
    std::sort(failures.begin(), failures.end(), [](const Failure& a, const Failure& b) {
        return a.holdsChanges != b.holdsChanges ? a.holdsChanges : a.path < b.path;
    });
    entries.clear();
    return failures;
}

std::size_t SaveWriter::filesWritten() const {
    std::lock_guard<std::mutex> lock(mutex);
    return written;
}

void SaveWriter::run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // finishing overrides a hold; otherwise the join in finish would wait forever on files
        // still queued.
        const bool mayWrite = !held || finishing;
        if (!order.empty() && mayWrite) {
            writeOne(lock);
            continue;
        }
        // Reached while finishing only with order empty, so no queued file is dropped; a write
        // that fails from then on is not retried.
        if (finishing) {
            break;
        }
        bool anyFailed = false;
        for (const auto& [path, entry] : entries) {
            anyFailed = anyFailed || entry.failed;
        }
        if (anyFailed) {
            // False only when the whole interval passes with nothing to write. A put in between is
            // served first, and the interval then starts anew.
            if (!wake.wait_for(lock, RETRY_INTERVAL,
                               [this] { return (!order.empty() && !held) || finishing; })) {
                requeueFailed();
            }
        } else {
            wake.wait(lock, [this] { return (!order.empty() && !held) || finishing; });
        }
    }
    stopped = true;
    idle.notify_all();
}

// Called with the lock held and order not empty; returns with the lock held again.
void SaveWriter::writeOne(std::unique_lock<std::mutex>& lock) {
    const std::string path = order.front();
    order.pop_front();
    // Files that hold changes stand first, so while any are queued the front is one of them.
    if (changedQueued > 0) {
        --changedQueued;
    }
    Entry& entry = entries[path];
    // Cleared before the write, so that a put during it queues the path again.
    entry.queued = false;
    const std::shared_ptr<const std::vector<std::uint8_t>> bytes = entry.bytes;
    const std::uint64_t version = entry.version;
    writing = true;
    lock.unlock();

    std::string reason;
    const bool ok = writeFileDurably(path, bytes->data(), bytes->size(), reason);

    lock.lock();
    writing = false;
    ++attempts;
    const auto it = entries.find(path);
    if (ok) {
        ++written;
        // The file counts as working again even if a newer version is still to be written.
        if (it != entries.end() && it->second.failed) {
            it->second.failed = false;
            --failing;
        }
        if (path == lastFailurePath) {
            lastFailurePath.clear();
        }
        // A newer version queued meanwhile still has to be written.
        if (it != entries.end() && it->second.version == version) {
            entries.erase(it);
        }
    } else if (it != entries.end()) {
        // One file's reason stays the one shown while it fails, so that files failing for
        // different reasons do not take turns.
        if (failing == 0 || lastFailurePath.empty() || lastFailurePath == path) {
            lastFailure = reason;
            lastFailurePath = path;
        }
        // failing counts files, not tries: one file that fails three times in a row adds 1.
        if (!it->second.failed) {
            ++failing;
        }
        it->second.failed = true;
        // During play a failure is said once; at the close it is said again, once, so that the
        // lines stand right before the summary.
        const bool sayAgain = (closing || finishing) && !it->second.saidAtClose;
        if (sayAgain || it->second.reportedReason != reason) {
            reportFailure(path, reason);
        }
        it->second.saidAtClose = closing || finishing;
        it->second.reportedReason = reason;
    }
    idle.notify_all();
}

// Needs the mutex held. A failed file that a put has queued since is skipped, or its path would
// stand in order twice.
void SaveWriter::requeueFailed() {
    for (auto& [path, entry] : entries) {
        if (entry.failed && !entry.queued) {
            enqueue(path, entry);
        }
    }
}
