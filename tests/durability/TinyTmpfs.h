#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>

// A tmpfs of a few bytes, mounted in a mount namespace of its own by a child process, so nothing
// is left mounted when the test ends however it ends. As root the child mounts directly;
// otherwise it first enters a user namespace. The test works inside it through its working
// directory. Run inside a ScratchDir, which holds the mount point and restores the working
// directory.
class TinyTmpfs {
  public:
    explicit TinyTmpfs(std::size_t bytes);
    ~TinyTmpfs();
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;

    // Empty when the tmpfs is mounted, else why it could not be.
    const std::string& failure() const { return whyNot; }
    // Makes the tmpfs root the working directory.
    bool enter() const;
    // Remounts read-only or writable again; false (with a test failure) when the child could not.
    bool setReadOnly(bool readOnly) const;

  private:
    pid_t child = -1;
    int control = -1; // socket to the child: commands out, answers in
    std::string whyNot;
};
