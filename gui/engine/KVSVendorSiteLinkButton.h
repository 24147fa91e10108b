#pragma once
// The text button that opens the maker's web site.
#include "core/KVSVendor.h"
#include "gui/engine/KVSBaseControl.h"

class KVSFont;

class KVSVendorSiteLinkButton : public KVSBaseControl {
public:
    KVSVendorSiteLinkButton(const KVSRect& rect, int tag);
    ~KVSVendorSiteLinkButton() override;

    void draw(KVSDrawContext* context) override;
    // Asks its editor's engine to open the site once per press; reports no value change.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;
    // Replaces the font by one scaled from the font of the first zoom.
    void setZoom(double scale) override;

    const char* getText() const { return text; }
    KVSFont* getFont() const { return font; }
    void setNormalColour(KVSColour colour) { normalColour = colour; }
    KVSColour getNormalColour() const { return normalColour; }
    KVSColour getHoverColour() const { return hoverColour; }
    bool isLinkHovered() const { return linkHovered; }

private:
    static constexpr int kTextSize = 256;

    char* text;
    KVSColour normalColour{200, 200, 200, 255};
    KVSColour hoverColour{54, 151, 207, 255};
    KVSFont* font;
    // Holds its own reference, so that replacing the current font cannot destroy it.
    KVSFont* unscaledFont = nullptr;
    bool linkHovered = false;
};
