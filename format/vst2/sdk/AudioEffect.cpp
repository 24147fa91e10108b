/*
 * Fills the AEffect record the host holds and routes the host's calls into the effect. Each entry
 * point in the record is a free function that finds the effect through the record's object field
 * and calls its virtual method, so a record with a null object answers 0 and does nothing. The
 * dispatcher switches on the opcode. Texts pass through a zeroed scratch buffer and are cut to the
 * opcode's limit on the way in or out. effClose deletes the effect, so nothing may touch it once
 * that opcode returns.
 */
#include "format/vst2/sdk/AudioEffect.h"

#include "format/vst2/sdk/AEffEditor.h"
#include "format/vst2/sdk/VSTStrings.h"

#include <climits>

namespace {

// Texts the effect writes go through a scratch buffer larger than any of them, then out to the
// host cut to the opcode's limit.
constexpr std::size_t kScratch = 256;

// The object field holds the effect set in the constructor and is cleared in the destructor; a
// null record or a cleared field gives null.
AudioEffect* effectOf(AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr dispatchEntry(AEffect* e, int opcode, int index, VstIntPtr value, void* ptr, float opt) {
    AudioEffect* fx = effectOf(e);
    if (!fx)
        return 0;
    // Nothing may unwind into the host.
    try {
        return fx->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        // A thrown exception answers 0, the same answer as an opcode the effect does not handle.
        return 0;
    }
}

void setParameterEntry(AEffect* e, int index, float value) {
    if (AudioEffect* fx = effectOf(e))
        fx->setParameter(index, value);
}

float getParameterEntry(AEffect* e, int index) {
    AudioEffect* fx = effectOf(e);
    return fx ? fx->getParameter(index) : 0.0f;
}

// The accumulating entry of hosts older than 2.4: this effect only replaces, so it adds nothing.
void processAccumulatingEntry(AEffect*, float**, float**, int) {}

void processReplacingEntry(AEffect* e, float** inputs, float** outputs, int frames) {
    if (AudioEffect* fx = effectOf(e))
        fx->processReplacing(inputs, outputs, frames);
}

void processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs, int frames) {
    if (AudioEffect* fx = effectOf(e))
        fx->processDoubleReplacing(inputs, outputs, frames);
}

} // namespace

// The record starts with one input, two outputs and replacing processing; setNumInputs,
// setNumOutputs and the flag setters change it afterwards. storage is declared before cEffect, so
// the reference binds to a record that is already zeroed, including its 56 trailing bytes.
AudioEffect::AudioEffect(audioMasterCallback master, VstInt32 programs, VstInt32 params)
    : audioMaster(master), numPrograms(programs), cEffect(storage.effect) {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processAccumulatingEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.float1 = 1.0f;
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEntry;
    cEffect.processDoubleReplacing = processDoubleReplacingEntry;
}

// Deletes the editor handed over by setEditor, then clears the back pointer that effectOf reads.
AudioEffect::~AudioEffect() {
    delete editor;
    cEffect.object = nullptr;
}

// The mask is widened to the record's 64-bit flags word before it is inverted, so clearing one
// flag keeps every other bit: clearing effFlagsHasEditor leaves effFlagsCanReplacing set.
void AudioEffect::setFlag(VstInt32 flag, bool state) {
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~static_cast<VstIntPtr>(flag);
}

// The host receives the record, not the effect, as its first argument.
VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value) {
    // The index travels as the host call's index and the value as its float argument; without a
    // host callback only the effect changes.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    // The has-editor flag follows the pointer, so passing null clears it.
    setFlag(effFlagsHasEditor, newEditor != nullptr);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    // Zeroed, so a getter that writes nothing still leaves an empty, terminated text.
    char text[kScratch] = {};
    switch (opcode) {
        case effOpen: open(); return 0;
        case effClose:
            close();
            // close runs first; after delete this, the method touches no member and only returns.
            delete this;
            return 1;
        case effSetProgram:
            // Out-of-range programs are ignored: with 4 programs, a value of 4 or -1 never reaches
            // setProgram.
            if (value >= 0 && value < numPrograms)
                setProgram(static_cast<VstInt32>(value));
            return 0;
        case effGetProgram: return getProgram();
        case effSetProgramName:
            if (!ptr)
                return 0;
            // The host's name is cut to 24 characters and terminated before setProgramName sees
            // it.
            ostrel::vst::copyText(text, static_cast<const char*>(ptr), kVSTProgNameLen);
            setProgramName(text);
            return 0;
        case effGetProgramName:
            if (!ptr)
                return 0;
            getProgramName(text);
            ostrel::vst::copyText(static_cast<char*>(ptr), text, kVSTProgNameLen);
            return 0;
        case effGetParamLabel:
        case effGetParamDisplay:
        case effGetParamName:
            if (!ptr)
                return 0;
            // One fill of the scratch buffer and one copy serve all three texts; a display of
            // "-12.345 dB" reaches the host as its first 8 characters.
            if (opcode == effGetParamLabel)
                getParameterLabel(index, text);
            else if (opcode == effGetParamDisplay)
                getParameterDisplay(index, text);
            else
                getParameterName(index, text);
            ostrel::vst::copyText(static_cast<char*>(ptr), text, kVSTParamStrLen);
            return 0;
        case effSetSampleRate: setSampleRate(opt); return 0;
        case effSetBlockSize: setBlockSize(static_cast<VstInt32>(value)); return 0;
        case effMainsChanged:
            // Only 0 suspends; any other value, not just 1, resumes.
            if (value == 0)
                suspend();
            else
                resume();
            return 0;
        // Answers 1 only with an editor, a place to write the pointer and a rectangle the editor
        // reports.
        case effEditGetRect: return editor && ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen: return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor)
                editor->close();
            return 0;
        case effEditIdle:
            if (editor)
                editor->idle();
            return 0;
        // A non-zero index sets isPreset. The answer is the chunk's size, or 0 when ptr is null.
        case effGetChunk: return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk: {
            // A size the record cannot carry is passed on as -1.
            VstInt32 size = value >= 0 && value <= INT_MAX ? static_cast<VstInt32>(value) : -1;
            // A size such as 3,000,000,000 reaches setChunk as -1, and ptr is passed on as given,
            // null included.
            return setChunk(ptr, size, index != 0);
        }
        // Opcodes not listed here answer 0.
        default: return 0;
    }
}
