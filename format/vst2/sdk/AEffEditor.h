#pragma once
// The editor half of the VST 2.4 host interface: the object the effect's dispatcher hands the
// editor opcodes to. Only what the plug-in uses.
#include "format/vst2/sdk/VSTInterface.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect = nullptr) : effect(effect) {}
    virtual ~AEffEditor() {}

    // *rect receives a rectangle the editor owns; false when there is none.
    virtual bool getRect(ERect** rect) {
        if (rect)
            *rect = nullptr;
        return false;
    }
    virtual bool open(void* ptr) {
        systemWindow = ptr;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode& keyCode) { return false; }
    virtual bool onKeyUp(VstKeyCode& keyCode) { return false; }
    // No opcode reaches it; the editor's own window delivers the wheel.
    virtual bool onWheel(float distance) { return false; }
    virtual bool setKnobMode(VstInt32 mode) { return false; }

    AudioEffect* getEffect() { return effect; }
    bool isOpen() const { return systemWindow != nullptr; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
