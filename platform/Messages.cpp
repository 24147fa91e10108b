#include "platform/Messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ostrel::platform {
namespace {
MessageBoxHook& messageBoxHook() {
    static MessageBoxHook hook;
    return hook;
}
DebugOutputHook& debugOutputHook() {
    static DebugOutputHook hook;
    return hook;
}
// Read on every call, so a developer's shell (or a test) can switch it on at any time.
bool debugOutputWanted() {
    const char* value = std::getenv("KVS_OSTREL_DEBUG");
    return value && std::strcmp(value, "1") == 0;
}
} // namespace

void showMessageBox(const std::string& text, const std::string& title) {
    if (auto& hook = messageBoxHook()) {
        hook(text, title);
        return;
    }
    std::fprintf(stderr, "KVS Ostrel: %s%s%s\n", title.c_str(), title.empty() ? "" : ": ", text.c_str());
}

void debugOutput(const std::string& text) {
    if (auto& hook = debugOutputHook()) {
        hook(text);
        return;
    }
    // Hosts log a plug-in's stderr for every scan and instance; only a developer asks for this.
    if (!debugOutputWanted())
        return;
    // A debugger shows each message on its own line; a terminal needs the line made whole.
    const auto first = text.find_first_not_of("\r\n");
    if (first == std::string::npos)
        return;
    const auto last = text.find_last_not_of("\r\n");
    std::fprintf(stderr, "KVS Ostrel: %s\n", text.substr(first, last - first + 1).c_str());
}

MessageBoxHook setMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(messageBoxHook(), std::move(hook));
}

DebugOutputHook setDebugOutputHook(DebugOutputHook hook) {
    return std::exchange(debugOutputHook(), std::move(hook));
}

} // namespace ostrel::platform
