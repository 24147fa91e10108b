/*
 * Owns at most one editor view of a controller: open creates, checks, frames and attaches it, and
 * close undoes these in reverse, skipping removed when the attach never succeeded.
 */
#include "tools/vst3host/VST3Editor.h"

using namespace Steinberg;

namespace ostrel::vst {

VST3Editor::VST3Editor(Vst::IEditController* controller, HostPlugFrame& frame)
    : controller(controller), frame(frame) {}

VST3Editor::~VST3Editor() {
    close();
}

bool VST3Editor::open(void* parent, const char* platformType, std::string& error) {
    // Opening again first gives back a view already open.
    close();
    plugView = controller ? controller->createView(Vst::ViewType::kEditor) : nullptr;
    if (!plugView) {
        error = "the controller made no editor view";
        return false;
    }
    // Our own headless type is not announced; everything else must be.
    const bool headless = std::string(platformType) == "OstrelHeadless";
    if (!headless && plugView->isPlatformTypeSupported(platformType) != kResultTrue) {
        error = std::string("the view does not support ") + platformType;
        close();
        return false;
    }
    // The frame is set before attached, so the view can already ask for a resize while attaching.
    plugView->setFrame(&frame);
    if (plugView->attached(parent, platformType) != kResultOk) {
        error = "the view could not be attached";
        close();
        return false;
    }
    attached = true;
    return true;
}

void VST3Editor::close() {
    if (!plugView)
        return;
    // A view whose attach failed still gets setFrame(nullptr) and release, but no removed.
    if (attached)
        plugView->removed();
    attached = false;
    plugView->setFrame(nullptr);
    plugView->release();
    plugView = nullptr;
}

} // namespace ostrel::vst
