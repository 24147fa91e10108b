#pragma once
// The preset menu's information line. For the factory lists it says that factory presets are
// part of the plug-in; for the user's list it offers "Show folder in file manager", which opens the
// user preset folder, and its tooltip is the path of the shown folder or preset file.
#include <functional>

#include "gui/engine/KVSCustomControl.h"

class KVSPresetMenuBottomTextInfo : public KVSCustomControl {
public:
    static constexpr int kButtonTextSize = 64;
    static constexpr int kInfoTextSize = 1024;
    static constexpr int kFolderNameSize = 64;
    // What "Show folder in file manager" does: the bar opens the user preset folder and tells a failure in
    // front of the plug-in's window. Without one, the folder opens with a platform message box for a
    // failure.
    using OpenFolderAction = std::function<void()>;

    KVSPresetMenuBottomTextInfo(const KVSRect& rect, int tag);

    // Stores the rectangle, sizes the view and the mouseable area, lays out the button, redraws.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    // With the left button: in the user list the preset folder opens; in every list the change is
    // reported. Without it nothing happens.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseEnter(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;

    // Each stores its value, updates the texts, lays out the button and redraws.
    void setListMode(int mode);
    void setFolder(int index);
    void setPreset(int index);
    // All three at once, with one update.
    void setSelection(int mode, int folderIndex, int presetIndex);
    // The button text and the information text (which becomes the tooltip) for the selection.
    void updateText();
    // The whole line in the factory lists; in the user list the middle of three segments.
    void layoutButton();
    void setOpenFolderAction(OpenFolderAction action) { openFolder = std::move(action); }

    const char* getButtonText() const { return buttonText; }
    const char* getInfoText() const { return infoText; }
    const KVSRect& getButtonRect() const { return buttonRect; }
    bool isLineHovered() const { return lineHovered; }
    int getListMode() const { return listMode; }

private:
    void refresh();

    char buttonText[kButtonTextSize] = {};
    char infoText[kInfoTextSize] = {};
    char folderName[kFolderNameSize] = {};
    int listMode = 0;
    int folder = 0;
    int preset = -1;
    KVSRect buttonRect;
    bool lineHovered = false;
    OpenFolderAction openFolder;
};
