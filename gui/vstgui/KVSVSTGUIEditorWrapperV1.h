#pragma once
// The editor view: the one object a host adapter makes to show the plug-in's window. Towards the
// host it is a VST 3 plug view (the SDK's EditorView through the toolkit's VSTGUIEditor; the VST 2.4
// and AAX adapters play the host towards it); towards the product editor and the preset bar it is
// the GUI engine (KVSMasterGraphicalEngine). It owns the product editor for its whole life and,
// while open, the frame (KVSFrame) with the plug-in area that holds the product editor's containers.
//
// Three levels, each derived from the one before; adapters derive from the last:
//   V1  frame, plug-in area, product editor, engine operations, tooltips and the idle tick
//   V2  the preset bar's strip above the plug-in area, a fixed size, the 30 ms idle, the module's
//       idle handler, edit gestures of toolkit controls, the parameter finder
//   V4  the preset bar in the strip, zoom, and the bar's host services
//
// A container the view makes (createViewContainer, the bar's createOverlay) belongs to whoever asked
// for it: the product editor and the bar delete theirs when the view closes, which releases every
// view and widget inside that the closed frame no longer holds.
//
// The idle tick reads the pointer and the buttons, lets the product editor animate, keeps the hints
// in step with the module's setting, shows a tooltip after the pointer rested 16 ticks on a view,
// and redraws the whole window once every 101 ticks (nothing else is repainted unless it changed).
// UI thread only.
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/toolkit/IControlListener.h"
#include "gui/toolkit/VSTGUIEditor.h"

#include <memory>

class KVSBaseEditor;

namespace VSTGUI {
class CView;
class CViewContainer;
} // namespace VSTGUI

namespace Korvalis {

class CKVSViewContainerWrapper;
class KVSFrame;

// Makes the product editor a view shows, with the view as its engine (the adapters pass
// createProductEditor); null leaves the view without one.
using KVSProductEditorFactory = KVSBaseEditor* (*)(KVSMasterGraphicalEngine* engine);

class KVSVSTGUIEditorWrapperV1 : public KVSMasterGraphicalEngine,
                                 public Steinberg::Vst::VSTGUIEditor,
                                 public VSTGUI::IControlListener {
public:
    // The frame's colour behind everything.
    static constexpr KVSColour kEditorColour{30, 30, 30, 255};
    // Idle ticks the pointer rests on a view before its tooltip shows (about 0.5 s).
    static constexpr int kTooltipDelay = 16;
    // A tooltip's rectangle at the pointer, in window pixels.
    static constexpr double kTooltipWidth = 25.0;
    static constexpr double kTooltipHeight = 15.0;
    // Ticks between two full redraws, less one (the whole window every 101 ticks).
    static constexpr int kRedrawCountdown = 100;
    // The only button bits that count for the tooltip and the tracked buttons.
    static constexpr int kPointerButtonBits = 0x30e;
    static constexpr int kModifierBits = 0xf0;

    // The controller gets a reference (null outside VST 3); the product editor is made at once.
    KVSVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller, KVSProductEditorFactory makeEditor);
    // Destroys the product editor. A view still open (a host that never removed it) is closed first.
    ~KVSVSTGUIEditorWrapperV1() override;

    // --- KVSMasterGraphicalEngine
    void setBackground(KVSBitmap* bitmap) override;
    void setBackgroundImage(KVSImageId id) override;
    void addViewContainer(KVSViewContainer* container) override;
    void removeViewContainer(KVSViewContainer* container) override;
    // Owned by the caller (see above); null while closed.
    KVSViewContainer* createViewContainer(const KVSRect& containerRect) override;
    bool hasViewContainer(KVSViewContainer* container, bool deep) override;
    KVSBitmap* createBitmap(KVSImageId id, int flag) override;
    // The pointer of the last idle tick in unscaled units.
    void getMousePosition(KVSPoint* out) override;
    void getMouseButtons(int* out) override;
    void setKnobMode(int mode) override;
    void editParameterFromEditor(int tag, double value) override {}
    void setViewRect(int width, int height) override;
    void setResizeBatch(bool begin) override;
    void invalidateAll() override;
    void* getUserData() override { return userData; }
    KVSBaseEditor* getEditor() override { return editor.get(); }
    bool controlMouseDown(int, int*) override { return false; }
    // Through the platform layer's "open", without waiting for it.
    void openAddress(const char* url) override;

    // --- the view's own slots
    // One idle tick.
    virtual void idle();
    // A value or notice for the editors.
    virtual void parameterChanged(int id, double value);
    // The preset manager of the bar (from V4 on).
    virtual void setHostData(void* data) {}
    // What getUserData answers: the product's KVSBaseParametersController.
    virtual void setController(void* data) { userData = data; }
    virtual double getZoomFactor() { return 1.0; }

    // --- toolkit side
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    void PLUGIN_API close() final { closeView(); }
    // A widget's change: to the product editor (from V4 on the preset bar hears it first).
    void valueChanged(VSTGUI::CControl* control) override;

    // --- what the view holds and what its idle saw
    KVSFrame* getKVSFrame() const;
    VSTGUI::CViewContainer* getPluginArea() const { return pluginArea; }
    // The product editor's rectangle; all zero without one.
    KVSRect getEditorRect() const;
    bool isMouseActive() const { return mouseActive; }
    void* getWindowHandle() const { return windowHandle; }
    // Window pixels.
    KVSPoint getPointerPosition() const { return pointerPosition; }
    int getButtons() const { return buttons; }
    // The modifier keys (KVSButtonState bits) held now, as the window system reports them; 0 while
    // closed.
    int getModifierKeys() const;
    double getPointerScale() const { return pointerScale; }
    bool isTooltipShown() const { return tooltipShown; }
    int getTooltipCount() const { return tooltipCount; }
    int getHints() const { return hints; }
    int getRedrawCountdown() const { return redrawCountdown; }
    bool isResizeBatchOpen() const { return resizeBatch; }

protected:
    // The strip above the plug-in area: none here.
    virtual double stripHeight() const { return 0.0; }
    // Takes the view down (close(), and the destructor of a view its host never removed).
    virtual void closeView();
    // A new container over containerRect for the caller; an overlay is shown on the frame itself (V4).
    CKVSViewContainerWrapper* makeContainer(const KVSRect& containerRect, bool overlay);
    // Shows or hides a container's toolkit view in parent (the tree holds a reference of its own).
    static void showIn(VSTGUI::CViewContainer* parent, KVSViewContainer* container);
    static void hideIn(VSTGUI::CViewContainer* parent, KVSViewContainer* container);
    // Hides a shown tooltip.
    void hideTooltip();

    bool mouseActive = false;
    void* windowHandle = nullptr;
    std::unique_ptr<KVSBaseEditor> editor;
    KVSPoint pointerPosition{-1.0, -1.0};
    KVSPoint previousPointerPosition{-1.0, -1.0};
    int buttons = 0;
    double pointerScale = 1.0;
    bool tooltipShown = false;
    int tooltipCount = 0;
    int tooltipDelay = kTooltipDelay;
    // Only compared, never followed: the view under the pointer at the previous tick.
    VSTGUI::CView* tooltipView = nullptr;
    int hints = 1;
    // Owned by the frame once added; null while closed.
    VSTGUI::CViewContainer* pluginArea = nullptr;
    bool resizeBatch = false;
    KVSRect resizeBatchRect;
    void* userData = nullptr;
    int redrawCountdown = kRedrawCountdown;

private:
    void updateTooltip();
};

} // namespace Korvalis
