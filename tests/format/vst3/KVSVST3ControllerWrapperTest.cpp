// The edit controller's own rules: which edits go to the host, where values go, the processor's
// state as the controller reads it, messages to the processor, settings.
#include "format/vst3/KVSVST3ControllerWrapper.h"
#include "format/vst3/KVSVST3EditorWrapper.h"

#include "TempHome.h"
#include "TestProductEditor.h"
#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "tools/vst3host/RecordingComponentHandler.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Korvalis::KVSVST3ControllerWrapper;
using ostrel::vst::HandlerEvent;
using ostrel::vst::RecordingComponentHandler;

namespace {

// One call through setParamNormalized, compared with exact double equality because the cases
// expect values to arrive exactly as sent.
struct SetCall {
    ParamID id;
    double value;
    bool operator==(const SetCall& o) const { return id == o.id && value == o.value; }
};

// Records every value that passes through the controller's funnel.
class RecordingController : public KVSVST3ControllerWrapper {
public:
    // Records first and then forwards to the real controller, so recording changes nothing about
    // what the value does.
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override {
        sets.push_back({id, value});
        return KVSVST3ControllerWrapper::setParamNormalized(id, value);
    }
    std::vector<SetCall> sets;
};

// The processor's side of the connection, as far as the controller sees it.
class PeerRecorder : public IConnectionPoint {
public:
    // connect and disconnect accept any peer without keeping it.
    tresult PLUGIN_API connect(IConnectionPoint*) override { return kResultOk; }
    tresult PLUGIN_API disconnect(IConnectionPoint*) override { return kResultOk; }
    // Keeps each message's ID and, when present, a copy of its "MyCntData" binary attribute.
    tresult PLUGIN_API notify(IMessage* message) override {
        ids.push_back(message->getMessageID());
        const void* data = nullptr;
        uint32 size = 0;
        if (message->getAttributes()->getBinary("MyCntData", data, size) == kResultOk)
            bytes.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, IConnectionPoint)
        QUERY_INTERFACE(iid, obj, IConnectionPoint::iid, IConnectionPoint)
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counts stay fixed at 1 and nothing is ever deleted, so the recorder can live on a
    // test's stack.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<std::string> ids;
    std::vector<char> bytes;
};

// A fresh controller per test, initialised with a host application and a recording component
// handler; sets is cleared after setup so each test sees only the values its own calls produce.
class ControllerWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = new RecordingController();
        ASSERT_EQ(controller->initialize(host), kResultOk);
        controller->setComponentHandler(&handler);
        controller->sets.clear();
    }
    // terminate comes before release, the order a host uses.
    void TearDown() override {
        controller->terminate();
        controller->release();
    }
    // The controller seen through its KVSMasterController side, the one the product calls.
    KVSMasterController& master() { return *controller; }

    ostrel::test::TempHome home;
    HostApplication hostApplication;
    HostApplication* host = &hostApplication;
    RecordingComponentHandler handler;
    RecordingController* controller = nullptr;
};

} // namespace

// The product's own edits (editParameter) and the editor's (the view's editParameterFromEditor)
// alike: only parameters the host knows and may record are bracketed for it.
TEST_F(ControllerWrapperTest, EditsGoToTheHostOnlyForItsParameters) {
    // A view that is never attached: only editParameterFromEditor is needed from it, and it is
    // released at the end.
    auto* view = new Korvalis::KVSVST3EditorWrapper(controller, ostrel::test::makeTestProductEditor);
    const struct {
        int id;
        bool hostEdit;
    } cases[] = {
        {0, true},
        {3, true},
        {15, true},
        {kParamBypass, true},
        {1, false},                 // program value, not automatable
        {kParamOutputMeter, false}, // read-only output
        {kParamStoreCompare, false},
        {kSettingHints, false},
        {kSettingZoom, false},
        {kParamRefreshAll, false},
        {kParamBeginGroup, false},
        {kParamEndGroup, false},
        {kParamProcessingStopped, false},
        {kParamHeartbeat, false},
        {kParamPresetMenuOpened, false},
        {kParamPresetMenuClosed, false},
        {kParamConfigMenuOpened, false},
        {kParamConfigMenuClosed, false},
        {kParamShowAbout, false},
        {kParamHideAbout, false},
        {-1, false},
        {44, false},
    };
    // Every case runs twice, once through the product and once through the editor; handler and
    // sets are cleared before each so only that one edit is compared.
    for (bool fromEditor : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            SCOPED_TRACE(fromEditor ? "editor" : "product");
            handler.clear();
            controller->sets.clear();
            if (fromEditor)
                view->editParameterFromEditor(c.id, 1.0);
            else
                master().editParameter(c.id, 1.0);
            // The value always passes the controller's funnel once.
            EXPECT_EQ(controller->sets, (std::vector<SetCall>{{ParamID(c.id), 1.0}}));
            // A host edit is begin, perform with the value, end, with 0.0 in the value slot of the
            // begin and end events.
            if (c.hostEdit) {
                const std::vector<HandlerEvent> expected = {
                    {HandlerEvent::kBeginEdit, ParamID(c.id), 0.0, 0},
                    {HandlerEvent::kPerformEdit, ParamID(c.id), 1.0, 0},
                    {HandlerEvent::kEndEdit, ParamID(c.id), 0.0, 0}};
                EXPECT_EQ(handler.events(), expected);
            } else {
                EXPECT_TRUE(handler.events().empty());
            }
        }
    }
    view->release();
}

// The listener runs while the host handles performEdit for parameter 3 and starts an edit of 5;
// that nested edit must leave no trace in sets or in the handler's perform events.
TEST_F(ControllerWrapperTest, AnEditInsideAnEditIsIgnored) {
    handler.setPerformListener([this](ParamID, ParamValue) { master().editParameter(5, 0.125); });
    master().editParameter(3, 0.5);
    EXPECT_EQ(controller->sets, (std::vector<SetCall>{{3, 0.5}}));
    EXPECT_EQ(handler.eventsOf(HandlerEvent::kPerformEdit).size(), 1u);
    // Afterwards edits work again.
    handler.setPerformListener(nullptr);
    master().editParameter(5, 0.125);
    // Once the listener is gone, the same edit of parameter 5 goes through and its value reads
    // back.
    EXPECT_EQ(controller->getParamNormalized(5), 0.125);
}

// Right after initialize the preset manager and parameters controller exist, but there is no
// editor until a view makes one.
TEST_F(ControllerWrapperTest, ValuesReachThePresetManager) {
    KVSPresetManager* manager = master().getPresetManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(master().getParametersController(), nullptr);
    EXPECT_EQ(master().getEditor(), nullptr);

    controller->setParamNormalized(1, 0.75);
    // Program values are stored as float, so 0.75 is compared as 0.75f.
    EXPECT_EQ(manager->currentProgram->values[1], 0.75f);
    controller->setParamNormalized(kParamBypass, 0.6);
    // Bypass becomes a flag: 0.6 counts as on, NaN as off.
    EXPECT_EQ(manager->bypass, 1);
    controller->setParamNormalized(kParamBypass, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(manager->bypass, 0);

    // The heartbeat is only remembered.
    const KVSProgram before = *manager->currentProgram;
    // memcmp over the whole program shows that the heartbeat value changed no byte of it.
    EXPECT_EQ(controller->setParamNormalized(kParamHeartbeat, 0.123), kResultOk);
    EXPECT_EQ(controller->lastHeartbeatValue(), 0.123);
    EXPECT_EQ(std::memcmp(&before, manager->currentProgram, sizeof before), 0);
}

// A host may send any double, NaN and infinities too: the controller takes it clamped (NaN as 0),
// so the state it saves can always be restored.
TEST_F(ControllerWrapperTest, ValuesOutsideZeroToOneAreTakenClampedAndTheStateRestores) {
    // Each value is taken clamped and reads back clamped: NaN, -inf and -0.5 to 0, inf and 1.5 to
    // 1.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double given, taken;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), 0.0}, {inf, 1.0}, {-inf, 0.0}, {1.5, 1.0}, {-0.5, 0.0}};
    for (const auto& c : cases) {
        // Power, Mix and Output are kept beside the program, Decay in it.
        for (ParamID id : {0u, 3u, 9u, 10u}) {
            controller->setParamNormalized(id, c.given);
            EXPECT_EQ(controller->getParamNormalized(id), c.taken) << c.given << " id " << id;
        }
        // The program keeps the clamped value as float too, and saving then restoring the state
        // succeeds for every case.
        EXPECT_EQ(master().getPresetManager()->currentProgram->values[3], float(c.taken)) << c.given;
        MemoryStream saved;
        ASSERT_EQ(controller->getState(&saved), kResultOk);
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        EXPECT_EQ(controller->setState(&saved), kResultOk) << c.given;
    }
}

// The processor state is 17 doubles, 136 bytes: 16 program values (all -1 here) and bypass last;
// of these only bypass reaches setParamNormalized, between a begin-group and an end-group notice
// both sent as 1.0.
TEST_F(ControllerWrapperTest, ProcessorStateIsReadBetweenGroupNotices) {
    std::vector<double> values(16, -1.0);
    values.push_back(0.0);
    IPtr<MemoryStream> stream = owned(new MemoryStream(values.data(), TSize(values.size() * 8)));
    ASSERT_EQ(controller->setComponentState(stream), kResultOk);
    const std::vector<SetCall> expected = {
        {kParamBeginGroup, 1.0}, {kParamBypass, 0.0}, {kParamEndGroup, 1.0}};
    EXPECT_EQ(controller->sets, expected);

    controller->sets.clear();
    // A null stream is accepted and changes nothing.
    EXPECT_EQ(controller->setComponentState(nullptr), kResultOk);
    EXPECT_TRUE(controller->sets.empty());

    // Cut short: the notices, nothing between them, and the failure reported.
    controller->sets.clear();
    // 40 bytes hold only five of the 17 doubles, so the read fails: both notices are still sent,
    // nothing between them, and kResultFalse is returned.
    IPtr<MemoryStream> cut = owned(new MemoryStream(values.data(), 40));
    EXPECT_EQ(controller->setComponentState(cut), kResultFalse);
    EXPECT_EQ(controller->sets, (std::vector<SetCall>{{kParamBeginGroup, 1.0}, {kParamEndGroup, 1.0}}));
}

// sendToProcessor answers false without a peer or with null data, and true once a connected peer
// has received the bytes in a "CntToProc" message.
TEST_F(ControllerWrapperTest, BytesToTheProcessor) {
    const char bytes[5] = {1, 2, 3, 4, 5};
    // Without a peer the message is made and dropped.
    EXPECT_FALSE(master().sendToProcessor(bytes, 5));
    PeerRecorder peer;
    ASSERT_EQ(controller->connect(&peer), kResultOk);
    EXPECT_TRUE(master().sendToProcessor(bytes, 5));
    EXPECT_EQ(peer.ids, (std::vector<std::string>{"CntToProc"}));
    EXPECT_EQ(peer.bytes, std::vector<char>(bytes, bytes + 5));
    EXPECT_FALSE(master().sendToProcessor(nullptr, 5));
    controller->disconnect(&peer);
}

TEST_F(ControllerWrapperTest, SettingsGoToTheSettingsStore) {
    // readSetting and writeSetting answer 0 on success, and the written value reads back
    // unchanged.
    EXPECT_EQ(master().writeSetting(kSettingZoom, 0.125), 0);
    double value = -1.0;
    EXPECT_EQ(master().readSetting(kSettingZoom, &value), 0);
    EXPECT_EQ(value, 0.125);
}

// After terminate the product objects are gone, yet setParamNormalized still answers kResultOk,
// here for id 200.
TEST_F(ControllerWrapperTest, TerminateReleasesTheProductObjects) {
    controller->terminate();
    EXPECT_EQ(master().getPresetManager(), nullptr);
    EXPECT_EQ(master().getParametersController(), nullptr);
    // Values still pass without them.
    EXPECT_EQ(controller->setParamNormalized(200, 0.5), kResultOk);
}
