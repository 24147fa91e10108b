#pragma once
// A private Xvfb server for the tests and benchmarks that need an X display (a host window for an
// editor): started on a display number it picks itself, stopped with the object (and never
// outliving the process that started it). display is empty when the server could not be started.
// Extra arguments change the server (e.g. "-extension", "MIT-SHM" leaves that extension out).
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrel::vst {

class XvfbServer {
public:
    explicit XvfbServer(const std::vector<std::string>& extraArguments = {}) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlive the process
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            std::vector<const char*> argv{"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                                          "1024x768x24", "-nolisten",  "tcp",      "-noreset", "-ac"};
            for (const auto& a : extraArguments)
                argv.push_back(a.c_str());
            argv.push_back(nullptr);
            ::execvp("Xvfb", const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            return;
        }
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                continue;
            char c;
            if (::read(fds[0], &c, 1) != 1)
                break;
            if (c == '\n')
                break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty())
            display = ":" + number;
    }
    ~XvfbServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status;
            ::waitpid(pid, &status, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    std::string display;
    // The server's process, for reading what it costs.
    pid_t processId() const { return pid; }

private:
    pid_t pid = -1;
};

} // namespace ostrel::vst
