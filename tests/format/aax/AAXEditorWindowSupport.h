#pragma once
// What the AAX editor tests in a real X window share: the host's GUI timer run until something
// holds, and whether the editor's own window has painted.
#include "tools/aaxhost/AAXInstance.h"
#include "tools/vst3host/X11HostWindow.h"

#include <cstdint>
#include <functional>

namespace ostrel::test {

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

} // namespace ostrel::test
