#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// The editor a frame belongs to: edit gestures of controls reach it, and it may lend the frame the
// host's run loop.
#include "gui/toolkit/IRunLoop.h"
#include "gui/toolkit/SharedPointer.h"

#include <cstdint>

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void beginEdit(std::int32_t index) {}
    virtual void endEdit(std::int32_t index) {}
    virtual CFrame* getFrame() const { return frame; }
    // The run loop a frame opened for this editor uses when its open() is given none.
    virtual SharedPointer<IRunLoop> getRunLoop() const { return nullptr; }
    // Whether the editor calls its frame's idle() on a regular tick: the frame then paints on that
    // tick and needs no paint schedule of its own.
    virtual bool idlesFrame() const { return false; }

protected:
    CFrame* frame = nullptr;
};

} // namespace VSTGUI
