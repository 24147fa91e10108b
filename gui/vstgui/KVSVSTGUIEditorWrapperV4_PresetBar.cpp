/*
 * The top level of the editor view: the V2 view joined with the preset bar, which is built on the
 * frame right after open and forgotten after close. Containers the bar marks as frame overlays go
 * onto the frame itself; every other container goes into the plug-in area below the bar's strip.
 * For that reason pointer positions handed to the editors are moved up by the bar's height.
 * setZoom sets zoomResizing and calls back into setViewRect, which then only asks the host for the
 * zoomed size. File choice and replace confirmation go through the toolkit's file selector, and
 * the last chosen save path is kept so that confirming that same path asks nothing more.
 */
#include "gui/vstgui/KVSVSTGUIEditorWrapperV4_PresetBar.h"

#include "core/KVSBaseEditor.h"
#include "core/KVSParameterIds.h"
#include "core/KVSZoom.h"
#include "gui/toolkit/CControl.h"
#include "gui/toolkit/CNewFileSelector.h"
#include "gui/vstgui/CKVSViewContainerWrapper.h"
#include "gui/vstgui/KVSFrame.h"
#include "gui/vstgui/KVSMessageView.h"
#include "gui/vstgui/KVSToolkitConversions.h"

#include <cstring>

using namespace VSTGUI;

namespace Korvalis {

namespace {

constexpr const char* kNoFileDialogText =
    "No file dialog program was found. Install zenity or kdialog to choose a file; nothing was saved.";

bool isOverlay(KVSViewContainer* container) {
    // Only a CKVSViewContainerWrapper can be an overlay; any other container is treated as
    // belonging in the plug-in area.
    auto* wrapper = dynamic_cast<CKVSViewContainerWrapper*>(container);
    return wrapper && wrapper->isFrameOverlay();
}

} // namespace

KVSVSTGUIEditorWrapperV4_PresetBar::KVSVSTGUIEditorWrapperV4_PresetBar(
    Steinberg::Vst::EditController* controller, KVSProductEditorFactory makeEditor)
    : KVSVSTGUIEditorWrapperV2(controller, makeEditor), KVSPresetBarEditor(this) {}

KVSVSTGUIEditorWrapperV4_PresetBar::~KVSVSTGUIEditorWrapperV4_PresetBar() {
    // A view still open (never removed by its host) leaves the bar's widgets to the frame.
    if (frame)
        forgetWidgets();
}

bool PLUGIN_API KVSVSTGUIEditorWrapperV4_PresetBar::open(void* parent, const PlatformType& platformType) {
    const bool opened = KVSVSTGUIEditorWrapperV2::open(parent, platformType);
    // The bar is built only when a frame exists, whatever V2's open returned.
    if (frame)
        buildBarForEditor();
    return opened;
}

void KVSVSTGUIEditorWrapperV4_PresetBar::buildBarForEditor() {
    const KVSRect r = getEditorRect();
    // The editor's size, taken as the rectangle's width and height rather than its right and
    // bottom.
    buildBar(static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

void KVSVSTGUIEditorWrapperV4_PresetBar::closeView() {
    KVSVSTGUIEditorWrapperV2::closeView();
    // The bar's menus and containers go, with the widgets the closed frame no longer holds.
    forgetWidgets();
}

// --- containers

KVSViewContainer* KVSVSTGUIEditorWrapperV4_PresetBar::createOverlay(const KVSRect& overlayRect) {
    return makeContainer(overlayRect, true);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::showMessage(const char* title, const char* text) {
    KVSFrame* f = getKVSFrame();
    // Without a frame, the bar's own showMessage handles the message; with one, the message view
    // covers the whole unscaled frame.
    if (!f) {
        KVSPresetBarEditor::showMessage(title, text);
        return;
    }
    frame->addView(new KVSMessageView(toCRect(f->getUnscaledRect()), title, text));
}

void KVSVSTGUIEditorWrapperV4_PresetBar::addViewContainer(KVSViewContainer* container) {
    if (!frame)
        return;
    // Overlays go onto the frame, so they can cover the bar's strip; the rest go into the plug-in
    // area.
    showIn(isOverlay(container) ? frame : pluginArea, container);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::removeViewContainer(KVSViewContainer* container) {
    if (!frame)
        return;
    hideIn(isOverlay(container) ? frame : pluginArea, container);
}

// --- pointer, size, zoom

void KVSVSTGUIEditorWrapperV4_PresetBar::getMousePosition(KVSPoint* out) {
    KVSVSTGUIEditorWrapperV1::getMousePosition(out);
    // The plug-in area starts below the strip: with a 52-unit bar, a pointer at y 100 in the
    // window reaches the editor as y 48.
    if (out)
        out->y -= kBarHeight;
}

void KVSVSTGUIEditorWrapperV4_PresetBar::setViewRect(int width, int height) {
    // Reached from setZoom, whose width and height already include the strip and the zoom, so only
    // the host is asked.
    if (zoomResizing) {
        // From setZoom: the size is already zoomed.
        if (frame)
            requestSize(width, height);
        return;
    }
    if (resizeBatch) {
        KVSVSTGUIEditorWrapperV1::setViewRect(width, height);
        return;
    }
    // The window's height includes the strip: an editor of 600 x 400 gives a 600 x 452 frame, and
    // at an effective zoom of 1.5 the host is asked for 900 x 678.
    const int h = static_cast<int>(height + static_cast<double>(kBarHeight));
    if (KVSFrame* f = getKVSFrame()) {
        f->setUnscaledRect(KVSRect{0.0, 0.0, double(width), double(h)});
        requestSize(static_cast<int>(effectiveZoom * width), static_cast<int>(effectiveZoom * h));
    }
    if (pluginArea) {
        const CRect area(0, kBarHeight, width, h);
        pluginArea->setViewSize(area);
        pluginArea->setMouseableArea(area);
        pluginArea->setDirty(true);
    }
    // The bar gets the editor's height, without the strip.
    resizeBar(width, height);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::setZoom(double factor) {
    KVSFrame* f = getKVSFrame();
    if (!f)
        return;
    const double zoom = clampZoom(factor);
    const KVSRect r = getEditorRect();
    const int w = static_cast<int>(r.right - r.left);
    // The unzoomed window height: the editor's height cut to an int, plus the bar.
    const int h = static_cast<int>(static_cast<int>(r.bottom - r.top) + static_cast<double>(kBarHeight));
    f->setUnscaledRect(KVSRect{0.0, 0.0, double(w), double(h)});
    shownZoom = zoom;
    // The zoomed height is a whole number of pixels.
    effectiveZoom = clampZoom(static_cast<int>(h * zoom) / static_cast<double>(h));
    f->setZoom(effectiveZoom);
    zoomResizing = true;
    // Pointer positions in window pixels are scaled back to unscaled units with the inverse of the
    // frame's zoom.
    pointerScale = 1.0 / effectiveZoom;
    // The flag sends this call down setViewRect's first branch, so the frame is not resized again.
    setViewRect(static_cast<int>(w * zoom), static_cast<int>(h * zoom));
    zoomResizing = false;
    if (frame)
        frame->setDirty(true);
}

// --- values and notices

void KVSVSTGUIEditorWrapperV4_PresetBar::valueChanged(CControl* control) {
    if (!control)
        return;
    const int tag = control->getTag();
    const double value = control->getValue();
    // The bar sees every widget change first, and the product editor sees it afterwards.
    KVSPresetBarEditor::controlChanged(tag, value);
    if (editor)
        editor->controlChanged(tag, value);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::parameterChanged(int id, double value) {
    KVSVSTGUIEditorWrapperV1::parameterChanged(id, value);
    KVSPresetBarEditor::parameterChanged(id, value);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::setHostData(void* data) {
    manager = static_cast<KVSPresetManager*>(data);
}

void KVSVSTGUIEditorWrapperV4_PresetBar::idle() {
    KVSVSTGUIEditorWrapperV2::idle();
    // The bar idles only while a frame exists.
    if (frame)
        KVSPresetBarEditor::idle();
}

// --- file dialogs

bool KVSVSTGUIEditorWrapperV4_PresetBar::chooseFileToOpen(const char* title, const char* initialFolder,
                                                          const char* filterDescription,
                                                          const char* extension, char* pathOut) {
    return chooseFile(false, title, initialFolder, nullptr, filterDescription, extension, pathOut);
}

bool KVSVSTGUIEditorWrapperV4_PresetBar::chooseFileToSave(const char* title, const char* initialFolder,
                                                          const char* defaultFileName,
                                                          const char* filterDescription,
                                                          const char* extension, char* pathOut) {
    return chooseFile(true, title, initialFolder, defaultFileName, filterDescription, extension, pathOut);
}

bool KVSVSTGUIEditorWrapperV4_PresetBar::chooseFile(bool save, const char* title, const char* initialFolder,
                                                    const char* defaultFileName,
                                                    const char* filterDescription, const char* extension,
                                                    char* pathOut) {
    if (save) {
        // The remembered save path is cleared before anything can fail, so a cancelled or failed
        // dialog leaves no earlier path confirmed.
        confirmedSavePath.clear();
        saveDialogTitle = title ? title : "";
    }
    if (!frame)
        return false;
    auto selector = owned(CNewFileSelector::create(frame, save ? CNewFileSelector::kSelectSaveFile
                                                               : CNewFileSelector::kSelectFile));
    if (!selector)
        return false;
    // Without a working dialog, the user is told so and nothing is chosen.
    if (!selector->isAvailable()) {
        showMessage(title ? title : "", kNoFileDialogText);
        return false;
    }
    const auto text = [](const char* s) {
        return std::string(s ? s : "");
    };
    selector->setTitle(text(title));
    selector->setInitialDirectory(text(initialFolder));
    if (save)
        selector->setDefaultSaveName(text(defaultFileName));
    selector->addFileExtension(CFileExtension(text(filterDescription), text(extension)));
    // A cancel, a number of selected files other than one, or no output buffer all count as no
    // choice.
    if (!selector->runModal() || selector->getNumSelectedFiles() != 1 || !pathOut)
        return false;
    const char* path = selector->getSelectedFile(0);
    // A path that does not fit is refused whole: a cut path would name another file.
    const std::size_t length = path ? std::strlen(path) : 0;
    // The path must leave room for its terminator, so at most kPathSize - 1 characters are
    // accepted.
    if (length == 0 || length >= static_cast<std::size_t>(kPathSize))
        return false;
    // The copy includes the terminating zero.
    std::memcpy(pathOut, path, length + 1);
    if (save)
        confirmedSavePath = path;
    return true;
}

bool KVSVSTGUIEditorWrapperV4_PresetBar::confirmReplaceFile(const char* path) {
    if (!path || !path[0])
        return false;
    // The path just chosen in the save dialog needs no second question.
    if (!confirmedSavePath.empty() && confirmedSavePath == path)
        return true;
    // Another path (the bar added the extension to the one chosen): the user is asked for it.
    if (!frame)
        return false;
    auto question = owned(CNewFileSelector::create(frame, CNewFileSelector::kConfirmReplaceFile));
    if (!question || !question->isAvailable())
        return false;
    question->setTitle(saveDialogTitle);
    question->setDefaultSaveName(path);
    // True only when the dialog ran, gave exactly one answer, and that answer is the same path.
    return question->runModal() && question->getNumSelectedFiles() == 1 &&
           std::strcmp(question->getSelectedFile(0), path) == 0;
}

} // namespace Korvalis
