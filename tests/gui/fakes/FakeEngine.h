#pragma once
// A KVSMasterGraphicalEngine that records what the editors ask of it; the stand-in for the
// editor view. It has a frame while open (the toolkit side of every container it made):
// closeFrame() destroys every view and widget, as the editor view's close does; containers it
// made stay with their callers (delete them), without a toolkit container.
//
//   FakeEngine engine;                       // open; plug-in area (0, 52, 549, 506) in the frame
//   KVSViewContainer* c = engine.createViewContainer(KVSRect{0, 0, 549, 454});
//   engine.addViewContainer(c);              // into the plug-in area (overlays onto the frame)
//   ... engine.listener.changes() ...        // widget edits, as the editor view sees them
//   engine.editor = &productEditor;          // value changes are passed on to controlChanged,
//                                            // after beforeEditor (the preset bar's turn)
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeControlListener.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"

namespace ostrel::test {

class FakeToolkit;
class FakeViewContainer;
struct FakeContainerNode;

class FakeEngine : public KVSMasterGraphicalEngine {
public:
    explicit FakeEngine(bool open = true, const KVSRect& plugInArea = KVSRect{0, 52, 549, 506});
    ~FakeEngine() override;
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    void openFrame();
    void closeFrame();
    bool isOpen() const { return ownedToolkit != nullptr; }
    FakeToolkit* toolkit() const { return ownedToolkit.get(); }
    // The frame and the plug-in area inside it; null while closed.
    FakeContainerNode* frameNode() const;
    FakeContainerNode* plugInAreaNode() const { return plugInArea; }

    // As the preset bar's createOverlay: a container that addViewContainer puts onto the frame.
    FakeViewContainer* createOverlay(const KVSRect& rect);
    // Containers shown in the plug-in area, and overlays on the frame, in order.
    std::vector<FakeViewContainer*> shownContainers() const;
    std::vector<FakeViewContainer*> shownOverlays() const;

    void setBackground(KVSBitmap* bitmap) override;
    void setBackgroundImage(KVSImageId id) override;
    void addViewContainer(KVSViewContainer* container) override;
    void removeViewContainer(KVSViewContainer* container) override;
    KVSViewContainer* createViewContainer(const KVSRect& rect) override;
    bool hasViewContainer(KVSViewContainer* container, bool deep) override;
    // A FakeBitmap of the image's size (FakeBitmap::imageSize), owned by the caller.
    KVSBitmap* createBitmap(KVSImageId id, int flag) override;
    void getMousePosition(KVSPoint* out) override;
    void getMouseButtons(int* out) override;
    // Stores the module-wide knob mode, as the editor view does.
    void setKnobMode(int mode) override;
    void editParameterFromEditor(int tag, double value) override;
    void setViewRect(int width, int height) override;
    void setResizeBatch(bool begin) override;
    void invalidateAll() override { ++invalidateAllCount; }
    void* getUserData() override { return userData; }
    KVSBaseEditor* getEditor() override { return editor; }
    bool controlMouseDown(int tag, int* buttons) override;
    // Records the address ("" for null); opens nothing.
    void openAddress(const char* url) override { openedAddresses.push_back(url ? url : ""); }

    // What the editors see of widget edits (see FakeControlListener).
    FakeControlListener listener;
    KVSBaseEditor* editor = nullptr;
    std::function<void(int tag, double value)> beforeEditor;
    // Called after an editParameterFromEditor was recorded (a host that sends notices back).
    std::function<void(int tag, double value)> onEditParameter;

    // Settable answers.
    KVSPoint mousePosition{-1.0, -1.0};
    int mouseButtons = 0; // getMouseButtons answers it masked with 0x7fe
    void* userData = nullptr;

    // Records.
    KVSBitmap* background = nullptr;
    KVSImageId backgroundImage = -1;
    int backgroundResets = 0; // setBackground and setBackgroundImage calls
    std::vector<std::pair<int, double>> editedParameters;
    std::vector<std::pair<int, int>> appliedViewRects; // setViewRect calls outside a batch
    bool resizeBatchOpen = false;
    KVSRect recordedViewRect; // inside the open batch
    int invalidateAllCount = 0;
    std::vector<int> knobModes;
    std::vector<int> controlMouseDownTags;
    std::vector<std::string> openedAddresses;

private:
    KVSRect plugInAreaRect;
    std::unique_ptr<FakeToolkit> ownedToolkit;
    FakeContainerNode* plugInArea = nullptr;
};

} // namespace ostrel::test
