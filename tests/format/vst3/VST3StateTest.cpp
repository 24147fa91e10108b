// Saving and restoring a project through the bundle: the processor's 136-byte state and its older
// 128-byte form, the controller's state and the older 2089-byte one, and damaged states, which
// change nothing.
#include "BundleFixture.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

using ostrel::test::doublesAsBytes;
using ostrel::test::stateValues;
using ostrel::vst::HandlerEvent;

namespace {
// Expected double in the first eight bytes after the 2089-byte older controller state, the first
// value of the extension that every current controller state carries.
constexpr double kMarker = 14197713.0203174;

// Copies whole doubles only, in host byte order; memcpy avoids alignment and aliasing trouble with
// char storage. Trailing bytes are dropped, e.g. 127 bytes give 15 doubles and 7 bytes ignored.
std::vector<double> bytesAsDoubles(const std::vector<char>& bytes) {
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

// Little-endian writer for hand-made chunks.
struct ChunkWriter {
    // Bytes written so far, in call order; the chunk is this vector as it stands.
    std::vector<unsigned char> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    // Lowest byte first; the value is cast to uint32_t before shifting so negative inputs shift as
    // plain bits, e.g. 0x02000000 becomes 00 00 00 02.
    void i32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    }
    // Stores the float's IEEE bit pattern as an int, so 0.5f (0x3F000000) is written as 00 00 00
    // 3F.
    void f32(float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        i32(bits);
    }
    // Padding of n zero bytes.
    void zeros(int n) { bytes.insert(bytes.end(), size_t(n), 0); }
};

// The older controller state: the preset manager's state chunk alone (8-byte prefix, 41-byte
// header of kind 56, three programs of one name record and 16 value records each), 2089 bytes.
std::vector<char> legacyControllerState(const float (&slot0)[16], int32_t bypass) {
    ChunkWriter w;
    // This word and the four code bytes after it form the 8-byte prefix; the code repeated below
    // opens the 41-byte header (4 code bytes, the kind byte, then nine ints).
    w.i32(0x02000000);
    const unsigned char code[4] = {'w', '7', 'z', 'Q'}; // 'Qz7w' stored little-endian
    for (unsigned char c : code)
        w.u8(c);
    for (unsigned char c : code)
        w.u8(c);
    w.u8(56);          // kind: bank block
    w.i32(0x02000000); // version
    w.i32(16);         // parameters per program
    w.i32(51);         // records
    w.i32(0);          // current slot
    w.i32(2040);       // data size
    w.i32(13);
    w.i32(bypass);
    w.i32(100); // zoom percent
    w.i32(0);
    // Each slot is one 168-byte name record (12 header bytes, 24 name bytes, 132 zeros) plus 16
    // value records of 32 bytes: 680 bytes, so three slots give the 2040 data bytes and 51 records
    // declared above, and 8 + 41 + 2040 = 2089.
    for (int slot = 0; slot < 3; ++slot) {
        w.i32(0);
        w.i32(156);
        w.i32(slot);
        // The zero-initialised array leaves every byte after "Old n" and its terminator at zero,
        // so all 24 bytes are written deterministically.
        char name[24] = {};
        std::snprintf(name, sizeof name, "Old %d", slot);
        for (char c : name)
            w.u8(uint8_t(c));
        w.zeros(132);
        for (int index = 0; index < 16; ++index) {
            w.i32(1);
            w.i32(20);
            w.i32(slot);
            w.i32(index);
            w.zeros(8);
            // Only slot 0, the current slot declared above, carries the caller's values; the other
            // slots hold 0.5f so a conversion that read the wrong slot would show.
            w.f32(slot == 0 ? slot0[index] : 0.5f);
            w.zeros(4);
        }
    }
    // Converts to char for the plugin's state setters.
    return std::vector<char>(w.bytes.begin(), w.bytes.end());
}

// The processor's state: 16 values (-1 for one it never received) and the bypass.
std::vector<double> processorValues(ostrel::vst::VST3Plugin& plugin) {
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void; on failure the returned vector is whatever bytes the call left.
    std::vector<char> bytes;
    EXPECT_TRUE(plugin.componentState(bytes));
    return bytesAsDoubles(bytes);
}

// A restored state reaches the host as values, never as edits a host would record.
void expectNoEdits(const ostrel::vst::RecordingComponentHandler& handler) {
    // Any other kind of event, a restart for instance, is allowed here.
    for (const HandlerEvent& e : handler.events())
        EXPECT_TRUE(e.kind != HandlerEvent::kBeginEdit && e.kind != HandlerEvent::kPerformEdit &&
                    e.kind != HandlerEvent::kEndEdit)
            << "edit of " << e.id;
}

// ASSERT returns early so restarts[0] is never read when the count is wrong; the flags must be
// exactly kParamValuesChanged, with no other bit set.
void expectValuesChangedOnce(const ostrel::vst::RecordingComponentHandler& handler) {
    const std::vector<HandlerEvent> restarts = handler.eventsOf(HandlerEvent::kRestart);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kParamValuesChanged);
}

// The host-visible values of the registered program parameters and bypass.
std::map<ParamID, double> controllerValues(IEditController* controller) {
    // Covers ids 0 to 15 and kBypass, so comparing two of these maps checks all 17 values at once.
    std::map<ParamID, double> values;
    for (ParamID id = 0; id < 16; ++id)
        values[id] = controller->getParamNormalized(id);
    values[kBypass] = controller->getParamNormalized(kBypass);
    return values;
}
} // namespace

// 136 bytes are 17 doubles: 16 values at -1, the unset mark, and the bypass at 0.
TEST_F(BundleTest, FreshProcessorStateIsSixteenUnsetValuesAndBypassOff) {
    std::vector<char> state;
    ASSERT_TRUE(plugin->componentState(state));
    ASSERT_EQ(state.size(), 136u);
    std::vector<double> expected(16, -1.0);
    expected.push_back(0.0);
    EXPECT_EQ(bytesAsDoubles(state), expected);
}

TEST_F(BundleTest, ProcessorStateFollowsAutomationAndComesBack) {
    ASSERT_TRUE(plugin->start(44100.0, 128));
    StereoBlock<float> block(128);
    for (ParamID id = 2; id < 16; ++id)
        plugin->queueParameter(id, 0.05 * id);
    // A bypass of 0.75 is saved as 1.0 below: the processor keeps the switched value, not the raw
    // one.
    plugin->queueParameter(kBypass, 0.75);
    block.fillTone(0.3);
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 128), kResultOk);

    std::vector<char> saved;
    ASSERT_TRUE(plugin->componentState(saved));
    std::vector<double> values = bytesAsDoubles(saved);
    ASSERT_EQ(values.size(), 17u);
    EXPECT_EQ(values[0], -1.0);
    EXPECT_EQ(values[1], -1.0);
    for (int id = 2; id < 16; ++id)
        EXPECT_EQ(values[id], 0.05 * id);
    EXPECT_EQ(values[16], 1.0);

    auto other = secondInstance();
    // Restoring into a fresh instance must reproduce the saved bytes exactly, unset marks
    // included.
    ASSERT_EQ(other->setComponentState(saved.data(), saved.size()), kResultOk);
    std::vector<char> restored;
    ASSERT_TRUE(other->componentState(restored));
    EXPECT_EQ(restored, saved);
    // The restored bypass switch is on from the first block.
    ASSERT_TRUE(other->start(44100.0, 128));
    // The same tone as the first instance got, so the bypassed output can be compared with its
    // input.
    block.fillTone(0.3);
    ASSERT_EQ(other->process(block.in, block.out, 2, 128), kResultOk);
    EXPECT_TRUE(block.outputEqualsInput());
}

TEST_F(BundleTest, RestoredStateSoundsLikeTheSameSettingsAutomated) {
    // Ids 2 to 15 get 0.9 - 0.05 * id (id 2 gives 0.8, id 15 gives 0.15); ids 0 and 1 stay unset
    // and the bypass off.
    std::vector<double> settings(16, -1.0);
    for (int id = 2; id < 16; ++id)
        settings[id] = 0.9 - 0.05 * id;
    settings.push_back(0.0);

    // A state loaded into a running instance takes effect at the next block, as automation does.
    auto automated = secondInstance();
    auto restored = secondInstance();
    ASSERT_TRUE(automated->start(48000.0, 256));
    ASSERT_TRUE(restored->start(48000.0, 256));
    // The temporary vector lives until the end of this full expression, so its data stays valid
    // for the call; 136 is the size of the 17 doubles.
    ASSERT_EQ(restored->setComponentState(doublesAsBytes(settings).data(), 136), kResultOk);
    // Only the ids the state sets are automated, so both instances start from the same unset
    // values for ids 0 and 1.
    for (ParamID id = 2; id < 16; ++id)
        automated->queueParameter(id, settings[id]);

    StereoBlock<float> a(256), r(256);
    for (int b = 0; b < 30; ++b) {
        // Both blocks get the same tone starting at frame b * 256, so the instances hear identical
        // input over 30 blocks (7680 frames).
        a.fillTone(0.5, b * 256);
        r.fillTone(0.5, b * 256);
        ASSERT_EQ(automated->process(a.in, a.out, 2, 256), kResultOk);
        ASSERT_EQ(restored->process(r.in, r.out, 2, 256), kResultOk);
        // Exact equality each block: any difference in when or how the values take effect fails at
        // the first block that shows it.
        ASSERT_EQ(a.data[2], r.data[2]) << "block " << b;
        ASSERT_EQ(a.data[3], r.data[3]) << "block " << b;
    }
}

TEST_F(BundleTest, OlderProcessorStateWithoutBypassLoadsWithBypassOff) {
    // The bypass is switched on first, so the older state below has to switch it off rather than
    // leave it as it was.
    std::vector<double> on(16, 0.4);
    on.push_back(1.0);
    ASSERT_EQ(plugin->setComponentState(doublesAsBytes(on).data(), 136), kResultOk);
    ASSERT_EQ(plugin->setControllerComponentState(doublesAsBytes(on).data(), 136), kResultOk);
    ASSERT_EQ(plugin->controller()->getParamNormalized(kBypass), 1.0);

    std::vector<double> older(16, 0.6);
    const std::vector<char> bytes = doublesAsBytes(older);
    // 16 doubles, the older form without the bypass value.
    ASSERT_EQ(bytes.size(), 128u);
    ASSERT_EQ(plugin->setComponentState(bytes.data(), bytes.size()), kResultOk);
    ASSERT_EQ(plugin->setControllerComponentState(bytes.data(), bytes.size()), kResultOk);

    std::vector<char> state;
    ASSERT_TRUE(plugin->componentState(state));
    // The older state is read as its 16 values plus a bypass of 0.
    older.push_back(0.0);
    EXPECT_EQ(bytesAsDoubles(state), older);
    EXPECT_EQ(plugin->controller()->getParamNormalized(kBypass), 0.0);
    EXPECT_EQ(plugin->controller()->getParamNormalized(3), 0.6);
}

TEST_F(BundleTest, DamagedProcessorStatesChangeNothing) {
    std::vector<double> good;
    // Good values run 0.05, 0.10, ... 0.80 for ids 0 to 15, each distinct so any partial overwrite
    // would show.
    for (int id = 0; id < 16; ++id)
        good.push_back((id + 1) / 20.0);
    good.push_back(0.0);
    const std::vector<char> goodBytes = doublesAsBytes(good);
    ASSERT_EQ(plugin->setComponentState(goodBytes.data(), goodBytes.size()), kResultOk);
    ASSERT_EQ(plugin->setControllerComponentState(goodBytes.data(), goodBytes.size()), kResultOk);
    const std::map<ParamID, double> controllerBefore = controllerValues(plugin->controller());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Builds a state whose values come from stateValues with v and a bypass of 0.
    auto filled = [](double v) {
        return stateValues(v, 0.0);
    };
    const struct {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"one value", std::vector<char>(goodBytes.begin(), goodBytes.begin() + 8)},
        {"five values", std::vector<char>(goodBytes.begin(), goodBytes.begin() + 40)},
        {"cut inside the 16th value", std::vector<char>(goodBytes.begin(), goodBytes.begin() + 127)},
        {"NaN", doublesAsBytes(filled(nan))},
        {"infinity", doublesAsBytes(filled(inf))},
        {"huge", doublesAsBytes(filled(1e300))},
        {"negative", doublesAsBytes(filled(-5.0))},
        {"unset", doublesAsBytes(filled(-1.0))},
    };
    // The lengths tried (0, 8, 40 and 127 bytes) are none of the accepted 128 or 136; the rest are
    // whole states whose values are out of range, NaN or all unset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Return values are ignored here; only the effect on both halves is checked.
        plugin->setComponentState(c.bytes.data(), c.bytes.size());
        plugin->setControllerComponentState(c.bytes.data(), c.bytes.size());
        std::vector<char> state;
        ASSERT_TRUE(plugin->componentState(state));
        // Both halves must still hold the good state, so no case may apply even part of its
        // values.
        EXPECT_EQ(bytesAsDoubles(state), good);
        EXPECT_EQ(controllerValues(plugin->controller()), controllerBefore);
    }
}

TEST_F(BundleTest, BypassValueFromAStateIsClampedAndNaNIsOff) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double stored;
        double bypass;
    } cases[] = {{nan, 0.0}, {-3.0, 0.0}, {0.49, 0.0}, {0.5, 1.0}, {7.0, 1.0}, {1e300, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // 16 valid values of 0.5 so only the stored bypass decides whether the state is accepted
        // and what it holds.
        std::vector<double> values(16, 0.5);
        values.push_back(c.stored);
        const std::vector<char> bytes = doublesAsBytes(values);
        ASSERT_EQ(plugin->setComponentState(bytes.data(), bytes.size()), kResultOk);
        ASSERT_EQ(plugin->setControllerComponentState(bytes.data(), bytes.size()), kResultOk);
        std::vector<char> state;
        ASSERT_TRUE(plugin->componentState(state));
        EXPECT_EQ(bytesAsDoubles(state)[16], c.bypass);
        EXPECT_EQ(plugin->controller()->getParamNormalized(kBypass), c.bypass);
    }
}

TEST_F(BundleTest, ControllerStateRoundTrip) {
    // Power, Mix and Output travel in the controller state's extension.
    IEditController* controller = plugin->controller();
    controller->setParamNormalized(0, 0.0);
    controller->setParamNormalized(9, 0.375);
    controller->setParamNormalized(10, 0.625);
    controller->setParamNormalized(4, 0.125);
    std::vector<char> saved;
    ASSERT_TRUE(plugin->controllerState(saved));
    // The older 2089-byte part followed by a 512-byte extension, 2601 bytes in all.
    ASSERT_EQ(saved.size(), 2089u + 512u);
    double marker = 0.0;
    // The extension starts right after the older part, at byte 2089.
    std::memcpy(&marker, saved.data() + 2089, 8);
    EXPECT_EQ(marker, kMarker);

    auto other = secondInstance();
    // Cleared so the checks below see only the events the restore itself produced.
    other->handler().clear();
    ASSERT_EQ(other->setControllerState(saved.data(), saved.size()), kResultOk);
    EXPECT_EQ(other->controller()->getParamNormalized(0), 0.0);
    EXPECT_EQ(other->controller()->getParamNormalized(9), 0.375);
    EXPECT_EQ(other->controller()->getParamNormalized(10), 0.625);
    EXPECT_EQ(other->controller()->getParamNormalized(4), 0.125);
    std::vector<char> again;
    ASSERT_TRUE(other->controllerState(again));
    EXPECT_EQ(again, saved);
    // No edit of the user's: the host reads the values again, the processor takes those it lacks.
    expectNoEdits(other->handler());
    expectValuesChangedOnce(other->handler());
    // Ids 0, 9 and 4 reach the processor; id 10 is not checked here.
    const std::vector<double> processor = processorValues(*other);
    EXPECT_EQ(processor[0], 0.0);
    EXPECT_EQ(processor[9], 0.375);
    EXPECT_EQ(processor[4], 0.125);
    EXPECT_EQ(processor[3], -1.0) << "a value the processor holds already";
}

// A host may restore the processor's state P and the controller's state C in any order; the two
// halves end up holding the same values: C's where the controller's own state came last, P's
// otherwise. Each step reaches the host as values, never as edits.
TEST_F(BundleTest, BothHalvesAgreeWhateverOrderAHostRestoresThemIn) {
    // The three setters a host can call, applied in each order listed below.
    enum Call {
        processorState,
        controllerComponentState,
        controllerState
    };
    // told: whether the last call leaves the host to read the values again (restartComponent); it
    // reads them after giving the controller a state, but not after giving the processor one.
    const struct {
        const char* name;
        Call calls[3];
        double decay;
        bool told;
    } orders[] = {
        {"processor, controller's component state, controller (the SDK's order)",
         {processorState, controllerComponentState, controllerState},
         0.3,
         true},
        {"controller first", {controllerState, processorState, controllerComponentState}, 0.8, false},
        {"processor, controller, controller's component state",
         {processorState, controllerState, controllerComponentState},
         0.8,
         false},
        {"controller's component state, processor, controller",
         {controllerComponentState, processorState, controllerState},
         0.3,
         true},
        {"controller's component state, controller, processor",
         {controllerComponentState, controllerState, processorState},
         0.8,
         true},
        {"controller, controller's component state, processor",
         {controllerState, controllerComponentState, processorState},
         0.8,
         false},
    };
    // P: Decay 0.8 and Damp 0.6, the rest never set, bypass on; C: Decay 0.3, Mix 0.375.
    std::vector<double> p(16, -1.0);
    // Decay 0.8 differs from C's 0.3, so the expected decay shows which half's value won.
    p[3] = 0.8;
    p[4] = 0.6;
    p.push_back(1.0);
    const std::vector<char> processorBytes = doublesAsBytes(p);
    std::vector<char> controllerBytes;
    {
        auto source = secondInstance();
        source->controller()->setParamNormalized(3, 0.3);
        source->controller()->setParamNormalized(9, 0.375);
        ASSERT_TRUE(source->controllerState(controllerBytes));
    }

    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        auto instance = secondInstance();
        for (Call call : order.calls) {
            // Cleared before each call, so the restart count checked after the loop covers the
            // last call alone: in the fifth order one restart is expected from the processor state
            // arriving last, in the sixth none from the same call.
            instance->handler().clear();
            tresult result = kResultFalse;
            switch (call) {
                case processorState:
                    result = instance->setComponentState(processorBytes.data(), processorBytes.size());
                    break;
                case controllerComponentState:
                    result =
                        instance->setControllerComponentState(processorBytes.data(), processorBytes.size());
                    break;
                case controllerState:
                    result = instance->setControllerState(controllerBytes.data(), controllerBytes.size());
                    break;
            }
            // Every call must succeed and produce no edit, whatever order it comes in.
            ASSERT_EQ(result, kResultOk);
            expectNoEdits(instance->handler());
        }
        EXPECT_EQ(instance->handler().eventsOf(HandlerEvent::kRestart).size(), order.told ? 1u : 0u);
        IEditController* controller = instance->controller();
        const std::vector<double> processor = processorValues(*instance);
        // C holds its values as floats.
        EXPECT_NEAR(controller->getParamNormalized(3), order.decay, 1e-7);
        for (ParamID id = 0; id < 16; ++id) {
            SCOPED_TRACE(id);
            // A value the processor never received is the one both halves started with.
            const double held =
                processor[id] == -1.0 ? plugin->controller()->getParamNormalized(id) : processor[id];
            EXPECT_EQ(controller->getParamNormalized(id), held);
        }
        // P switches the bypass on and C leaves it unset, so both halves must end with the
        // processor's bypass.
        EXPECT_EQ(controller->getParamNormalized(kBypass), processor[16]);
    }
}

TEST_F(BundleTest, OlderControllerStateIsConverted) {
    const float slot0[16] = {1.0f,  0.25f, 0.125f, 0.75f, 0.375f, 0.625f, 0.5f,   0.875f,
                             0.25f, 0.25f, 0.5f,   1.0f,  0.0f,   1.0f,   0.125f, 0.875f};
    // Bypass 1 in the older header.
    const std::vector<char> legacy = legacyControllerState(slot0, 1);
    ASSERT_EQ(legacy.size(), 2089u);

    IEditController* controller = plugin->controller();
    // Taken before the restore, to tell which converted values differ from what both halves held.
    const std::map<ParamID, double> held = controllerValues(controller);
    plugin->handler().clear();
    ASSERT_EQ(plugin->setControllerState(legacy.data(), legacy.size()), kResultOk);
    const struct {
        ParamID id;
        double value;
    } expected[] = {
        {0, 1.0},       {2, 0.125},     {3, 0.75}, {4, 0.375}, {5, 0.625}, {6, 0.5},  {7, 0.875},
        {8, 0.25},      {9, 1.0 / 3.0}, // the older Mix curve: asin(sqrt(0.25)) / (pi/2)
        {10, 0.5},      {11, 0.5},      {12, 1.0}, {13, 0.0},  {14, 0.5},  {15, 0.5}, // newer parameters at their defaults
        {kBypass, 1.0},
    };
    // The processor takes every converted value that differs from those it and the controller held.
    const std::vector<double> processor = processorValues(*plugin);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_NEAR(controller->getParamNormalized(e.id), e.value, 1e-12);
        // Only changed values must reach the processor; an unchanged one may stay unset there. The
        // bypass sits at index 16 of the processor state.
        if (std::abs(e.value - held.at(e.id)) > 1e-12) {
            EXPECT_NEAR(processor[e.id == kBypass ? 16 : e.id], e.value, 1e-12);
        }
    }
    expectNoEdits(plugin->handler());
    expectValuesChangedOnce(plugin->handler());

    // Saved again, it is the current format.
    std::vector<char> state;
    ASSERT_TRUE(plugin->controllerState(state));
    // 2089 + 512: the converted state is saved with its extension.
    EXPECT_EQ(state.size(), 2601u);
}

TEST_F(BundleTest, DamagedControllerStatesChangeNothing) {
    IEditController* controller = plugin->controller();
    controller->setParamNormalized(9, 0.375);
    controller->setParamNormalized(3, 0.125);
    std::vector<char> good;
    ASSERT_TRUE(plugin->controllerState(good));

    std::vector<char> nanExtension = good;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Offset 2089 + 16 is the third double of the extension.
    std::memcpy(nanExtension.data() + 2089 + 16, &nan, 8);
    std::vector<char> foreignCode = good;
    // Byte 4 is the first code byte, right after the 4-byte prefix word.
    foreignCode[4] = 'X';
    const struct {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"a few bytes", std::vector<char>(good.begin(), good.begin() + 5)},
        {"no whole record", std::vector<char>(good.begin(), good.begin() + 100)},
        {"foreign code", foreignCode},
        {"NaN in the extension", nanExtension},
        {"noise", std::vector<char>(3000, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plugin->handler().clear();
        // Each damaged state is refused, makes no edit and leaves the saved state and Mix value as
        // they were.
        EXPECT_EQ(plugin->setControllerState(c.bytes.data(), c.bytes.size()), kResultFalse);
        EXPECT_TRUE(plugin->handler().eventsOf(HandlerEvent::kPerformEdit).empty());
        std::vector<char> state;
        ASSERT_TRUE(plugin->controllerState(state));
        EXPECT_EQ(state, good);
        EXPECT_EQ(controller->getParamNormalized(9), 0.375);
    }
}

TEST_F(BundleTest, ControllerStateCutShortIsReadAsFarAsItGoes) {
    IEditController* controller = plugin->controller();
    controller->setParamNormalized(3, 0.125);
    controller->setParamNormalized(11, 1.0);
    std::vector<char> saved;
    ASSERT_TRUE(plugin->controllerState(saved));
    // Cut inside slot 1: slot 0, the current program, is whole; without its extension the state
    // is of the older format.
    const std::vector<char> cut(saved.begin(), saved.begin() + 1000);

    auto other = secondInstance();
    ASSERT_EQ(other->setControllerState(cut.data(), cut.size()), kResultOk);
    EXPECT_EQ(other->controller()->getParamNormalized(3), 0.125);
    // Set to 1.0 before saving, but the cut state has no extension, so the value stays at 0.5.
    EXPECT_EQ(other->controller()->getParamNormalized(11), 0.5); // Size did not exist in the older format
}

TEST_F(BundleTest, SavedProjectComesBackWhole) {
    ASSERT_TRUE(plugin->start(44100.0, 128));
    // The user turns knobs in the editor: the controller tells the host, the host the processor.
    FUnknownPtr<IEditController> controller(plugin->controller());
    // Each change is made on both sides, as a host would forward the controller's edit to the
    // processor as automation.
    plugin->queueParameter(3, 0.875);
    controller->setParamNormalized(3, 0.875);
    plugin->queueParameter(kBypass, 1.0);
    controller->setParamNormalized(kBypass, 1.0);
    StereoBlock<float> block(128);
    block.fillTone(0.3);
    ASSERT_EQ(plugin->process(block.in, block.out, 2, 128), kResultOk);
    std::vector<char> componentBytes, controllerBytes;
    ASSERT_TRUE(plugin->componentState(componentBytes));
    ASSERT_TRUE(plugin->controllerState(controllerBytes));

    auto restored = secondInstance();
    // Both saved states go to the new instance through restoreProject.
    ASSERT_TRUE(restored->restoreProject(componentBytes, controllerBytes));
    std::vector<char> componentAgain, controllerAgain;
    ASSERT_TRUE(restored->componentState(componentAgain));
    ASSERT_TRUE(restored->controllerState(controllerAgain));
    EXPECT_EQ(componentAgain, componentBytes);
    EXPECT_EQ(controllerAgain, controllerBytes);
    EXPECT_EQ(restored->controller()->getParamNormalized(3), 0.875);
    EXPECT_EQ(restored->controller()->getParamNormalized(kBypass), 1.0);
    // Reopening a project is no edit of the user's, and both halves agree: nothing to re-read.
    EXPECT_TRUE(restored->handler().events().empty());
}

TEST_F(BundleTest, EveryParameterComesBackExactlyFromASavedProject) {
    // A fresh instance, then one whose every parameter a host set to a double off the step grids
    // and off what a float holds.
    auto edited = secondInstance();
    ASSERT_TRUE(edited->start(44100.0, 128));
    for (const ParameterInfo& info : edited->parameters()) {
        if (info.flags & ParameterInfo::kIsReadOnly)
            continue;
        // id 3 gives 0.213000001: the 1e-9 keeps values off step grids and off what a float holds;
        // the bypass gets 1.0.
        const double value = info.id == kBypass ? 1.0 : 0.03 + 0.061 * info.id + 1e-9;
        edited->queueParameter(info.id, value);
        edited->controller()->setParamNormalized(info.id, value);
    }
    StereoBlock<float> block(128);
    block.fillTone(0.3);
    ASSERT_EQ(edited->process(block.in, block.out, 2, 128), kResultOk);

    // First the fixture's fresh instance, then the edited one, each saved and restored into a new
    // instance.
    for (ostrel::vst::VST3Plugin* saved : {plugin.get(), edited.get()}) {
        SCOPED_TRACE(saved == plugin.get() ? "fresh" : "edited");
        std::vector<char> componentBytes, controllerBytes;
        ASSERT_TRUE(saved->componentState(componentBytes));
        ASSERT_TRUE(saved->controllerState(controllerBytes));

        auto restored = secondInstance();
        ASSERT_TRUE(restored->start(44100.0, 128));
        ASSERT_TRUE(restored->restoreProject(componentBytes, controllerBytes));
        // One block runs after the restore before any value is compared.
        ASSERT_EQ(restored->process(block.in, block.out, 2, 128), kResultOk);

        for (const ParameterInfo& info : saved->parameters()) {
            if (info.flags & ParameterInfo::kIsReadOnly)
                continue;
            EXPECT_EQ(restored->controller()->getParamNormalized(info.id),
                      saved->controller()->getParamNormalized(info.id))
                << info.id;
        }
        // The processor has every value it had (values it never received are unset there).
        std::vector<char> componentAgain;
        ASSERT_TRUE(restored->componentState(componentAgain));
        const std::vector<double> before = bytesAsDoubles(componentBytes);
        const std::vector<double> after = bytesAsDoubles(componentAgain);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // A value unset in the saved state may be set after the restore from the controller's
            // state, so only values set before are compared.
            if (before[i] != -1.0) {
                EXPECT_EQ(after[i], before[i]) << i;
            }
        }
    }
}
