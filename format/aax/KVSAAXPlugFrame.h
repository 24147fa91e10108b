#pragma once
// What the AAX GUI object gives its editor view in a VST 3 host's place (the view is a plug view in
// every build). An AAX host hands the GUI object a native window and calls its GUI timer; on Linux
// the view also needs a run loop for its X connection and its timers, which no AAX interface
// offers. So this frame offers a loop of ours (KVSPumpedRunLoop, as Linux::IRunLoop), which the
// host's GUI timer pumps. resizeView is answered at once with the view's onSize (the view's window
// takes the size); the GUI object tells the host's view container itself.
//
// User-interface thread only. Owned by the GUI object: its own reference count only counts.
#include "pluginterfaces/gui/iplugview.h"

namespace Korvalis {

class KVSPumpedRunLoop;

class KVSAAXPlugFrame : public Steinberg::IPlugFrame {
public:
    KVSAAXPlugFrame();
    // Gives its reference on the loop back (whatever is still registered there goes with the loop).
    ~KVSAAXPlugFrame();
    KVSAAXPlugFrame(const KVSAAXPlugFrame&) = delete;
    KVSAAXPlugFrame& operator=(const KVSAAXPlugFrame&) = delete;

    // --- IPlugFrame
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view,
                                             Steinberg::ViewRect* newSize) override;

    // --- FUnknown: IPlugFrame is this object, Linux::IRunLoop the loop.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return static_cast<Steinberg::uint32>(++refs); }
    Steinberg::uint32 PLUGIN_API release() override { return static_cast<Steinberg::uint32>(--refs); }

    // One turn of the loop: what is readable and what is due; never waits.
    void pump();
    KVSPumpedRunLoop& getRunLoop() const { return *runLoop; }
    int referenceCount() const { return refs; }

private:
    KVSPumpedRunLoop* runLoop; // one reference
    int refs = 0;
};

} // namespace Korvalis
