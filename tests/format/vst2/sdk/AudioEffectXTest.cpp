// The host-interface layer on its own: what the host finds in the AEffect record, how dispatcher
// opcodes reach the effect and the editor, what the effect's host calls send, and that no text
// overruns the host's buffer.
#include "format/vst2/sdk/AudioEffectX.h"
#include "format/vst2/sdk/AEffEditor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One host callback as recordingHost received it, kept so a test can check which opcode and which
// argument slots the effect used.
struct Call {
    int opcode;
    int index;
    VstIntPtr value;
    void* ptr;
    float opt;
};
// Global because the host callback is a plain function pointer with no context to hold it; SetUp
// clears it before each test.
std::vector<Call> hostCalls;
// What recordingHost returns for every call; SetUp resets it to 1, and setting it to 0 models a
// host that answers nothing.
VstIntPtr hostAnswer = 1;

VstIntPtr recordingHost(AEffect*, int opcode, int index, VstIntPtr value, void* ptr, float opt) {
    hostCalls.push_back({opcode, index, value, ptr, opt});
    return hostAnswer;
}

// 200 characters: longer than every opcode limit checked below (at most 64), yet with its
// terminator (201 bytes) it still fits the 256-byte buffer the text tests hand in, so only the
// dispatcher's cut decides what the host sees.
const std::string kLongText(200, 'x');

// Logs each editor call in order into events, so a test can see that a dispatcher opcode reached
// the matching override.
struct ProbeEditor : AEffEditor {
    using AEffEditor::AEffEditor;
    ERect rect{0, 0, 100, 200};
    std::vector<std::string> events;
    // Value-initialised, so any key field the dispatcher leaves alone reads as zero.
    VstKeyCode lastKey{};
    // Hands out its own member, so the pointer the host receives can be compared with &rect.
    bool getRect(ERect** r) override {
        *r = &rect;
        return true;
    }
    // The base open runs first so isOpen reports true afterwards, which
    // EditorOpcodesReachTheEditor checks.
    bool open(void* window) override {
        AEffEditor::open(window);
        events.push_back("open");
        return true;
    }
    // The base close runs for the same reason: isOpen must be false after effEditClose.
    void close() override {
        AEffEditor::close();
        events.push_back("close");
    }
    void idle() override { events.push_back("idle"); }
    bool onKeyDown(VstKeyCode& key) override {
        lastKey = key;
        events.push_back("down");
        return true;
    }
    // Returns false, unlike onKeyDown, so the override's answer can be seen coming back through
    // the dispatcher as 0.
    bool onKeyUp(VstKeyCode& key) override {
        lastKey = key;
        events.push_back("up");
        return false;
    }
    bool setKnobMode(VstInt32 mode) override {
        events.push_back("knob " + std::to_string(mode));
        return true;
    }
};

// Built with recordingHost, one program and 16 parameters, which RecordIsFilledForTheHost reads
// back as numPrograms and numParams.
struct ProbeEffect : AudioEffectX {
    explicit ProbeEffect(bool* deleted = nullptr) : AudioEffectX(recordingHost, 1, 16), deleted(deleted) {}
    // Reports its own destruction through deleted, so CloseDeletesTheEffect can see that effClose
    // destroyed the object.
    ~ProbeEffect() override {
        if (deleted)
            *deleted = true;
    }
    bool* deleted;
    std::vector<std::string> events;
    bool lastIsPreset = false;
    VstInt32 lastSize = 0;
    // When set, open throws, so NothingUnwindsIntoTheHost can check that the dispatcher stops the
    // exception.
    bool throwOnOpen = false;

    void open() override {
        if (throwOnOpen)
            throw std::runtime_error("no");
    }
    void suspend() override { events.push_back("suspend"); }
    void resume() override { events.push_back("resume"); }
    void processReplacing(float**, float**, VstInt32) override {}
    void setParameter(VstInt32 index, float value) override {
        events.push_back("set " + std::to_string(index) + " " + std::to_string(value));
    }
    // Every text the effect hands out is far longer than any host buffer.
    void getProgramName(char* name) override { std::strcpy(name, kLongText.c_str()); }
    void getParameterLabel(VstInt32, char* t) override { std::strcpy(t, kLongText.c_str()); }
    void getParameterDisplay(VstInt32, char* t) override { std::strcpy(t, kLongText.c_str()); }
    void getParameterName(VstInt32, char* t) override { std::strcpy(t, kLongText.c_str()); }
    bool getProgramNameIndexed(VstInt32, VstInt32, char* t) override {
        std::strcpy(t, kLongText.c_str());
        return true;
    }
    bool getEffectName(char* t) override {
        std::strcpy(t, kLongText.c_str());
        return true;
    }
    bool getVendorString(char* t) override {
        std::strcpy(t, kLongText.c_str());
        return true;
    }
    bool getProductString(char* t) override {
        std::strcpy(t, kLongText.c_str());
        return true;
    }
    // Fills each label to its last byte with no terminator, so any terminator the host finds must
    // come from the dispatcher.
    bool getParameterProperties(VstInt32, VstParameterProperties* p) override {
        std::memset(p->label, 'l', sizeof p->label);
        std::memset(p->shortLabel, 's', sizeof p->shortLabel);
        std::memset(p->categoryLabel, 'c', sizeof p->categoryLabel);
        p->flags = kVstParameterUsesFloatStep;
        return true;
    }
    // The chunk is static so the address stored in data stays valid after the call returns.
    VstInt32 getChunk(void** data, bool isPreset) override {
        static char chunk[3] = {1, 2, 3};
        *data = chunk;
        lastIsPreset = isPreset;
        return 3;
    }
    // Keeps the size and preset flag the dispatcher derived from its arguments, for
    // OpcodesReachTheirMethods to compare.
    VstInt32 setChunk(void*, VstInt32 size, bool isPreset) override {
        lastIsPreset = isPreset;
        lastSize = size;
        return 0;
    }
    using AudioEffect::callHost;
};

// Each test gets a fresh ProbeEffect from the member initialiser; TearDown closes it through the
// dispatcher, which deletes it as CloseDeletesTheEffect shows, so no delete appears here.
class AudioEffectXTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostCalls.clear();
        hostAnswer = 1;
    }
    // Goes through the function pointer in the AEffect record, as a host does, rather than through
    // the C++ methods.
    VstIntPtr dispatch(int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        AEffect* e = fx->getAeffect();
        return e->dispatcher(e, opcode, index, value, ptr, opt);
    }
    ProbeEffect* fx = new ProbeEffect;
    void TearDown() override {
        if (fx)
            dispatch(effClose);
    }
};

// Besides the constructor's program and parameter counts, the record must carry the magic, every
// entry point and a pointer back to the effect.
TEST_F(AudioEffectXTest, RecordIsFilledForTheHost) {
    AEffect* e = fx->getAeffect();
    EXPECT_EQ(e->magic, CCONST('V', 's', 't', 'P'));
    EXPECT_NE(e->dispatcher, nullptr);
    EXPECT_NE(e->process, nullptr);
    EXPECT_NE(e->setParameter, nullptr);
    EXPECT_NE(e->getParameter, nullptr);
    EXPECT_NE(e->processReplacing, nullptr);
    EXPECT_NE(e->processDoubleReplacing, nullptr);
    EXPECT_EQ(e->numPrograms, 1);
    EXPECT_EQ(e->numParams, 16);
    EXPECT_EQ(e->numInputs, 1);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->flags, effFlagsCanReplacing);
    EXPECT_EQ(e->object, fx);
    // The reserved tail that hosts may copy belongs to the effect and is zero.
    const char* tail = reinterpret_cast<const char*>(e) + sizeof(AEffect);
    // The 56 bytes right after the record must all be zero.
    for (int i = 0; i < 56; ++i)
        EXPECT_EQ(tail[i], 0);
}

// Each helper is switched on and then off, and the flags are compared with their earlier value, so
// a helper that touched any other bit fails.
TEST_F(AudioEffectXTest, HelpersSetTheirFlagAndFieldOnly) {
    struct Case {
        void (*apply)(ProbeEffect*, bool);
        VstIntPtr flag;
    };
    const Case cases[] = {
        {[](ProbeEffect* f, bool s) { f->canDoubleReplacing(s); }, effFlagsCanDoubleReplacing},
        {[](ProbeEffect* f, bool s) { f->programsAreChunks(s); }, effFlagsProgramChunks},
        {[](ProbeEffect* f, bool s) { f->noTail(s); }, effFlagsNoSoundInStop},
        {[](ProbeEffect* f, bool s) {
             // Static so the editor outlives the lambda; passing nullptr takes the editor away and
             // must clear effFlagsHasEditor.
             static AEffEditor editor;
             f->setEditor(s ? &editor : nullptr);
         },
         effFlagsHasEditor},
    };
    AEffect* e = fx->getAeffect();
    for (const Case& c : cases) {
        const VstIntPtr before = e->flags;
        c.apply(fx, true);
        EXPECT_EQ(e->flags, before | c.flag);
        c.apply(fx, false);
        EXPECT_EQ(e->flags, before & ~c.flag);
    }
    // CCONST packs the four characters into one int, first character in the highest byte: 'Q'
    // 0x51, 'z' 0x7A, '7' 0x37, 'w' 0x77 give 0x517A3777.
    fx->setUniqueID(CCONST('Q', 'z', '7', 'w'));
    fx->setNumInputs(2);
    fx->setInitialDelay(17);
    EXPECT_EQ(e->uniqueID, 0x517A3777);
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->initialDelay, 17);
}

TEST_F(AudioEffectXTest, EveryTextStopsAtItsOpcodesLimit) {
    struct Case {
        int opcode;
        std::size_t chars;
    };
    const Case cases[] = {
        {effGetProgramName, 24},  {effGetProgramNameIndexed, 24}, {effGetParamLabel, 8},
        {effGetParamDisplay, 8},  {effGetParamName, 8},           {effGetEffectName, 32},
        {effGetVendorString, 64}, {effGetProductString, 64},
    };
    for (const Case& c : cases) {
        unsigned char buffer[256];
        // 0xA5 marks every byte the dispatcher did not write, so an overrun shows.
        std::memset(buffer, 0xA5, sizeof buffer);
        dispatch(c.opcode, 0, 0, buffer);
        EXPECT_EQ(std::strlen(reinterpret_cast<char*>(buffer)), c.chars) << c.opcode;
        // For effGetParamLabel the 200 'x' become 8, buffer[8] holds the terminator and buffer[9]
        // must still hold 0xA5.
        EXPECT_EQ(buffer[c.chars + 1], 0xA5) << c.opcode << ": wrote past the terminator";
        // No host buffer: nothing written, nothing answered.
        EXPECT_EQ(dispatch(c.opcode, 0, 0, nullptr), 0) << c.opcode;
    }
}

// The 0x7F fill leaves no zero byte anywhere, so each strlen can only stop at a terminator the
// dispatcher wrote; a length of size minus one means the last byte of each label became that
// terminator.
TEST_F(AudioEffectXTest, ParameterPropertiesKeepTheirLabelsTerminated) {
    VstParameterProperties p;
    std::memset(&p, 0x7F, sizeof p);
    EXPECT_EQ(dispatch(effGetParameterProperties, 3, 0, &p), 1);
    EXPECT_EQ(std::strlen(p.label), sizeof p.label - 1);
    EXPECT_EQ(std::strlen(p.shortLabel), sizeof p.shortLabel - 1);
    EXPECT_EQ(std::strlen(p.categoryLabel), sizeof p.categoryLabel - 1);
    EXPECT_EQ(p.future[0], 0); // everything the effect did not fill is zero
    // Without a properties record the opcode answers 0.
    EXPECT_EQ(dispatch(effGetParameterProperties, 3, 0, nullptr), 0);
}

TEST_F(AudioEffectXTest, OpcodesReachTheirMethods) {
    // The value argument selects: 1 resumes, 0 suspends, and events shows them in that order.
    dispatch(effMainsChanged, 0, 1);
    dispatch(effMainsChanged, 0, 0);
    EXPECT_EQ(fx->events, (std::vector<std::string>{"resume", "suspend"}));

    // The sample rate travels in the float argument, the block size in value.
    dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(fx->getSampleRate(), 96000.0f);
    dispatch(effSetBlockSize, 0, 333);
    EXPECT_EQ(fx->getBlockSize(), 333);

    void* data = nullptr;
    // Index 1 arrives as isPreset true; the answer is the chunk's size in bytes and data receives
    // its address.
    EXPECT_EQ(dispatch(effGetChunk, 1, 0, &data), 3);
    EXPECT_TRUE(fx->lastIsPreset);
    EXPECT_NE(data, nullptr);
    // With no place to store the address the opcode answers 0.
    EXPECT_EQ(dispatch(effGetChunk, 0, 0, nullptr), 0);

    char chunk[4] = {};
    // For effSetChunk the size comes from value and index 0 arrives as isPreset false.
    dispatch(effSetChunk, 0, 4, chunk);
    EXPECT_FALSE(fx->lastIsPreset);
    EXPECT_EQ(fx->lastSize, 4);
    // A size the 32-bit field cannot carry arrives as -1.
    dispatch(effSetChunk, 0, static_cast<VstIntPtr>(INT_MAX) + 1, chunk);
    EXPECT_EQ(fx->lastSize, -1);
    // A negative size is mapped to -1 as well.
    dispatch(effSetChunk, 0, -5, chunk);
    EXPECT_EQ(fx->lastSize, -1);

    // ProbeEffect overrides none of these, so the answers are AudioEffectX's own: version 2400,
    // parameter 2 automatable, receiveVstEvents not claimed, and 0 for an unknown opcode.
    EXPECT_EQ(dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(dispatch(effCanBeAutomated, 2), 1);
    EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>("receiveVstEvents")), 0);
    EXPECT_EQ(dispatch(12345), 0);
}

// With no editor set, each of these answers 0 even though rect points at a valid slot; idle and
// close only have to return.
TEST_F(AudioEffectXTest, EditorOpcodesNeedAnEditor) {
    const int opcodes[] = {effEditGetRect, effEditOpen, effEditKeyDown, effEditKeyUp, effSetEditKnobMode};
    ERect* rect = nullptr;
    for (int opcode : opcodes)
        EXPECT_EQ(dispatch(opcode, 0, 0, &rect), 0) << opcode;
    dispatch(effEditIdle);
    dispatch(effEditClose);
}

TEST_F(AudioEffectXTest, EditorOpcodesReachTheEditor) {
    // The editor is made for fx and attached with setEditor before any editor opcode is sent.
    auto* editor = new ProbeEditor(fx);
    fx->setEditor(editor);
    ERect* rect = nullptr;
    EXPECT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect, &editor->rect);
    int window = 0;
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, &window), 1);
    EXPECT_TRUE(editor->isOpen());
    dispatch(effEditIdle);
    // For key opcodes the character comes in index, the virtual key in value and the modifier in
    // opt, converted from float.
    EXPECT_EQ(dispatch(effEditKeyDown, 'a', 7, nullptr, 4.0f), 1);
    EXPECT_EQ(editor->lastKey.character, 'a');
    EXPECT_EQ(editor->lastKey.virt, 7);
    EXPECT_EQ(editor->lastKey.modifier, 4);
    // A modifier that is no byte is no modifier.
    EXPECT_EQ(dispatch(effEditKeyUp, 0, 130, nullptr, -3.0f), 0);
    EXPECT_EQ(editor->lastKey.virt, 130);
    EXPECT_EQ(editor->lastKey.modifier, 0);
    // The knob mode comes in value, so 2 reaches setKnobMode and is logged as "knob 2".
    EXPECT_EQ(dispatch(effSetEditKnobMode, 0, 2), 1);
    dispatch(effEditClose);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->events, (std::vector<std::string>{"open", "idle", "down", "up", "knob 2", "close"}));
}

// Each helper's arguments must land in fixed slots of the host call: sizeWindow puts width in
// index and height in value, getTimeInfo puts its filter in value.
TEST_F(AudioEffectXTest, HostCallsCarryTheirArguments) {
    fx->setParameterAutomated(5, 0.25f);
    ASSERT_EQ(fx->events.size(), 1u);
    EXPECT_EQ(fx->events[0], "set 5 0.250000"); // the effect's own setter first
    fx->beginEdit(3);
    fx->endEdit(3);
    fx->sizeWindow(640, 480);
    fx->getTimeInfo(0x200);
    // Five calls, one per helper, in call order; setParameterAutomated makes its host call only
    // after the effect's own setter.
    ASSERT_EQ(hostCalls.size(), 5u);
    EXPECT_EQ(hostCalls[0].opcode, audioMasterAutomate);
    EXPECT_EQ(hostCalls[0].index, 5);
    EXPECT_EQ(hostCalls[0].opt, 0.25f);
    EXPECT_EQ(hostCalls[1].opcode, audioMasterBeginEdit);
    EXPECT_EQ(hostCalls[1].index, 3);
    EXPECT_EQ(hostCalls[2].opcode, audioMasterEndEdit);
    EXPECT_EQ(hostCalls[3].opcode, audioMasterSizeWindow);
    EXPECT_EQ(hostCalls[3].index, 640);
    EXPECT_EQ(hostCalls[3].value, 480);
    EXPECT_EQ(hostCalls[4].opcode, audioMasterGetTime);
    EXPECT_EQ(hostCalls[4].value, 0x200);
    for (const Call& c : hostCalls)
        EXPECT_EQ(c.ptr, nullptr);

    // A host answer of 0 reaches the caller as a null time info and a false beginEdit.
    hostAnswer = 0;
    EXPECT_EQ(fx->getTimeInfo(0), nullptr);
    EXPECT_FALSE(fx->beginEdit(1));
}

// A separate effect, so the fixture's fx is still closed normally in TearDown; effClose answers 1
// and the destructor has run by the time it returns.
TEST_F(AudioEffectXTest, CloseDeletesTheEffect) {
    bool deleted = false;
    auto* other = new ProbeEffect(&deleted);
    AEffect* e = other->getAeffect();
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_TRUE(deleted);
}

// open throws inside effOpen, yet the dispatcher returns 0 instead of letting the exception reach
// the host.
TEST_F(AudioEffectXTest, NothingUnwindsIntoTheHost) {
    fx->throwOnOpen = true;
    EXPECT_EQ(dispatch(effOpen), 0);
}

} // namespace
