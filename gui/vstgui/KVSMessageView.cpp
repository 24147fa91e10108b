/*
 * Draws a notice over the whole frame and removes itself on the first click. draw measures the
 * text with the text font to wrap it, sizes the box from the line count and centres it, and stores
 * it in box for getBoxRect. It then paints, from back to front, the dimming over the whole area,
 * the box, the title, the wrapped lines and the close hint. onMouseDown takes the view out of its
 * parent container and consumes the click.
 */
#include "gui/vstgui/KVSMessageView.h"

#include "gui/engine/KVSMenuColours.h"
#include "gui/toolkit/CDrawContext.h"
#include "gui/toolkit/CFontDesc.h"
#include "gui/toolkit/CViewContainer.h"
#include "gui/vstgui/KVSToolkitConversions.h"

#include <vector>

using namespace VSTGUI;

namespace Korvalis {

namespace {

// Vertical layout: padding above and below, then the title row, one row per wrapped line, and the
// hint row. kPadding also insets the text from the box's sides.
constexpr double kPadding = 16.0;
constexpr double kTitleHeight = 22.0;
constexpr double kLineHeight = 17.0;
constexpr double kHintHeight = 20.0;

// The words of text in lines no wider than width (a word wider than that gets a line of its own);
// a line break in the text starts a new line.
std::vector<std::string> wrap(CDrawContext* context, const std::string& text, double width) {
    // The loop runs while start <= size, not < size. So an empty text still yields one empty line,
    // and a text ending in a line break yields a trailing empty line. After the last paragraph,
    // start becomes size + 1 and the loop stops.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find gives npos when no break is left; min turns that into the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string word = paragraph.substr(pos, space - pos);
            pos = space + 1;
            // Runs of spaces yield empty words, which are skipped, so several spaces collapse to
            // one.
            if (word.empty())
                continue;
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word moves to a new line only when the line already has words, which is how an
            // over-wide word keeps a line of its own. E.g. at width 100, with "aa bb" 90 wide and
            // "aa bb cc" 130 wide, "aa bb" is pushed and "cc" starts the next line.
            if (!line.empty() && context->getStringWidth(longer.c_str()) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        // Each paragraph pushes its last line even when it is empty, so blank lines in the text
        // remain.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

KVSMessageView::KVSMessageView(const CRect& area, const char* t, const char* m)
    : CView(area), title(t ? t : ""), text(m ? m : "") {}

void KVSMessageView::draw(CDrawContext* context) {
    const CRect area = getViewSize();
    context->setFillColor(CColor(0, 0, 0, 150));
    context->drawRect(area, VSTGUI::kDrawFilled);

    auto textFont = makeOwned<CFontDesc>("Arial", 12.0);
    auto titleFont = makeOwned<CFontDesc>("Arial", 14.0, kBoldFace);
    // The text font must be set before wrap, which measures with the context's current font.
    context->setFont(textFont);
    const std::vector<std::string> lines = wrap(context, text, kBoxWidth - 2 * kPadding);
    // E.g. three wrapped lines: 2 × 16 + 22 + 3 × 17 + 20 = 125 units tall.
    const double height = 2 * kPadding + kTitleHeight + lines.size() * kLineHeight + kHintHeight;
    const double left = area.left + (area.getWidth() - kBoxWidth) / 2;
    // A box taller than the area is pinned to the area's top instead of rising above it.
    const double top = area.top + std::max(0.0, (area.getHeight() - height) / 2);
    // Recomputed on every paint and kept for getBoxRect.
    box = CRect(left, top, left + kBoxWidth, top + height);

    context->setFillColor(CColor(25, 25, 25, 245));
    context->setFrameColor(toCColor(kPanelFrame));
    context->setLineWidth(2.0);
    context->drawRect(box, VSTGUI::kDrawFilledAndStroked);

    double y = top + kPadding;
    const double textLeft = left + kPadding;
    const double textRight = left + kBoxWidth - kPadding;
    context->setFont(titleFont);
    context->setFontColor(CColor(250, 250, 250, 255));
    context->drawString(title.c_str(), CRect(textLeft, y, textRight, y + kTitleHeight), kLeftText);
    y += kTitleHeight;
    context->setFont(textFont);
    context->setFontColor(CColor(220, 220, 220, 255));
    for (const std::string& line : lines) {
        context->drawString(line.c_str(), CRect(textLeft, y, textRight, y + kLineHeight), kLeftText);
        y += kLineHeight;
    }
    context->setFontColor(CColor(184, 184, 184, 255));
    context->drawString(kCloseHint, CRect(textLeft, y, textRight, y + kHintHeight), kRightText);
}

CMouseEventResult KVSMessageView::onMouseDown(CPoint&, const CButtonState&) {
    // Removing with forget drops the container's reference, which may be the last, so no member is
    // used after it. If the parent is not a container, the view stays but the click is still
    // consumed.
    if (auto* parent = dynamic_cast<CViewContainer*>(getParentView()))
        parent->removeView(this, true);
    // Nothing below it sees the click.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace Korvalis
