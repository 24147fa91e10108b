#pragma once
// What the AAX editor tests in a real X window share: the host's GUI timer run until something
// holds, whether the editor's own window has painted, and a drag of the Decay knob.
#include "tools/aaxhost/AAXInstance.h"
#include "tools/vst3host/X11HostWindow.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

namespace ostrel::test {

// The Decay knob's centre in window pixels at 100 % (the panel starts 52 below the top), and its
// host parameter.
constexpr int kDecayX = 70;
constexpr int kDecayY = 102 + 52;
constexpr char kDecay[] = "3: Decay";

// The GUI timer (with the host's automation answers) until done holds, asked each time after the
// X server has handled everything sent to it; false when it does not within about 5 s.
inline bool runGUIUntil(vst::AAXInstance& instance, vst::X11HostWindow& window,
                        const std::function<bool()>& done) {
    return instance.runGUIUntil([&] {
        window.sync();
        return done();
    });
}

// The preset bar's strip shows the editor's colour: the editor's window has painted.
inline bool showsTheBar(vst::X11HostWindow& window, std::uint32_t editorWindow) {
    return window.pixel(editorWindow, 450, 40) == 0x1e1e1e;
}

// The Decay knob dragged 40 pixels up in the editor's window, then the GUI timer until the host
// has answered every request and the last one was the release; false when that does not come.
inline bool dragDecayUp(vst::AAXInstance& instance, vst::X11HostWindow& window, std::uint32_t editorWindow) {
    window.dragUp(editorWindow, kDecayX, kDecayY, 40);
    return runGUIUntil(instance, window, [&] {
        const auto& log = instance.automationLog();
        return !log.empty() && log.back().kind == vst::AutomationRequest::release &&
               instance.pendingAutomation() == 0;
    });
}

} // namespace ostrel::test
