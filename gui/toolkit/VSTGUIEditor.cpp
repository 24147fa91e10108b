/*
 * Adapts the toolkit frame to a VST 3 editor view: attached() chooses the headless or X11
 * platform, wraps the host's run loop when the plug frame offers one, opens the frame and starts
 * an idle timer on the frame's run loop, and removed() undoes this in reverse. Host calls for
 * size, wheel and keys are passed to the frame when one is open, and timer messages reach the
 * frame as idle calls through notify(). setFrame() must come before attached() for the host run
 * loop to be found.
 */
#include "gui/toolkit/VSTGUIEditor.h"

#include "gui/toolkit/Vst3RunLoop.h"
#include "gui/toolkit/VstKeyCode.h"

#include <cstring>

namespace Steinberg::Vst {

namespace {

// A key of the host in the toolkit's terms.
VSTGUI::VstKeyCode toolkitKey(char16 key, int16 keyCode, int16 modifiers) {
    VSTGUI::VstKeyCode k;
    k.character = key;
    k.virt = static_cast<uint8>(keyCode);
    // Key code and modifiers are narrowed to 8 bits, dropping any higher bits the host sends.
    k.modifier = static_cast<uint8>(modifiers);
    return k;
}

} // namespace

VSTGUIEditor::VSTGUIEditor(EditController* controller, ViewRect* size)
    : EditorView(controller, size), timer(VSTGUI::makeOwned<VSTGUI::CVSTGUITimer>(this, 100, false)) {}

VSTGUIEditor::~VSTGUIEditor() {
    // The timer is released first, then the host loop adapter, then the plug frame reference taken
    // in setFrame.
    timer = nullptr;
    hostRunLoop = nullptr;
    if (plugFrame)
        plugFrame->release();
    plugFrame = nullptr;
}

void VSTGUIEditor::setIdleRate(uint32 milliseconds) {
    timer->setFireTime(milliseconds);
}

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported(FIDString type) {
    if (type && std::strcmp(type, VSTGUI::kPlatformTypeX11EmbedWindowID) == 0)
        return kResultTrue;
    return kInvalidArgument;
}

tresult PLUGIN_API VSTGUIEditor::attached(void* parent, FIDString type) {
    VSTGUI::PlatformType platformType;
    // The headless type is accepted here although isPlatformTypeSupported() does not report it to
    // the host.
    if (type && std::strcmp(type, VSTGUI::kPlatformTypeHeadless) == 0) {
        platformType = VSTGUI::PlatformType::kHeadless;
    } else if (isPlatformTypeSupported(type) == kResultTrue) {
        platformType = VSTGUI::PlatformType::kX11EmbedWindowID;
        Linux::IRunLoop* loop = nullptr;
        // Without a plug frame, or one that has no run loop interface, no host loop adapter is
        // made.
        if (plugFrame &&
            plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&loop)) == kResultOk &&
            loop) {
            hostRunLoop = VSTGUI::makeOwned<VSTGUI::Vst3RunLoop>(loop);
            // queryInterface returned a reference, which is given back once the adapter has been
            // made.
            loop->release();
        }
    } else {
        return kResultFalse;
    }
    systemWindow = parent;
    // If the frame does not open, the adapter is dropped so a failed attach leaves no host loop
    // held.
    if (!open(parent, platformType) || !frame) {
        hostRunLoop = nullptr;
        return kResultFalse;
    }
    rect = attachedSize();
    if (plugFrame)
        plugFrame->resizeView(this, &rect);
    if (frame) {
        // The timer runs on whatever loop the frame uses and starts only after the frame exists,
        // since each tick calls frame->idle().
        timer->setRunLoop(VSTGUI::shared(frame->getRunLoop()));
        timer->start();
    }
    return EditorView::attached(parent, type);
}

ViewRect VSTGUIEditor::attachedSize() const {
    if (!frame)
        return rect;
    return ViewRect(0, 0, static_cast<int32>(frame->getWidth()), static_cast<int32>(frame->getHeight()));
}

tresult PLUGIN_API VSTGUIEditor::removed() {
    // The timer is stopped and detached from the loop before the frame closes, so no tick reaches
    // a closed frame.
    timer->stop();
    timer->setRunLoop(nullptr);
    close();
    hostRunLoop = nullptr;
    return EditorView::removed();
}

tresult PLUGIN_API VSTGUIEditor::onSize(ViewRect* newSize) {
    if (!newSize)
        return kInvalidArgument;
    if (frame)
        frame->setSize(newSize->getWidth(), newSize->getHeight());
    return EditorView::onSize(newSize);
}

tresult PLUGIN_API VSTGUIEditor::onWheel(float distance) {
    if (!frame)
        return kResultFalse;
    VSTGUI::CPoint where;
    frame->getCurrentMouseLocation(where);
    return frame->onWheel(where, VSTGUI::kMouseWheelAxisY, distance, frame->getCurrentMouseButtons())
               ? kResultTrue
               : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onKeyDown(char16 key, int16 keyCode, int16 modifiers) {
    if (!frame)
        return kResultFalse;
    VSTGUI::VstKeyCode k = toolkitKey(key, keyCode, modifiers);
    // Only a result of 1 counts as handled; every other value reports the key as unused to the
    // host.
    return frame->onKeyDown(k) == 1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onKeyUp(char16 key, int16 keyCode, int16 modifiers) {
    if (!frame)
        return kResultFalse;
    VSTGUI::VstKeyCode k = toolkitKey(key, keyCode, modifiers);
    return frame->onKeyUp(k) == 1 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::setFrame(IPlugFrame* newFrame) {
    // The new frame is referenced before the old one is released, so passing the same frame again
    // never drops it to zero references.
    if (newFrame)
        newFrame->addRef();
    if (plugFrame)
        plugFrame->release();
    plugFrame = newFrame;
    return kResultTrue;
}

void VSTGUIEditor::beginEdit(int32 index) {
    if (controller)
        controller->beginEdit(static_cast<ParamID>(index));
}

void VSTGUIEditor::endEdit(int32 index) {
    if (controller)
        controller->endEdit(static_cast<ParamID>(index));
}

VSTGUI::CMessageResult VSTGUIEditor::notify(VSTGUI::CBaseObject*, VSTGUI::IdStringPtr message) {
    // Messages are compared by pointer, not by text, so only the timer's own constant matches.
    if (message == VSTGUI::CVSTGUITimer::kMsgTimer) {
        if (frame)
            frame->idle();
        return VSTGUI::kMessageNotified;
    }
    return VSTGUI::kMessageUnknown;
}

} // namespace Steinberg::Vst
