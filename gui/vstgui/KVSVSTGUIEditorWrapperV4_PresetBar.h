#pragma once
// The editor view with the preset bar: the bar is a base part of the view, built in the strip when
// the view opens and given every widget change first, every idle tick and the notices meant for it.
// The view implements the bar's host services: hints, file dialogs, zoom and overlays.
//
// Zoom is one scale transform of the whole frame. setZoom changes the transform and asks the host
// for the new window size (IPlugFrame::resizeView); the window takes it when the host answers with
// onSize. The zoomed height is a whole number of pixels: the scale actually used (effectiveZoom)
// is that height over the unscaled height.
#include "gui/presetbar/KVSPresetBarEditor.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV2.h"

#include <string>

namespace Korvalis {

class KVSVSTGUIEditorWrapperV4_PresetBar : public KVSVSTGUIEditorWrapperV2, public KVSPresetBarEditor {
public:
    // The creator gives the bar its preset manager (setHostData) and the view its user data
    // (setController) afterwards.
    KVSVSTGUIEditorWrapperV4_PresetBar(Steinberg::Vst::EditController* controller,
                                       KVSProductEditorFactory makeEditor);
    ~KVSVSTGUIEditorWrapperV4_PresetBar() override;

    // --- engine
    // A container from createOverlay goes onto the frame itself, any other into the plug-in area.
    void addViewContainer(KVSViewContainer* container) override;
    void removeViewContainer(KVSViewContainer* container) override;
    // In the product editor's units, below the strip.
    void getMousePosition(KVSPoint* out) override;
    // The product editor (or the bar's zoom) asks for a new size.
    void setViewRect(int width, int height) override;

    // --- the view's slots
    // The view's tick, then the bar's.
    void idle() override;
    // The product editor first, then the bar (which acts on its own notices).
    void parameterChanged(int id, double value) override;
    void setHostData(void* data) override;
    double getZoomFactor() override { return effectiveZoom; }

    // --- the bar's host services
    void setHintsEnabled(bool on) override { hints = on ? 1 : 0; }
    // One file chosen and a path that fits the bar's buffer (kPathSize with its zero): true with the
    // path copied; anything else false with the buffer untouched.
    bool chooseFileToOpen(const char* title, const char* initialFolder, const char* filterDescription,
                          const char* extension, char* pathOut) override;
    bool chooseFileToSave(const char* title, const char* initialFolder, const char* defaultFileName,
                          const char* filterDescription, const char* extension, char* pathOut) override;
    // Yes at once for the very file the last save dialog answered: the dialog (zenity, kdialog)
    // asked the user itself before it returned an existing file. For any other path (the bar added
    // the extension, say) the dialog program asks the user; no for a "no" or without one.
    bool confirmReplaceFile(const char* path) override;
    // Clamps the factor, sets shownZoom and effectiveZoom, scales the frame and asks for the size.
    void setZoom(double factor) override;
    KVSViewContainer* createOverlay(const KVSRect& overlayRect) override;
    // In front of everything in the open window until a click closes it; with the view closed, as
    // the bar's default does.
    void showMessage(const char* title, const char* text) override;

    // --- toolkit side
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    // The bar hears every widget change before the product editor.
    void valueChanged(VSTGUI::CControl* control) override;

    bool isZoomResizing() const { return zoomResizing; }

protected:
    void closeView() override;
    // The bar over the product editor's width and height.
    void buildBarForEditor();

    bool zoomResizing = false;

private:
    // The path the last save dialog returned; empty when it returned none.
    std::string confirmedSavePath;
    // The last save dialog's title, which the question before a replace carries too.
    std::string saveDialogTitle;

    bool chooseFile(bool save, const char* title, const char* initialFolder, const char* defaultFileName,
                    const char* filterDescription, const char* extension, char* pathOut);
};

} // namespace Korvalis
