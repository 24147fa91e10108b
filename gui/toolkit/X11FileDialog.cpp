#include "gui/toolkit/X11FileDialog.h"

#include "gui/toolkit/FileDialogCommand.h"
#include "gui/toolkit/X11PlatformFrame.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace VSTGUI {

bool X11FileDialog::run(X11PlatformFrame& frame, const FileSelectorRequest& request,
                        std::vector<std::string>& paths) {
    const std::string program = FileDialogCommand::findProgram();
    const std::vector<std::string> args = FileDialogCommand::build(program, request);
    if (args.empty())
        return false;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return false;
    }
    // The dialog is modal: wait for it, keeping the editor painted meanwhile.
    xcb_connection_t* connection = frame.getConnection();
    std::string output;
    const int xfd = xcb_get_file_descriptor(connection);
    for (bool open = true; open;) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {xfd, POLLIN, 0}};
        if (::poll(fds, 2, 500) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char chunk[4096];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            if (n > 0 && output.size() < 65536)
                output.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                open = false;
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
            if ((e->response_type & 0x7f) == XCB_EXPOSE)
                frame.keepExposed(reinterpret_cast<xcb_expose_event_t*>(e));
            free(e);
        }
        frame.redrawInvalid();
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const std::string path = FileDialogCommand::parseOutput(output);
    if (path.empty())
        return false;
    paths.push_back(path);
    return true;
}

} // namespace VSTGUI
