#pragma once
// Finding and starting another program from the plug-in: one way for every caller (the desktop's "open" of
// platform/ and the toolkit's file dialog). Our own layer: only what the product uses. The program
// gets an argument vector (posix_spawn, never a shell string), stdin on /dev/null, a session of its
// own (the host's terminal signals and job control do not reach it) and the default disposition of
// every signal with none blocked, whatever the host set for itself. It depends on nothing of ours.
#include <string>
#include <vector>

#include <sys/types.h>

namespace ostrel::process {

struct ChildProcess {
    pid_t pid = -1;
    // With captureOutput: the reading end of the program's stdout (close-on-exec), which the
    // caller reads and closes; -1 otherwise.
    int output = -1;
};

// The path of the program in the first folder of PATH (/usr/local/bin:/usr/bin:/bin without one)
// that holds it as an executable regular file; "" when none does. Only absolute folders are
// searched: an empty or relative entry would find a program in whatever folder the host runs in.
std::string findOnPath(const std::string& program);

// argv[0] is the program's path. False, with nothing left open, when it could not be started.
// The caller waits for the child (waitpid) so that none stays a zombie.
bool spawnChild(const std::vector<std::string>& argv, bool captureOutput, ChildProcess& child);

} // namespace ostrel::process
