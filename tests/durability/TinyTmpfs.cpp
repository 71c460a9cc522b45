/*
 * Runs a small tmpfs in a forked child that owns the mount namespace. The constructor forks and
 * waits for one answer: an empty string for a working mount, otherwise the reason. After that the
 * child waits for one-byte commands, remounts, and replies with an errno value, which
 * setReadOnly() turns into a test result. enter() brings the calling process onto the same mount
 * through /proc, and closing the socket ends the child.
 */
#include "TinyTmpfs.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const MOUNT_POINT = "tiny";
const char REMOUNT_READ_ONLY = 'r';
const char REMOUNT_WRITABLE = 'w';

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // The kernel accepts or refuses a /proc write only when the bytes go out, so flush before
    // testing the stream.
    out.flush();
    return bool(out);
}

// In the child: a user namespace in which this process is root, so it may mount.
bool enterUserNamespace(std::string& why) {
    // Both ids are read before unshare(): in the new namespace they show as the overflow id until
    // the maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        why += errnoText("user namespace");
        return false;
    }
    // An unprivileged process may write gid_map only after setgroups is denied. Each map line
    // holds the id inside, the id outside and a count: uid 1000 gives "0 1000 1", which makes it
    // root inside.
    if (!writeFile("/proc/self/setgroups", "deny") ||
        !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        why += "cannot map the user namespace";
        return false;
    }
    return true;
}

// In the child's own mount namespace: mounts the tmpfs and moves into it.
bool mountHere(const std::string& point, std::size_t bytes, std::string& why) {
    // Keeps the tmpfs from propagating back to the host's mounts.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why += errnoText("private mounts");
        return false;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("orvalune-tiny", point.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why += errnoText("tmpfs mount");
        return false;
    }
    // The path is resolved again to reach the root of the new mount; a working directory taken
    // earlier would still be the directory underneath.
    if (chdir(point.c_str()) != 0) {
        why += errnoText("chdir");
        return false;
    }
    return true;
}

// Empty on success, else every attempt's failure.
std::string mountTiny(const std::string& point, std::size_t bytes) {
    std::string why;
    if (geteuid() == 0) {
        why = "as root: ";
        if (unshare(CLONE_NEWNS) != 0) {
            why += errnoText("mount namespace");
        } else if (mountHere(point, bytes, why)) {
            return "";
        }
        // A failed attempt as root is not final. The text grows instead, as in "as root: tmpfs
        // mount: ...; in a user namespace: ...".
        why += "; ";
    }
    why += "in a user namespace: ";
    if (enterUserNamespace(why) && mountHere(point, bytes, why)) {
        return "";
    }
    return why;
}

// The child's life: mount, answer "" or the failure, then remount on request until the test
// closes its end.
[[noreturn]] void serve(int socket, const std::string& point, std::size_t bytes) {
    const std::string why = mountTiny(point, bytes);
    // The terminating zero is sent too, so success is a message of one byte. An empty one would
    // look to the parent like a closed socket.
    if (send(socket, why.data(), why.size() + 1, 0) < 0 || !why.empty()) {
        _exit(0);
    }
    char command = 0;
    // recv() returns 0 once the parent has closed its end, which ends the loop and the child.
    while (recv(socket, &command, 1, 0) == 1) {
        // With MS_BIND a remount changes the flags of this mount alone; leaving out MS_RDONLY
        // makes it writable again.
        unsigned long flags = MS_REMOUNT | MS_BIND;
        if (command == REMOUNT_READ_ONLY) {
            flags |= MS_RDONLY;
        }
        const int error = mount(nullptr, ".", nullptr, flags, nullptr) == 0 ? 0 : errno;
        if (send(socket, &error, sizeof error, 0) != sizeof error) {
            break;
        }
    }
    _exit(0);
}

} // namespace

TinyTmpfs::TinyTmpfs(std::size_t bytes) {
    const std::string point = (fs::current_path() / MOUNT_POINT).string();
    fs::create_directory(point);
    int sockets[2];
    // SOCK_SEQPACKET keeps message boundaries, so a single recv() takes one whole answer.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sockets) != 0) {
        whyNot = errnoText("socketpair");
        return;
    }
    child = fork();
    if (child == 0) {
        // If the child kept this copy of the parent's end, it would never see the socket close,
        // and the destructor would wait forever.
        close(sockets[0]);
        serve(sockets[1], point, bytes);
    }
    // With the child's end closed here, recv() below returns 0 when the child dies without
    // answering, instead of blocking.
    close(sockets[1]);
    control = sockets[0];
    if (child < 0) {
        whyNot = errnoText("fork");
        return;
    }
    // Zeroed and read one byte short, so the text is terminated even when a long reason is cut at
    // 511 bytes.
    char answer[512] = {};
    if (recv(control, answer, sizeof answer - 1, 0) <= 0) {
        whyNot = "the mounting process ended without an answer";
        return;
    }
    whyNot = answer;
}

TinyTmpfs::~TinyTmpfs() {
    // Close first, then wait: the close is what makes the child leave its loop.
    if (control >= 0) {
        close(control);
    }
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
}

bool TinyTmpfs::enter() const {
    // The child's working directory is the tmpfs root in its namespace; stepping through it
    // brings this process onto the same mount.
    const std::string cwd = "/proc/" + std::to_string(child) + "/cwd";
    const int dir = open(cwd.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        ADD_FAILURE() << errnoText("open " + cwd);
        return false;
    }
    const bool entered = fchdir(dir) == 0;
    if (!entered) {
        ADD_FAILURE() << errnoText("fchdir " + cwd);
    }
    close(dir);
    return entered;
}

bool TinyTmpfs::setReadOnly(bool readOnly) const {
    const char command = readOnly ? REMOUNT_READ_ONLY : REMOUNT_WRITABLE;
    int error = 0;
    if (send(control, &command, 1, 0) != 1 ||
        recv(control, &error, sizeof error, 0) != sizeof error) {
        ADD_FAILURE() << "the mounting process did not answer";
        return false;
    }
    if (error != 0) {
        ADD_FAILURE() << "remount: " << std::strerror(error);
        return false;
    }
    return true;
}
