#pragma once
// One editor window of a plug-in instance, opened the way VST 3 hosts open one: createView
// ("editor") on the edit controller, the platform-type check, the host's plug frame given with
// setFrame, then attached to the parent window. close() gives everything back in the host's order:
// removed, setFrame(nullptr), release.
#include "tools/vst3host/HostPlugFrame.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

namespace ostrel::vst {

class VST3Editor {
public:
    VST3Editor(Steinberg::Vst::IEditController* controller, HostPlugFrame& frame);
    ~VST3Editor();
    VST3Editor(const VST3Editor&) = delete;
    VST3Editor& operator=(const VST3Editor&) = delete;

    // parent: the host's window (an X11 window id as a pointer) for "X11EmbedWindowID". False with
    // a reason when the plug-in has no view, refuses the type or cannot attach.
    bool open(void* parent, const char* platformType, std::string& error);
    // Also done by the destructor.
    void close();
    Steinberg::IPlugView* view() const { return plugView; }
    bool isOpen() const { return attached; }

private:
    Steinberg::Vst::IEditController* controller;
    HostPlugFrame& frame;
    Steinberg::IPlugView* plugView = nullptr;
    bool attached = false;
};

} // namespace ostrel::vst
