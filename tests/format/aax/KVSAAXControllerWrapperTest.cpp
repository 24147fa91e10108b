// The controller side in-process: pushes to the host, the host's echoes in both echo modes, the
// editor's groups of edits, the editor link and the values waiting for the processor.
#include "AAXAdapterFixture.h"

#include "core/KVSParameterTable.h"
#include "core/KVSPresetManager.h"
#include "format/aax/KVSAAXEditorLink.h"

using namespace Korvalis;
using ostrel::test::controllerLog;
using ostrel::vst::AutomationRequest;

namespace {
using Changes = std::vector<std::pair<int, double>>;

// Keeps every parameterChanged call in order in changes, so a test can compare exactly which ids
// and values reached the editor link.
class RecordingEditor : public KVSAAXEditorLink {
public:
    void parameterChanged(int id, double value) override { changes.emplace_back(id, value); }
    KVSBaseEditor* getHostedEditor() override { return reinterpret_cast<KVSBaseEditor*>(this); }
    Changes changes;
};

// Gives each echo mode a label for SCOPED_TRACE, so a failure shows which mode it came from.
const char* modeName(EchoMode mode) {
    return mode == EchoMode::synchronous ? "synchronous echo" : "asynchronous echo";
}

// Reads the value stored in the preset manager's current program, which may differ from the host's
// value or the controller's current value; the group tests use it to see whether an edit was
// stored.
float programValue(KVS_AAX_ControllerWrapper& controller, int id) {
    return controller.getPresetManager()->currentProgram->values[id];
}
} // namespace

// editParameter pushes a value to the host as a touch, one set and a release of that id's
// identifier, clamped to 0..1; ids that are no host parameter push nothing.
TEST_F(AAXAdapterTest, EditsGoToTheHostAsTouchSetAndRelease) {
    AAXInstance& instance = makeInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    instance.clearAutomationLog();
    const struct {
        int id;
        double value;
        // The value the set request must carry after clamping: LowFreq edited to 1.5 arrives as
        // 1.0, Power edited to -2.0 arrives as 0.0.
        double sent; // -1: nothing reaches the host
    } cases[] = {{kParamDecay, 0.7, 0.7},
                 {kParamLowFreq, 1.5, 1.0},
                 {kParamPower, -2.0, 0.0},
                 {kParamUnnamed, 0.5, -1},
                 {16, 0.5, -1},
                 {20, 0.5, -1},
                 {kParamBeginGroup, 1.0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        controller.editParameter(c.id, c.value);
        const auto& log = instance.automationLog();
        if (c.sent < 0) {
            EXPECT_TRUE(log.empty());
        } else {
            // Exactly three requests, all for the edited id's identifier; a second push or a
            // missing release fails here.
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(log[0].kind, AutomationRequest::touch);
            EXPECT_EQ(log[1].kind, AutomationRequest::set);
            EXPECT_EQ(log[2].kind, AutomationRequest::release);
            for (const auto& request : log)
                EXPECT_EQ(request.parameter, identifier(c.id));
            EXPECT_DOUBLE_EQ(log[1].value, c.sent);
        }
        // This case's echoes are delivered before the log is cleared, so the next case starts with
        // nothing pending.
        instance.deliverAutomation();
        instance.clearAutomationLog();
    }
}

TEST_F(AAXAdapterTest, AnEchoIsNotSentBackToTheHostInEitherMode) {
    for (EchoMode mode : {EchoMode::synchronous, EchoMode::asynchronous}) {
        SCOPED_TRACE(modeName(mode));
        AAXInstance& instance = makeInstance(kStereoToStereo, mode, true);
        KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
        instance.clearAutomationLog();
        controllerLog.changes.clear();

        controller.editParameter(kParamDecay, 0.7);
        // In synchronous mode the echo is handled inside editParameter, so nothing is left to
        // deliver; in asynchronous mode three deliveries wait for this call.
        EXPECT_EQ(instance.deliverAutomation(), mode == EchoMode::synchronous ? 0 : 3);
        // A second call finding nothing shows that handling the echo queued no new request.
        EXPECT_EQ(instance.deliverAutomation(), 0) << "the echo asked for nothing more";
        EXPECT_EQ(instance.pendingAutomation(), 0u);
        EXPECT_EQ(instance.automationLog().size(), 3u);
        // No echo was handled inside the handling of another.
        EXPECT_LE(instance.deepestEcho(), 1);
        EXPECT_FALSE(instance.touched(identifier(kParamDecay)));

        // The edited value agrees in the host, the current program and the controller.
        EXPECT_FLOAT_EQ(instance.parameterValue(identifier(kParamDecay)), 0.7f);
        EXPECT_FLOAT_EQ(programValue(controller, kParamDecay), 0.7f);
        EXPECT_DOUBLE_EQ(controller.currentValue(kParamDecay), 0.7);
        // The product controller hears the edit, and again the host's answer to it.
        EXPECT_EQ(controllerLog.changes, Changes(2, {kParamDecay, 0.7}));
    }
}

// The editor opens a group, edits ids 2, 3 and 5 and closes it; the product controller's list is
// compared whole and in order, bracket entries included.
TEST_F(AAXAdapterTest, TheEditorsGroupComesBackAroundTheEchoes) {
    const struct {
        EchoMode mode;
        Changes heard; // what the product controller hears, in order
    } cases[] = {
        // The echoes come inside the editor's own brackets.
        {EchoMode::synchronous, {{86, 1.0}, {2, 0.1}, {3, 0.2}, {5, 0.3}, {87, 1.0}}},
        // The brackets close before the echoes; the echoes get brackets of their own.
        {EchoMode::asynchronous, {{86, 1.0}, {87, 1.0}, {86, 1.0}, {2, 0.1}, {3, 0.2}, {5, 0.3}, {87, 1.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        AAXInstance& instance = makeInstance(kStereoToStereo, c.mode, true);
        KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
        // Program values before the group, to show later that the grouped edits did not change
        // them.
        const float before[3] = {programValue(controller, 2), programValue(controller, 3),
                                 programValue(controller, 5)};
        controllerLog.changes.clear();

        controller.editFromEditor(kParamBeginGroup, 1.0);
        controller.editFromEditor(2, 0.1);
        controller.editFromEditor(3, 0.2);
        controller.editFromEditor(5, 0.3);
        EXPECT_TRUE(controller.isGroupActive());
        controller.editFromEditor(kParamEndGroup, 1.0);
        // In asynchronous mode the echoes of the grouped edits only arrive here, after the group
        // has closed.
        instance.deliverAutomation();
        EXPECT_EQ(controllerLog.changes, c.heard);
        EXPECT_FALSE(controller.isGroupActive());
        // Pushes inside the group are not stored into the program.
        EXPECT_EQ(programValue(controller, 2), before[0]);
        EXPECT_EQ(programValue(controller, 3), before[1]);
        EXPECT_EQ(programValue(controller, 5), before[2]);
        // The host still took the grouped edit even though the program did not store it.
        EXPECT_FLOAT_EQ(instance.parameterValue(identifier(3)), 0.2f);

        // An edit after the group is stored again, and comes back without brackets.
        controllerLog.changes.clear();
        controller.editFromEditor(kParamDamp, 0.9);
        instance.deliverAutomation();
        EXPECT_EQ(controllerLog.changes, (Changes{{kParamDamp, 0.9}}));
        EXPECT_FLOAT_EQ(programValue(controller, kParamDamp), 0.9f);
    }
}

// A group holding a single edit: after delivery the expected list has the bracket pair first and
// then the lone echo with no brackets of its own.
TEST_F(AAXAdapterTest, ABatchOfOneEditNeedsNoHostGroup) {
    AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::asynchronous, true);
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    controllerLog.changes.clear();
    controller.editFromEditor(kParamBeginGroup, 1.0);
    controller.editFromEditor(kParamWidth, 0.4);
    controller.editFromEditor(kParamEndGroup, 1.0);
    EXPECT_FALSE(controller.isGroupActive());
    instance.deliverAutomation();
    EXPECT_EQ(controllerLog.changes, (Changes{{86, 1.0}, {87, 1.0}, {kParamWidth, 0.4}}));

    // After the group, storing into the program works again: HighGain is stored once its echo is
    // delivered.
    controller.editFromEditor(kParamHighGain, 0.8);
    instance.deliverAutomation();
    EXPECT_FLOAT_EQ(programValue(controller, kParamHighGain), 0.8f) << "later edits are stored";
}

// Ids that are no host parameter (20, 30, kParamRefreshAll) reach the attached editor whether they
// come from editParameter or editFromEditor; Zoom, Decay and Mix never reach it.
TEST_F(AAXAdapterTest, TheEditorHearsWhatIsNotAHostParameter) {
    AAXInstance& instance = makeInstance(kStereoToStereo, EchoMode::asynchronous, true);
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    RecordingEditor editor;
    EXPECT_EQ(controller.getEditor(), nullptr);
    controller.setEditor(&editor);
    EXPECT_EQ(controller.getEditor(), reinterpret_cast<KVSBaseEditor*>(&editor));
    controllerLog.changes.clear();

    controller.editParameter(20, 0.3);
    controller.editParameter(kSettingZoom, 2.0);
    controller.editParameter(kParamDecay, 0.5);
    controller.editFromEditor(30, 0.6);
    controller.editFromEditor(kParamRefreshAll, 1.0);
    // Mix comes from the editor, so in asynchronous mode the product controller only hears it when
    // its echo is delivered, which this test never does; that is why Mix is missing from the
    // expected list.
    controller.editFromEditor(kParamMix, 0.2);
    EXPECT_EQ(editor.changes, (Changes{{20, 0.3}, {30, 0.6}, {kParamRefreshAll, 1.0}}));
    // Editor tags of the program go to the host only; their echo brings them to the product.
    EXPECT_EQ(
        controllerLog.changes,
        (Changes{{20, 0.3}, {kSettingZoom, 2.0}, {kParamDecay, 0.5}, {30, 0.6}, {kParamRefreshAll, 1.0}}));
    EXPECT_DOUBLE_EQ(controller.currentValue(20), 0.3);
    EXPECT_DOUBLE_EQ(controller.currentValue(30), 0.6);
    // Zoom was edited, yet it has no current value.
    EXPECT_EQ(controller.currentValue(kSettingZoom), KVS_AAX_ControllerWrapper::kNoValue);

    // Every entry starts as kNoValue, so any entry the call leaves unset reads as nothing waiting;
    // only 20 and 30 are expected to wait.
    double pending[kNumParameters];
    std::fill(std::begin(pending), std::end(pending), KVS_AAX_ControllerWrapper::kNoValue);
    controller.takePendingValues(pending);
    for (int id = 0; id < kNumParameters; ++id)
        EXPECT_EQ(pending[id], id == 20 ? 0.3 : id == 30 ? 0.6 : KVS_AAX_ControllerWrapper::kNoValue) << id;
    // The controller belongs to the fixture and outlives this local editor, so it is detached
    // before the editor is destroyed.
    controller.setEditor(nullptr);
}

// A fresh controller reports each id's start value; only ids from kNumProgramParameters up wait
// for the processor, and nothing is pushed to the host.
TEST_F(AAXAdapterTest, TheControllerStartsAtTheValuesItsProductControllerAnnounced) {
    AAXInstance& instance = makeInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    for (int id = 0; id < kNumParameters; ++id)
        EXPECT_DOUBLE_EQ(controller.currentValue(id), getParameterStartValue(id)) << id;
    double pending[kNumParameters];
    std::fill(std::begin(pending), std::end(pending), KVS_AAX_ControllerWrapper::kNoValue);
    controller.takePendingValues(pending);
    for (int id = 0; id < kNumParameters; ++id)
        EXPECT_EQ(pending[id], id >= kNumProgramParameters ? getParameterStartValue(id)
                                                           : KVS_AAX_ControllerWrapper::kNoValue)
            << id;
    EXPECT_TRUE(instance.automationLog().empty()) << "the start values do not reach the host";
}

TEST_F(AAXAdapterTest, MessagesForTheProcessorUpTo1024Bytes) {
    AAXInstance& instance = makeInstance();
    KVS_AAX_ControllerWrapper& controller = controllerOf(instance);
    // One byte more than the limit, so the same buffer serves the refused case and the largest
    // accepted one.
    const std::vector<unsigned char> bytes(1025, 7);
    const struct {
        const void* data;
        int size;
        bool accepted;
    } cases[] = {{bytes.data(), 1025, false}, {bytes.data(), 1024, true}, {bytes.data(), 0, true},
                 {bytes.data(), -1, false},   {nullptr, 10, false},       {nullptr, 0, true}};
    // Sizes from 0 to 1024 are accepted; 1025 and negative sizes are refused; a null pointer is
    // accepted only with size 0.
    for (const auto& c : cases)
        EXPECT_EQ(controller.sendToProcessor(c.data, c.size), c.accepted) << c.size;
}
