#pragma once
// A message the user must see, shown in front of everything in the editor's frame: the window is
// dimmed and a box in its middle holds the title and the text (wrapped to the box), with a line
// telling how to close it. A click anywhere closes it; a second message comes in front of the first.
#include "gui/toolkit/CView.h"

#include <string>

namespace Korvalis {

class KVSMessageView : public VSTGUI::CView {
public:
    // Width of the box in editor units.
    static constexpr double kBoxWidth = 360.0;
    static constexpr const char* kCloseHint = "Click to close";

    // area: the whole frame in its children's coordinates.
    KVSMessageView(const VSTGUI::CRect& area, const char* title, const char* text);

    void draw(VSTGUI::CDrawContext* context) override;
    // Takes itself out of the frame.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;

    const std::string& getTitle() const { return title; }
    const std::string& getText() const { return text; }
    // The box as the last paint placed it (empty before the first).
    const VSTGUI::CRect& getBoxRect() const { return box; }

private:
    std::string title;
    std::string text;
    VSTGUI::CRect box;
};

} // namespace Korvalis
