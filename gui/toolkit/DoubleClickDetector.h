#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// Window systems that report single presses only: a press of the same button that follows the
// previous one within kMaxInterval milliseconds and kMaxDistance pixels is a double click. The
// third press of a quick series starts a new pair, as on other platforms.
#include "gui/toolkit/CButtonState.h"
#include "gui/toolkit/CPoint.h"

#include <cmath>
#include <cstdint>

namespace VSTGUI {

class DoubleClickDetector {
public:
    static constexpr std::uint32_t kMaxInterval = 500;
    static constexpr double kMaxDistance = 4.0;

    // The press's buttons, with kDoubleClick added when it completes a double click.
    CButtonState onPress(const CPoint& where, const CButtonState& buttons, std::uint32_t timeMs) {
        const std::int32_t button = buttons.getButtonState();
        const bool isDouble = havePrevious && button == previousButton &&
                              std::uint32_t(timeMs - previousTime) <= kMaxInterval &&
                              std::fabs(where.x - previousWhere.x) <= kMaxDistance &&
                              std::fabs(where.y - previousWhere.y) <= kMaxDistance;
        if (isDouble) {
            havePrevious = false;
            return CButtonState(buttons | kDoubleClick);
        }
        havePrevious = true;
        previousButton = button;
        previousTime = timeMs;
        previousWhere = where;
        return CButtonState(buttons & ~kDoubleClick);
    }

private:
    bool havePrevious = false;
    std::int32_t previousButton = 0;
    std::uint32_t previousTime = 0;
    CPoint previousWhere;
};

} // namespace VSTGUI
