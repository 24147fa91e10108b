#pragma once
// The photo panel under the preset menu's folder column: the picture of the designer of the shown
// position (or the designer's initials when there is no picture). A click on the photo opens the
// designer's page; a click elsewhere in the panel reports a change so that the menu closes.
#include "core/KVSFactoryPresets.h"
#include "gui/engine/KVSCustomControl.h"

class KVSDesignerLogo : public KVSCustomControl {
public:
    static constexpr double kPhotoSize = 120.0;
    static constexpr double kPhotoBottomGap = 10.0;
    // Three initials of up to four bytes each, each followed by ".".
    static constexpr int kInitialsSize = 16;

    KVSDesignerLogo(const KVSRect& rect, int tag);

    // Stores the rectangle and places the photo in it: 120 x 120, centred, 10 above the bottom.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    // Outside the photo: the close mark is set and a change reported. On the photo with the left
    // button: the designer's page opens (when there is a link).
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    // -1 for none; a change redraws.
    void setDesigner(int index);
    int getDesigner() const { return designer; }
    const char* getLink() const { return shown.link; }
    const KVSRect& getPhotoRect() const { return photoRect; }
    bool isPhotoHovered() const { return photoHovered; }
    // Set by a press outside the photo; the menu reads and clears it.
    bool getClickedOutside() const { return clickedOutside; }
    void clearClickedOutside() { clickedOutside = false; }

    // The first letter of the name and of the next two words (separated by blanks), each followed
    // by "."; a letter is a whole UTF-8 character.
    static void makeInitials(const char* name, char out[kInitialsSize]);

private:
    void placePhoto();

    bool clickedOutside = false;
    bool photoHovered = false;
    int designer = -1;
    KVSRect photoRect;
    // The designer's name, link and picture, looked up when the designer changes.
    KVSDesignerInfo shown = {};
};
