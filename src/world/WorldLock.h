#pragma once

#include <string>

// Keeps a second game off a world: an exclusive flock on <world>/saves/.lock, held until the
// process ends (a kill included, so a crashed game never blocks the next start). The file holds
// the holder's pid for the second game's message; a file left behind by an ended game is taken
// over. Take it before anything of the world is read or written. Main thread only.
class WorldLock {
  public:
    enum class State {
        Held,        // this game has the world
        Busy,        // another live game has it
        Unavailable, // no lock file could be made or opened (a read-only disk, no permission)
    };

    static constexpr const char* LOCK_FILE = "saves/.lock";

    // Makes <worldDir>/saves when it is missing, then takes the lock without waiting.
    explicit WorldLock(const std::string& worldDir);
    ~WorldLock();
    WorldLock(const WorldLock&) = delete;
    WorldLock& operator=(const WorldLock&) = delete;

    State state() const { return held; }
    // Busy: the holder's pid as its file gives it, 0 when the file does not say.
    long holderPid() const { return holder; }
    // Unavailable: the system's reason.
    const std::string& reason() const { return why; }
    // The one line a second game prints before it exits.
    std::string busyMessage() const;

  private:
    int fd = -1;
    State held = State::Unavailable;
    long holder = 0;
    std::string why;
};
