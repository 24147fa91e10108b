#pragma once
// The editor window of one VST 2.4 effect, opened the way Linux hosts open one: the rectangle is
// asked for (effEditGetRect), then the editor is opened in the host's X11 window (effEditOpen with
// the window id); the host's idle calls effEditIdle, and effEditClose ends it. User-interface
// thread only.
#include "format/vst2/sdk/VSTInterface.h"

#include <string>

namespace ostrel::vst {

class Vst2Editor {
public:
    explicit Vst2Editor(AEffect* effect) : effect(effect) {}
    // Closes an open editor.
    ~Vst2Editor();
    Vst2Editor(const Vst2Editor&) = delete;
    Vst2Editor& operator=(const Vst2Editor&) = delete;

    // parent: the host's window (an X11 window id as a pointer). False with a reason when the
    // effect announces no editor, gives no rectangle or does not open.
    bool open(void* parent, std::string& error);
    void close();
    bool isOpen() const { return opened; }

    // The editor's rectangle (effEditGetRect) as width and height; false when there is none.
    bool size(int& width, int& height);
    // One effEditIdle.
    void idle();
    // effEditIdle every 10 ms (a host's editor idle rate) for about ms milliseconds.
    void runFor(int ms);

private:
    AEffect* effect;
    bool opened = false;
};

} // namespace ostrel::vst
