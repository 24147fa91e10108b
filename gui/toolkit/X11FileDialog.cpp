/*
 * Runs a file-dialog program as a child process and waits for it while the editor's window keeps
 * painting. The command is built for the host's top-level window, and the child's output is
 * gathered until the child closes it. The program's exit status and output text then give the
 * chosen path.
 */
#include "gui/toolkit/X11FileDialog.h"

#include "gui/toolkit/FileDialogCommand.h"
#include "gui/toolkit/X11PlatformFrame.h"
#include "gui/toolkit/X11Windows.h"

#include "process/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>

namespace VSTGUI {

bool X11FileDialog::run(X11PlatformFrame& frame, const FileSelectorRequest& request,
                        std::vector<std::string>& paths) {
    const std::string program = FileDialogCommand::findProgram();
    // Kept in front of the host's window, never behind it.
    FileSelectorRequest inFront = request;
    inFront.parentWindow = X11Windows::topLevelOf(frame.getConnection(), frame.getWindow());
    const std::vector<std::string> args = FileDialogCommand::build(program, inFront);
    // An empty argument list means no dialog can be run.
    if (args.empty())
        return false;
    ostrel::process::ChildProcess child;
    if (!ostrel::process::spawnChild(args, true, child))
        return false;
    const int output = child.output;
    // The dialog is modal: wait for it, keeping the editor painted meanwhile.
    xcb_connection_t* connection = frame.getConnection();
    std::string text;
    const int xfd = xcb_get_file_descriptor(connection);
    for (bool open = true; open;) {
        pollfd fds[2] = {{output, POLLIN, 0}, {xfd, POLLIN, 0}};
        // Waits on the child's output and the X connection, waking at least every 500 ms; an
        // interrupted poll just goes round again.
        if (::poll(fds, 2, 500) < 0 && errno != EINTR)
            break;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char chunk[4096];
            const ssize_t n = ::read(output, chunk, sizeof chunk);
            // Output beyond 65536 bytes is still read, so the pipe keeps draining, but it is
            // dropped. End of file or a hard read error ends the wait.
            if (n > 0 && text.size() < 65536)
                text.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                open = false;
        }
        // Only expose events are served while the dialog is open; every other event read here is
        // discarded.
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection)) {
            if ((e->response_type & 0x7f) == XCB_EXPOSE)
                frame.keepExposed(reinterpret_cast<xcb_expose_event_t*>(e));
            free(e);
        }
        frame.redrawInvalid();
    }
    ::close(output);
    int status = 0;
    // Reaps the child, retrying when a signal interrupts waitpid, so that status holds its exit
    // status.
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string path = FileDialogCommand::answer(program, request, status, text);
    if (path.empty())
        return false;
    paths.push_back(path);
    return true;
}

} // namespace VSTGUI
