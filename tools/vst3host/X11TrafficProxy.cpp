/*
 * Runs a local X display that forwards every client connection to a real server and measures the
 * traffic clients send. The constructor looks up the server's MIT-SHM opcode, binds the first free
 * abstract display socket from :300 upward and starts a forwarding thread. run polls the listener,
 * the wake pipe and both sockets of each link; it forwards bytes both ways and passes the client's
 * bytes to account. The atomic counters are shared with the main thread through counts and reset,
 * and the destructor stops the thread by writing to the wake pipe.
 */
#include "tools/vst3host/X11TrafficProxy.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace ostrel::vst {

namespace {

constexpr int kFirstDisplay = 300; // well above the numbers servers pick for themselves
constexpr int kDisplays = 200;
constexpr std::size_t kHeadBytes = 24; // enough of a request to read a shared put's size
constexpr std::uint8_t kShmPutImage = 3;

// The listening name of display n, in the abstract namespace (where clients look first).
sockaddr_un displayAddress(int n, bool abstract, socklen_t& length) {
    // The value-initialised address leaves sun_path[0] zero, which is what makes the abstract
    // form. The length stops at the last path byte and includes no terminating zero.
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(a.sun_path + offset, path.c_str(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    return a;
}

// Tries the abstract name first and the filesystem socket second; −1 when neither connects.
int connectToDisplay(int n) {
    for (bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        socklen_t length = 0;
        const sockaddr_un a = displayAddress(n, abstract, length);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

// Uses a short-lived connection of its own. Returns 0 when the display cannot be opened or has no
// such extension, and 0 turns off the shared-byte counting in run.
int queryOpcode(const std::string& display, const char* extension) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    int opcode = 0;
    if (!xcb_connection_has_error(c)) {
        auto* reply = xcb_query_extension_reply(
            c, xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(extension)), extension),
            nullptr);
        if (reply && reply->present)
            opcode = reply->major_opcode;
        free(reply);
    }
    xcb_disconnect(c);
    return opcode;
}

// One client's connection and the client's stream cut into its setup and requests.
struct Link {
    int client = -1;
    int server = -1;
    bool setupDone = false;
    bool bigEndian = false;
    std::vector<std::uint8_t> head; // the start of the current unit
    std::uint64_t total = 0;        // the unit's length once known, else 0
    std::uint64_t seen = 0;         // bytes of the unit so far

    ~Link() {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }
    // Reads 16 bits from head in the client's announced byte order; the caller must have at least
    // at+2 bytes in head.
    std::uint32_t word16(std::size_t at) const {
        return bigEndian ? (head[at] << 8u) | head[at + 1] : head[at] | (head[at + 1] << 8u);
    }
    std::uint32_t word32(std::size_t at) const {
        return bigEndian ? (word16(at) << 16u) | word16(at + 2) : word16(at) | (word16(at + 2) << 16u);
    }
    static std::uint64_t padded(std::uint64_t n) { return (n + 3) / 4 * 4; }
    // The unit's length from its head, once the head holds enough of it.
    void learnTotal() {
        if (!setupDone) {
            if (head.size() >= 12) {
                bigEndian = head[0] == 'B';
                total = 12 + padded(word16(6)) + padded(word16(8));
            }
            return;
        }
        if (head.size() >= 4 && word16(2) != 0)
            total = 4ull * word16(2);
        else if (head.size() >= 8 && word16(2) == 0)
            total = 4ull * word32(4); // BIG-REQUESTS: the length follows the header
    }
};

} // namespace

X11TrafficProxy::X11TrafficProxy(const std::string& serverDisplay) {
    if (serverDisplay.size() < 2 || serverDisplay[0] != ':')
        return;
    // Only the form ":N" is accepted; anything after the number, such as a screen, is ignored by
    // atoi.
    serverNumber = std::atoi(serverDisplay.c_str() + 1);
    sharedMemoryOpcode = queryOpcode(serverDisplay, "MIT-SHM");
    for (int n = kFirstDisplay; n < kFirstDisplay + kDisplays && listener < 0; ++n) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        socklen_t length = 0;
        const sockaddr_un a = displayAddress(n, true, length);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0 && ::listen(fd, 16) == 0) {
            listener = fd;
            display = ":" + std::to_string(n);
        } else {
            ::close(fd);
        }
    }
    // Without a socket or a wake pipe no thread runs, and the empty display name tells the caller
    // so.
    if (listener < 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
        display.clear();
        return;
    }
    forwarder = std::thread([this] { run(); });
}

// The byte wakes poll, and run returns on any event on the pipe; its links are local to run, so
// their sockets close as it ends.
X11TrafficProxy::~X11TrafficProxy() {
    if (forwarder.joinable()) {
        const char stop = 1;
        (void)::write(wake[1], &stop, 1);
        forwarder.join();
    }
    for (int fd : {listener, wake[0], wake[1]})
        if (fd >= 0)
            ::close(fd);
}

// Each counter is loaded separately, so the three can come from slightly different moments while
// traffic flows.
X11TrafficProxy::Counts X11TrafficProxy::counts() const {
    Counts c;
    c.bytes = bytes.load();
    c.requests = requests.load();
    c.sharedBytes = sharedBytes.load();
    return c;
}

void X11TrafficProxy::reset() {
    bytes = 0;
    requests = 0;
    sharedBytes = 0;
}

void X11TrafficProxy::run() {
    std::vector<std::unique_ptr<Link>> links;
    std::vector<std::uint8_t> chunk(1 << 16);
    // The client's stream, unit by unit: counted, and a shared put's pixels added.
    const auto account = [&](Link& link, const std::uint8_t* data, std::size_t n) {
        bytes += n;
        while (n > 0) {
            if (link.total == 0 || link.head.size() < std::min<std::uint64_t>(kHeadBytes, link.total)) {
                link.head.push_back(*data++);
                --n;
                ++link.seen;
                if (link.total == 0)
                    link.learnTotal();
            } else {
                const std::uint64_t skip = std::min<std::uint64_t>(n, link.total - link.seen);
                data += skip;
                n -= skip;
                link.seen += skip;
            }
            if (link.total != 0 && link.seen >= link.total) {
                if (link.setupDone) {
                    ++requests;
                    // For a shared put, the 16-bit width and height at bytes 20 and 22 are counted
                    // at four bytes a pixel.
                    if (sharedMemoryOpcode && link.head[0] == sharedMemoryOpcode &&
                        link.head[1] == kShmPutImage && link.head.size() >= kHeadBytes)
                        sharedBytes += 4ull * link.word16(20) * link.word16(22);
                }
                link.setupDone = true;
                link.head.clear();
                link.total = 0;
                link.seen = 0;
            }
        }
    };
    for (;;) {
        std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& l : links) {
            fds.push_back({l->client, POLLIN, 0});
            fds.push_back({l->server, POLLIN, 0});
        }
        // A failed poll, for example one interrupted by a signal, simply polls again.
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                auto link = std::make_unique<Link>();
                link->client = client;
                link->server = connectToDisplay(serverNumber);
                // If the real server cannot be reached, the link is dropped at once and its
                // destructor closes the client socket.
                if (link->server >= 0)
                    links.push_back(std::move(link));
            }
        }
        // Only the links that were polled (one accepted just now waits for the next poll).
        const std::size_t polled = (fds.size() - 2) / 2;
        for (std::size_t i = 0; i < polled; ++i) {
            Link& link = *links[i];
            bool closed = false;
            for (int side = 0; side < 2 && !closed; ++side) {
                const pollfd& p = fds[2 + 2 * i + side];
                if (!(p.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int from = side == 0 ? link.client : link.server;
                const int to = side == 0 ? link.server : link.client;
                const ssize_t got = ::read(from, chunk.data(), chunk.size());
                if (got <= 0) {
                    closed = true;
                    break;
                }
                // Only client-to-server bytes are accounted; the server's replies and events are
                // forwarded without being counted.
                if (side == 0)
                    account(link, chunk.data(), static_cast<std::size_t>(got));
                // Loops until the whole read is written, since a write can take only part of it.
                for (ssize_t done = 0; done < got;) {
                    const ssize_t put =
                        ::write(to, chunk.data() + done, static_cast<std::size_t>(got - done));
                    if (put <= 0) {
                        closed = true;
                        break;
                    }
                    done += put;
                }
            }
            if (closed) {
                links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
                // The descriptors of the links after it moved: poll again.
                break;
            }
        }
    }
}

} // namespace ostrel::vst
