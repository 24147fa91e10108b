#pragma once
// A display of its own in front of a local X server, for measuring what a plug-in's editor sends
// to the server: every client that connects to it is connected on to the server, and what the
// clients send is counted on the way: bytes, requests, and the pixels that MIT-SHM puts make the
// server read from shared memory (which never pass the socket). One thread of its own forwards;
// the counts may be read and reset from any thread.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace ostrel::vst {

class X11TrafficProxy {
public:
    struct Counts {
        std::uint64_t bytes = 0;       // client to server, through the socket
        std::uint64_t requests = 0;    // requests (a connection's setup is none)
        std::uint64_t sharedBytes = 0; // pixel bytes of MIT-SHM puts (4 per pixel)
    };

    // serverDisplay: ":N" of a server on this machine. display stays empty when the proxy could not
    // be set up.
    explicit X11TrafficProxy(const std::string& serverDisplay);
    ~X11TrafficProxy();
    X11TrafficProxy(const X11TrafficProxy&) = delete;
    X11TrafficProxy& operator=(const X11TrafficProxy&) = delete;

    Counts counts() const;
    void reset();

    std::string display;

private:
    void run();

    int serverNumber = -1;
    int listener = -1;
    int wake[2] = {-1, -1};
    int sharedMemoryOpcode = 0; // MIT-SHM's major opcode on the server; 0 without it
    std::atomic<std::uint64_t> bytes{0};
    std::atomic<std::uint64_t> requests{0};
    std::atomic<std::uint64_t> sharedBytes{0};
    std::thread forwarder;
};

} // namespace ostrel::vst
