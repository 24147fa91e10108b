#pragma once
// The product editor: the 549 x 454 panel of knobs, switches, buttons, slider, meter and value
// boxes below the preset bar, and the About box that covers it on request. Built through the
// engine interfaces only (open), it follows parameter values and notices (parameterChanged),
// turns widget edits into parameter edits (controlChanged), and never changes a widget in
// answer to its own edit: the value comes back from the host like any other.
//
// Ownership: the widgets belong to their toolkit views once added; the editor owns the two
// container objects it asks the engine for and deletes them in close (the panel stays shown
// until the frame closes; an About box that was never shown goes with its container). The About
// fonts are held by the labels that show them. After close every call but open does nothing.
#include <memory>

#include "core/KVSBaseEditor.h"
#include "gui/editor/KVSPanelLayout.h"
#include "gui/engine/KVSEngineTypes.h"

class KVSAnimKnobEditBox;
class KVSHorizontalSliderEditBox;
class KVSMasterGraphicalEngine;
class KVSMovieMeter;
class KVSOnOffButton;
class KVSVerticalSwitch;
class KVSViewContainer;

class KVSOstrelEditor : public KVSBaseEditor {
public:
    // What the editor shows: the panel, or the About box over it.
    enum ViewState : int {
        kViewPanel = 38,
        kViewAbout = 39,
    };

    explicit KVSOstrelEditor(KVSMasterGraphicalEngine* graphicalEngine);
    ~KVSOstrelEditor() override;
    KVSOstrelEditor(const KVSOstrelEditor&) = delete;
    KVSOstrelEditor& operator=(const KVSOstrelEditor&) = delete;

    // Builds the panel (shown) and the About box (shown by notice 109). Without a panel
    // container (editor not open) nothing of the panel is built.
    void open() override;
    // Forgets every widget and deletes both containers; called before the frame closes.
    void close() override;
    void parameterChanged(int id, double value) override;
    void controlChanged(int tag, double value) override;
    // Redraws the PreDelay value box once after open and after each change of its value.
    void idle(int mouseButtons) override;
    // The panel's rectangle.
    void getRect(double* left, double* top, double* right, double* bottom) override;

    KVSViewContainer* getPanelContainer() const { return panel.get(); }
    KVSViewContainer* getAboutContainer() const { return about.get(); }
    int getViewState() const { return viewState; }
    bool isBoxRefreshPending() const { return boxRefreshPending; }

private:
    // Every widget pointer null.
    void resetControls();
    // Forgets every widget and deletes both containers; an About box still shown is first taken
    // out through the engine when detachAbout is set.
    void release(bool detachAbout);
    void buildAbout();
    void buildPanel();
    void addKnob(const KVSRect& rect, int tag, int boxTag, bool large);
    // The entry typed into a value box (box tag), read and sent as its parameter's value.
    void applyTypedValue(int boxTag);
    // One press of a list button: the next shown step of Size or Variation.
    void stepList(int id, double& lastValue, int direction);

    KVSMasterGraphicalEngine* engine;
    bool isOpen = false;
    KVSRect panelRect = KVSPanelLayout::kPanel;
    KVSRect aboutRect = KVSPanelLayout::kPanel;
    std::unique_ptr<KVSViewContainer> panel;
    std::unique_ptr<KVSViewContainer> about;

    // Not owned: each belongs to its toolkit view.
    KVSOnOffButton* power = nullptr;
    KVSMovieMeter* meter = nullptr;
    KVSHorizontalSliderEditBox* preDelay = nullptr;
    // The knobs by parameter id (null for the ids without one).
    KVSAnimKnobEditBox* knobs[16] = {};
    KVSVerticalSwitch* size = nullptr;
    KVSVerticalSwitch* variation = nullptr;

    int viewState = kViewPanel;
    bool boxRefreshPending = false;
    double lastSize;
    double lastVariation;
};

// The editor an editor view shows; the view owns it.
KVSOstrelEditor* createProductEditor(KVSMasterGraphicalEngine* engine);
