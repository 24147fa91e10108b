#pragma once
// Message boxes and debug output. Our own layer: only what the product uses (an OK-only box with
// a text and a title; one line of diagnostic text). Both go to stderr unless a hook replaces them
// (an editor showing its own dialog, a test recording what was said); debug output only when the
// environment holds KVS_OSTREL_DEBUG=1, as hosts log a plug-in's stderr. UI thread only.
#include <functional>
#include <string>

namespace ostrel::platform {

using MessageBoxHook = std::function<void(const std::string& text, const std::string& title)>;
using DebugOutputHook = std::function<void(const std::string& text)>;

// Shows an OK-only message and returns when it is dismissed (stderr: at once).
void showMessageBox(const std::string& text, const std::string& title);
// Diagnostic text for developers; not shown to users. Silent unless KVS_OSTREL_DEBUG=1 (a hook
// receives every text).
void debugOutput(const std::string& text);

// An empty hook restores the default. Both return the hook they replaced.
MessageBoxHook setMessageBoxHook(MessageBoxHook hook);
DebugOutputHook setDebugOutputHook(DebugOutputHook hook);

} // namespace ostrel::platform
