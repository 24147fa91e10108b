#include "platform/Messages.h"

#include <cstdio>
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
} // namespace

void showMessageBox(const std::string& text, const std::string& title) {
    if (auto& hook = messageBoxHook()) {
        hook(text, title);
        return;
    }
    std::fprintf(stderr, "KVS Ostrel: %s%s%s\n", title.c_str(), title.empty() ? "" : ": ",
                 text.c_str());
}

void debugOutput(const std::string& text) {
    if (auto& hook = debugOutputHook()) {
        hook(text);
        return;
    }
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook hook) {
    return std::exchange(messageBoxHook(), std::move(hook));
}

DebugOutputHook setDebugOutputHook(DebugOutputHook hook) {
    return std::exchange(debugOutputHook(), std::move(hook));
}

} // namespace ostrel::platform
