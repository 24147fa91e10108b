/*
 * Adds the extended opcodes on top of AudioEffect's dispatcher and wraps the host calls the
 * plug-in makes. Each host call goes through callHost and turns its integer answer into a bool or
 * a pointer, so with no host callback every call answers false or null. The dispatcher answers its
 * own opcodes and hands any other opcode to AudioEffect::dispatcher, which also handles closing
 * and the editor's rectangle, open, close and idle.
 */
#include "format/vst2/sdk/AudioEffectX.h"

#include "format/vst2/sdk/AEffEditor.h"
#include "format/vst2/sdk/VSTStrings.h"

namespace {
// Each text limit here is at most 64 characters, so a terminated copy always fits.
constexpr std::size_t kScratch = 256;
}

VstTimeInfo* AudioEffectX::getTimeInfo(VstInt32 filter) {
    // The filter travels as the value argument; the host's answer is an address, and 0 becomes
    // null.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::beginEdit(VstInt32 index) {
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(VstInt32 index) {
    return callHost(audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height) {
    // The width travels as index and the height as value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplayOpcode) != 0;
}

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    char text[kScratch] = {};
    switch (opcode) {
        case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
        case effGetProgramNameIndexed: {
            if (!ptr)
                return 0;
            // The category comes in value and the program in index.
            bool ok = getProgramNameIndexed(static_cast<VstInt32>(value), index, text);
            // The text is copied even when the getter fails, so the host then gets whatever the
            // getter wrote, or the empty text of the zeroed buffer.
            ostrel::vst::copyText(static_cast<char*>(ptr), text, kVSTProgNameLen);
            return ok ? 1 : 0;
        }
        case effGetPlugCategory: return getPlugCategory();
        case effSetSpeakerArrangement:
            // The input arrangement arrives as an integer in value and the output arrangement in
            // ptr.
            return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                         static_cast<VstSpeakerArrangement*>(ptr))
                       ? 1
                       : 0;
        case effGetEffectName:
        case effGetVendorString:
        case effGetProductString: {
            if (!ptr)
                return 0;
            bool ok;
            std::size_t limit;
            if (opcode == effGetEffectName) {
                ok = getEffectName(text);
                limit = kVSTEffectNameLen;
            } else if (opcode == effGetVendorString) {
                ok = getVendorString(text);
                limit = kVSTVendorStrLen;
            } else {
                ok = getProductString(text);
                limit = kVSTProductStrLen;
            }
            // A failed getter leaves the host's buffer untouched and answers 0.
            if (!ok)
                return 0;
            ostrel::vst::copyText(static_cast<char*>(ptr), text, limit);
            return 1;
        }
        case effGetVendorVersion: return getVendorVersion();
        // A null text answers 0 without calling canDo.
        case effCanDo: return ptr ? canDo(static_cast<char*>(ptr)) : 0;
        case effGetTailSizeOpcode: return getGetTailSize();
        case effGetParameterProperties: {
            if (!ptr)
                return 0;
            // Zeroed, so any field the getter leaves alone reaches the host as 0.
            VstParameterProperties p{};
            if (!getParameterProperties(index, &p))
                return 0;
            // Each text is terminated at its last byte whatever the getter wrote: a 70-character
            // label reaches the host as its first 63 characters. The host's record is written in
            // one assignment, and only on success.
            p.label[sizeof p.label - 1] = 0;
            p.shortLabel[sizeof p.shortLabel - 1] = 0;
            p.categoryLabel[sizeof p.categoryLabel - 1] = 0;
            *static_cast<VstParameterProperties*>(ptr) = p;
            return 1;
        }
        case effGetVstVersion: return kVSTVersion2400;
        case effEditKeyDown:
        case effEditKeyUp: {
            if (!editor)
                return 0;
            // The modifier byte travels as a float; anything that is not a byte is no modifier.
            unsigned char modifier = opt >= 0.0f && opt < 256.0f ? static_cast<unsigned char>(opt) : 0;
            // The character comes in index and the virtual key in value, cut to its low byte: a
            // value of 263 becomes 7.
            VstKeyCode key{index, static_cast<unsigned char>(value), modifier};
            // Answers 1 only when the editor reports the key as used.
            return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key)) ? 1 : 0;
        }
        case effSetEditKnobMode: return editor && editor->setKnobMode(static_cast<VstInt32>(value)) ? 1 : 0;
        // Every opcode not matched here, effClose included, goes to the base dispatcher, which may
        // delete the effect.
        default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
