/*
 * Shows the designer of the shown preset position as a photo or as initials. The photo is a fixed
 * square placed by placePhoto whenever the rectangle changes. setDesigner looks up the designer's
 * name, link and picture once, and draw only reads them. Mouse handlers track whether the pointer
 * is over the photo, open the link on a left press, and raise the close mark for presses outside
 * the photo.
 */
#include "gui/presetbar/KVSDesignerLogo.h"

#include <cstring>

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

constexpr const char* kTooltip = "Click on the photo to get more info about preset's designer";
// Shorter links are no address worth showing the hover veil for.
constexpr size_t kMinLinkLength = 8;

// Bytes of the UTF-8 character that begins at text (1 for a byte that begins none).
int characterLength(const char* text) {
    // A 110xxxxx lead byte gives 2 bytes, 1110xxxx gives 3, and 11110xxx gives 4. Any other byte
    // counts as 1.
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    int length = 1;
    if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    // Each following byte must be a 10xxxxxx continuation. A terminator or a stray byte makes the
    // result 1, so reading never runs past the string's end.
    for (int i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

KVSDesignerLogo::KVSDesignerLogo(const KVSRect& rect, int tag) : KVSCustomControl(rect, tag, nullptr) {
    placePhoto();
    setTooltip(kTooltip);
}

void KVSDesignerLogo::setRect(const KVSRect& newRect) {
    KVSCustomControl::setRect(newRect);
    placePhoto();
    redraw(true);
}

void KVSDesignerLogo::placePhoto() {
    const KVSRect& r = getRect();
    // Centred horizontally, e.g. a panel 200 wide puts the photo's left edge 40 in; its bottom
    // sits 10 above the panel's bottom.
    const double left = r.left + (r.width() - kPhotoSize) * 0.5;
    const double bottom = r.bottom - kPhotoBottomGap;
    photoRect = KVSRect{left, bottom - kPhotoSize, left + kPhotoSize, bottom};
}

void KVSDesignerLogo::setDesigner(int index) {
    // Same index: no lookup and no redraw.
    if (index == designer)
        return;
    designer = index;
    // Reset first, so a negative index or a failed lookup leaves no name, link or picture.
    shown = KVSDesignerInfo{};
    if (designer >= 0)
        getPresetDesignerInfo(designer, &shown);
    redraw(true);
}

void KVSDesignerLogo::makeInitials(const char* name, char out[kInitialsSize]) {
    int written = 0;
    int initials = 0;
    const char* p = name ? name : "";
    // At most three initials of up to 4 bytes plus a dot each, 15 bytes, so the terminator still
    // fits in the 16 bytes; e.g. "ab cd ef gh" gives "a.c.e.".
    while (*p && initials < 3) {
        while (*p == ' ')
            ++p;
        if (!*p)
            break;
        const int length = characterLength(p);
        std::memcpy(out + written, p, length);
        written += length;
        out[written++] = '.';
        ++initials;
        p += length;
        // Skips the rest of the word up to the next blank; the loop then skips the blanks.
        while (*p && *p != ' ')
            ++p;
    }
    out[written] = 0;
}

void KVSDesignerLogo::draw(KVSDrawContext* context) {
    if (!context)
        return;
    const KVSRect& r = getRect();
    context->setLineWidth(2.0);
    context->setFillColour(kListFill);
    context->drawRect(r, kDrawFilled);
    // Left, bottom and right: the top stays open towards the folder column.
    context->setFrameColour(kPanelFrame);
    context->drawLine(r.left, r.top, r.left, r.bottom);
    context->drawLine(r.left, r.bottom, r.right, r.bottom);
    context->drawLine(r.right, r.bottom, r.right, r.top);

    // Without a designer only the empty panel is drawn.
    if (designer < 0)
        return;
    KVSBitmap* picture = shown.logo ? getSkinBitmap(shown.logo) : nullptr;
    if (picture) {
        context->drawBitmap(picture, photoRect, KVSPoint{0.0, 0.0}, 1.0f);
    } else if (shown.name[0]) {
        char initials[kInitialsSize];
        makeInitials(shown.name, initials);
        context->setFont(gFontComicSans32);
        context->setFontColour(kInitialsText);
        context->drawString(initials, photoRect, kAlignCentre);
    }
    // The veil needs a link of at least 9 bytes.
    if (photoHovered && std::strlen(shown.link) > kMinLinkLength) {
        context->setFillColour(kPhotoVeil);
        context->setFrameColour(kPhotoVeil);
        context->drawRect(photoRect, kDrawFilledAndStroked);
    }
}

KVSMouseResult KVSDesignerLogo::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Any button outside the photo sets the close mark and reports, even with no designer shown.
    if (!photoRect.contains(point.x, point.y)) {
        clickedOutside = true;
        valueChanged();
    } else if ((buttons & kButtonLeft) && shown.link[0]) {
        // The veil is cleared before the page opens.
        photoHovered = false;
        if (KVSMasterGraphicalEngine* engine = getEngine())
            engine->openAddress(shown.link);
    }
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSDesignerLogo::onMouseMoved(KVSPoint& point, KVSButtonState&) {
    photoHovered = photoRect.contains(point.x, point.y);
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSDesignerLogo::onMouseExit(KVSPoint&, KVSButtonState&) {
    // Leaving the panel drops both the close mark and the hover veil.
    clickedOutside = false;
    photoHovered = false;
    redraw(true);
    return kMouseHandled;
}
