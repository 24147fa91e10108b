#pragma once
// What the AAX editor tests in a real X window share: the host's GUI timer run until something
// holds, whether the editor's own window has painted, a drag of a widget and what the host must
// hear of it.
#include "EditorWindowPlaces.h"
#include "tools/aaxhost/AAXInstance.h"
#include "tools/vst3host/X11HostWindow.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

namespace ostrel::test {

// The Decay knob's centre in window pixels at 100 % (the panel starts 52 below the top), and its
// host parameter.
constexpr int kDecayX = 70;
constexpr int kDecayY = 102 + 52;
constexpr char kDecay[] = "3: Decay";
constexpr char kPreDelay[] = "2: PreDelay";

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

// A drag from a place of the editor's window by (dx, dy), then the GUI timer until the host has
// answered every request and the last one was the release; false when that does not come.
inline bool dragAndSettle(vst::AAXInstance& instance, vst::X11HostWindow& window, std::uint32_t editorWindow,
                          WindowPlace from, int dx, int dy) {
    window.drag(editorWindow, from.x, from.y, dx, dy);
    return runGUIUntil(instance, window, [&] {
        const auto& log = instance.automationLog();
        return !log.empty() && log.back().kind == vst::AutomationRequest::release &&
               instance.pendingAutomation() == 0;
    });
}

// The Decay knob dragged 40 pixels up.
inline bool dragDecayUp(vst::AAXInstance& instance, vst::X11HostWindow& window, std::uint32_t editorWindow) {
    return dragAndSettle(instance, window, editorWindow, WindowPlace{kDecayX, kDecayY}, 0, -40);
}

// A drag as the host hears it: one touch of the parameter, its values set, one release. The last
// value set.
inline double expectOneTouch(const std::vector<vst::AutomationRequest>& log, const char* parameter) {
    EXPECT_GE(log.size(), 3u);
    double last = -1.0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const auto expected = i == 0                ? vst::AutomationRequest::touch
                              : i + 1 == log.size() ? vst::AutomationRequest::release
                                                    : vst::AutomationRequest::set;
        EXPECT_EQ(log[i].kind, expected) << i;
        EXPECT_EQ(log[i].parameter, parameter) << i;
        if (log[i].kind == vst::AutomationRequest::set)
            last = log[i].value;
    }
    return last;
}

} // namespace ostrel::test
