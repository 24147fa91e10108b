/*
 * Shows a bottom line of the preset menu. For user presets, the line shows a button that opens the
 * preset folder, plus the path of the selected preset file. For the factory lists, it shows a
 * fixed note instead. Each setter stores its part of the selection and calls refresh, which
 * rebuilds the texts and tooltip, places the button and redraws. The preset lists are read under
 * their lock while the path is assembled.
 */
#include "gui/presetbar/KVSPresetMenuBottomTextInfo.h"

#include <cstring>

#include "core/presets/KVSPresetLists.h"
#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarLayout.h"
#include "gui/engine/KVSPresetListHelpers.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

constexpr const char* kFactoryButton = "Factory presets are integral part of the plugin";
constexpr const char* kFactoryInfo =
    "Factory presets are integral part of the plugin and they are NOT stored as files";
constexpr const char* kUserButton = "Show folder in file manager";
constexpr const char* kNoFolderInfo = "Error while locating the preset file";
constexpr int kTooltipBytes = 512;

// Appends pieces to a fixed buffer; the first piece that does not fit is cut on a character
// boundary and nothing after it is added, so a text is never a mix of cut and whole pieces.
class TextBuilder {
public:
    // The buffer is made an empty string at once, so a builder that adds nothing still leaves
    // valid text.
    TextBuilder(char* target, size_t size) : buffer(target), size(size) { target[0] = 0; }

    TextBuilder& add(const char* text) {
        if (full)
            return *this;
        const size_t room = size - used;
        // A length that reaches room means the piece and its terminator do not fit. For example,
        // with 4 bytes of room, "abcd" is cut and ends the builder, while "ab" advances used by 2.
        const size_t length = strnlen(text, room);
        copyTextCut(buffer + used, text, room);
        if (length >= room) {
            full = true;
            // The cut may stop short of the room on a character boundary, so the used length is
            // measured from what was actually written.
            used = strnlen(buffer, size);
        } else {
            used += length;
        }
        return *this;
    }

private:
    char* buffer;
    size_t size;
    size_t used = 0;
    bool full = false;
};

} // namespace

KVSPresetMenuBottomTextInfo::KVSPresetMenuBottomTextInfo(const KVSRect& rect, int tag)
    : KVSCustomControl(rect, tag, nullptr) {
    updateText();
    layoutButton();
}

void KVSPresetMenuBottomTextInfo::setRect(const KVSRect& newRect) {
    KVSCustomControl::setRect(newRect);
    layoutButton();
    redraw(true);
}

void KVSPresetMenuBottomTextInfo::setListMode(int mode) {
    listMode = mode;
    refresh();
}

void KVSPresetMenuBottomTextInfo::setFolder(int index) {
    folder = index;
    refresh();
}

void KVSPresetMenuBottomTextInfo::setPreset(int index) {
    preset = index;
    refresh();
}

void KVSPresetMenuBottomTextInfo::setSelection(int mode, int folderIndex, int presetIndex) {
    listMode = mode;
    folder = folderIndex;
    preset = presetIndex;
    refresh();
}

void KVSPresetMenuBottomTextInfo::refresh() {
    updateText();
    layoutButton();
    redraw(true);
}

void KVSPresetMenuBottomTextInfo::layoutButton() {
    buttonRect = layoutBottomInfoButton(getRect(), listMode);
}

void KVSPresetMenuBottomTextInfo::updateText() {
    // Every mode other than the user's files shows the factory texts.
    if (listMode != kListUserFiles) {
        copyTextCut(buttonText, kFactoryButton, sizeof buttonText);
        copyTextCut(infoText, kFactoryInfo, sizeof infoText);
    } else {
        copyTextCut(buttonText, kUserButton, sizeof buttonText);
        // Without a known user preset folder, only an error line is shown.
        if (!userPresetFolder[0]) {
            copyTextCut(infoText, kNoFolderInfo, sizeof infoText);
        } else {
            KVSPresetListsLock lock;
            TextBuilder text(infoText, sizeof infoText);
            text.add(userPresetFolder);
            auto addFolder = [&](int index) {
                // The folder's name is appended only when it is not empty.
                getPresetFolderName(kListUserFiles, index, folderName);
                if (folderName[0])
                    text.add("/").add(folderName);
            };
            const KVSPresetEntry* entry =
                preset >= 0 ? getPresetEntry(kListUserFiles, folder, preset) : nullptr;
            // A folder from 1 up names a subfolder directly. In folder 0, the entry's own folder
            // is used for user files, so the path could read "Presets/Bass/Deep.kvs".
            if (folder >= 1)
                addFolder(folder);
            else if (entry && entry->factoryIndex < 0 && entry->folderIndex >= 1)
                addFolder(entry->folderIndex); // a file of a subfolder, shown in "All"
            if (entry)
                text.add("/").add(getPresetEntryName(entry)).add(".kvs");
        }
    }
    char tooltipText[kTooltipBytes];
    // The tooltip repeats the info text, cut to 512 bytes.
    copyTextCut(tooltipText, infoText, sizeof tooltipText);
    setTooltip(tooltipText);
}

void KVSPresetMenuBottomTextInfo::draw(KVSDrawContext* context) {
    if (!context)
        return;
    context->setFillColour(kHighlightBase);
    context->setFrameColour(kHighlightBase);
    drawRoundedRect(getRect(), kDrawFilledAndStroked, context, kBarCornerRadius);
    context->setFont(gFontBarArial14);
    context->setFontColour(gColourBarText);
    context->drawString(buttonText, buttonRect, kAlignCentre);
    // In factory modes only the centred text is drawn, with no hover highlight or divider lines.
    if (listMode != kListUserFiles)
        return;
    const KVSRect& b = buttonRect;
    if (lineHovered) {
        context->setFillColour(kHighlightVeil);
        drawRoundedRect(b, kDrawFilled, context, kBarCornerRadius);
        context->setFontColour(kTextHighlighted);
        context->drawString(buttonText, b, kAlignCentre);
    } else {
        context->setFrameColour(kSelectedSegment);
        // Two short vertical lines, inset 3 pixels at each end, mark the button's sides while it
        // is not hovered.
        context->drawLine(b.right, b.top + 3.0, b.right, b.bottom - 3.0);
        context->drawLine(b.left - 1.0, b.top + 3.0, b.left - 1.0, b.bottom - 3.0);
    }
}

KVSMouseResult KVSPresetMenuBottomTextInfo::onMouseDown(KVSPoint&, KVSButtonState& buttons) {
    // Presses with other buttons end event handling here and change nothing.
    if (!(buttons & kButtonLeft))
        return kMouseHandledNoMoreEvents;
    if (listMode == kListUserFiles) {
        // A set openFolder handler is used in preference to openUserPresetFolder.
        if (openFolder)
            openFolder();
        else
            openUserPresetFolder();
    }
    // Every left press is reported, including presses in factory modes, where the folder is not
    // opened.
    valueChanged();
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetMenuBottomTextInfo::onMouseEnter(KVSPoint& point, KVSButtonState&) {
    // The line counts as hovered only when the entering point lies within the control's rectangle.
    lineHovered = getRect().contains(point.x, point.y);
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetMenuBottomTextInfo::onMouseExit(KVSPoint&, KVSButtonState&) {
    lineHovered = false;
    redraw(true);
    return kMouseHandled;
}
