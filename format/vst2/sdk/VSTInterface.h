#pragma once
// The VST 2.4 host interface as this plug-in uses it. The AEffect record, the opcodes, flags and
// callback types come from Debian's fst header; what that header lacks or does not know for
// certain (the parameter-properties and key-code records, four editor/parameter opcodes, the
// string limits) is declared here. Only what the plug-in needs; not a general SDK.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-W#warnings"
#endif
#include <pluginterfaces/fst/aeffectx.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <cstddef>
#include <cstdint>

// Opcodes the plug-in answers beyond those the fst header names for certain.
enum VSTExtraOpcode : int {
    effGetTailSizeOpcode = 52,
    effGetParameterProperties = 56,
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
};

// Host opcodes the fst header does not number.
enum VSTExtraHostOpcode : int {
    audioMasterUpdateDisplayOpcode = 42, // something the host shows changed: read it again
};

// Longest texts, in characters, that the host's buffer for each opcode takes; a terminator follows.
enum VSTStringLimit : int {
    kVSTParamStrLen = 8,    // effGetParamName, effGetParamLabel, effGetParamDisplay
    kVSTProgNameLen = 24,   // effGetProgramName, effGetProgramNameIndexed, effSetProgramName
    kVSTEffectNameLen = 32, // effGetEffectName
    kVSTVendorStrLen = 64,  // effGetVendorString
    kVSTProductStrLen = 64, // effGetProductString
    kVSTLabelLen = 64,      // VstParameterProperties::label, terminator included
    kVSTShortLabelLen = 8,  // VstParameterProperties::shortLabel, terminator included
    kVSTCategLabelLen = 24, // VstParameterProperties::categoryLabel, terminator included
};

// What effGetVstVersion answers.
constexpr VstInt32 kVSTVersion2400 = 2400;

// VstParameterProperties::flags
enum VstParameterFlags : VstInt32 {
    kVstParameterIsSwitch = 1 << 0,
    kVstParameterUsesIntegerMinMax = 1 << 1,
    kVstParameterUsesFloatStep = 1 << 2,
    kVstParameterUsesIntStep = 1 << 3,
};

// The record effGetParameterProperties fills (152 bytes).
struct VstParameterProperties {
    float stepFloat;
    float smallStepFloat;
    float largeStepFloat;
    char label[kVSTLabelLen];
    VstInt32 flags;
    VstInt32 minInteger;
    VstInt32 maxInteger;
    VstInt32 stepInteger;
    VstInt32 largeStepInteger;
    char shortLabel[kVSTShortLabelLen];
    std::int16_t displayIndex;
    std::int16_t category;
    std::int16_t numParametersInCategory;
    std::int16_t reserved;
    char categoryLabel[kVSTCategLabelLen];
    char future[16];
};

// A key as the host reports it to the editor: the character, a virtual key code and modifiers.
struct VstKeyCode {
    VstInt32 character;
    unsigned char virt;
    unsigned char modifier;
};

// Virtual key code of the space bar.
constexpr unsigned char VKEY_SPACE = 7;

// The AEffect record as hosts lay it out: the fst header leaves out the 56 reserved bytes at its
// end, which some hosts copy, so the plug-in always owns the full record.
struct AEffectStorage {
    AEffect effect;
    char future[56];
};

// ABI of the records the host and the plug-in share (x86_64).
static_assert(sizeof(void*) == 8, "64-bit plug-in only");
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, float1) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(sizeof(AEffectStorage) == 192);
static_assert(offsetof(AEffectStorage, effect) == 0);

static_assert(sizeof(ERect) == 8);
static_assert(offsetof(ERect, top) == 0 && offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4 && offsetof(ERect, right) == 6);

static_assert(sizeof(VstParameterProperties) == 152);
static_assert(offsetof(VstParameterProperties, label) == 12);
static_assert(offsetof(VstParameterProperties, flags) == 76);
static_assert(offsetof(VstParameterProperties, minInteger) == 80);
static_assert(offsetof(VstParameterProperties, largeStepInteger) == 92);
static_assert(offsetof(VstParameterProperties, shortLabel) == 96);
static_assert(offsetof(VstParameterProperties, displayIndex) == 104);
static_assert(offsetof(VstParameterProperties, categoryLabel) == 112);
static_assert(offsetof(VstParameterProperties, future) == 136);

static_assert(sizeof(VstKeyCode) == 8);
static_assert(offsetof(VstKeyCode, virt) == 4 && offsetof(VstKeyCode, modifier) == 5);

static_assert(offsetof(VstSpeakerArrangement, type) == 0);
static_assert(offsetof(VstSpeakerArrangement, numChannels) == 4);

// Only the first 88 bytes of the host's time record are defined; fst's struct is longer and
// orders its tail differently, so the plug-in reads the leading fields only through it.
constexpr std::size_t kVstTimeInfoSize = 88;
static_assert(offsetof(VstTimeInfo, samplePos) == 0);
static_assert(offsetof(VstTimeInfo, sampleRate) == 8);
static_assert(offsetof(VstTimeInfo, tempo) == 32);
static_assert(offsetof(VstTimeInfo, cycleEndPos) == 56);
static_assert(offsetof(VstTimeInfo, timeSigNumerator) == 64);
static_assert(offsetof(VstTimeInfo, timeSigDenominator) == 68);
static_assert(sizeof(VstTimeInfo) >= kVstTimeInfoSize);
