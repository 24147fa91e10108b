#include "tools/vst3host/VST3Editor.h"

using namespace Steinberg;

namespace ostrel::vst3host {

VST3Editor::VST3Editor(Vst::IEditController* controller, HostPlugFrame& frame)
    : controller_(controller), frame_(frame) {}

VST3Editor::~VST3Editor() {
    close();
}

bool VST3Editor::open(void* parent, const char* platformType, std::string& error) {
    close();
    view_ = controller_ ? controller_->createView(Vst::ViewType::kEditor) : nullptr;
    if (!view_) {
        error = "the controller made no editor view";
        return false;
    }
    // Our own headless type is not announced; everything else must be.
    const bool headless = std::string(platformType) == "OstrelHeadless";
    if (!headless && view_->isPlatformTypeSupported(platformType) != kResultTrue) {
        error = std::string("the view does not support ") + platformType;
        close();
        return false;
    }
    view_->setFrame(&frame_);
    if (view_->attached(parent, platformType) != kResultOk) {
        error = "the view could not be attached";
        close();
        return false;
    }
    attached_ = true;
    return true;
}

void VST3Editor::close() {
    if (!view_)
        return;
    if (attached_)
        view_->removed();
    attached_ = false;
    view_->setFrame(nullptr);
    view_->release();
    view_ = nullptr;
}

} // namespace ostrel::vst3host
