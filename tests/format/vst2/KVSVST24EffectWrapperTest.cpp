// The adapter in-process: who hears of a change from which side (host, product controller,
// editor), which changes reach the host as edits, the host's time record, and the byte channels
// between processor and controller.
#include "format/vst2/KVSVST24EffectWrapper.h"
#include "TempHome.h"
#include "core/KVSOstrelController.h"
#include "core/KVSPresetManager.h"
#include "format/vst2/KVSVST24MasterAudioEffect.h"
#include "format/vst2/KVSVST24MasterController.h"
#include "tools/vst2host/Vst2Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

using ostrel::vst::Host;
using ostrel::vst::HostCall;

// Each test builds a fresh effect on the recording Host's callback and keeps its master
// controller, product controller and preset manager. The host's record is cleared after
// construction, so a test sees only the calls it caused.
class KVSVST24EffectWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx = new KVSVST24EffectWrapper(&Host::callback);
        master = fx->getMasterController();
        controller = static_cast<KVSOstrelController*>(fx->getProductController());
        manager = fx->getPresetManager();
        host.clearCalls();
    }
    // Every test ends with effClose, as a host closes an effect.
    void TearDown() override { fx->dispatcher(effClose, 0, 0, nullptr, 0.0f); }

    // The host calls since the last clear, as opcode and index.
    std::vector<std::pair<int, int>> hostCalls() {
        std::vector<std::pair<int, int>> out;
        for (const HostCall& c : host.calls())
            out.emplace_back(c.opcode, c.index);
        return out;
    }
    // One silent 16-frame stereo block, processed in place. Running it gives the processor side
    // its turn, and that turn is what frees the controller-to-processor mailbox.
    void processBlock() {
        float left[16] = {}, right[16] = {};
        float* channels[2] = {left, right};
        fx->processReplacing(channels, channels, 16);
    }

    ostrel::test::TempHome home;
    Host host;
    KVSVST24EffectWrapper* fx = nullptr;
    KVSVST24MasterController* master = nullptr;
    KVSOstrelController* controller = nullptr;
    KVSPresetManager* manager = nullptr;
};

// Ids 3 and 0 reach the host as begin edit, automate and end edit. Ids 1, 20 and 45 are stored but
// reach the host as nothing.
TEST_F(KVSVST24EffectWrapperTest, OwnEditsGoToTheHostBracketedForAutomatableIdsOnly) {
    struct Case {
        int id;
        double value;
        bool automatable;
    };
    const Case cases[] = {
        {3, 0.625, true}, {0, 0.0, true}, {1, 0.5, false}, {20, 0.25, false}, {45, 1.0, false}};
    for (const Case& c : cases) {
        host.clearCalls();
        master->editParameter(c.id, c.value);
        if (c.automatable) {
            EXPECT_EQ(hostCalls(), (std::vector<std::pair<int, int>>{{audioMasterBeginEdit, c.id},
                                                                     {audioMasterAutomate, c.id},
                                                                     {audioMasterEndEdit, c.id}}))
                << c.id;
            EXPECT_EQ(host.calls()[1].opt, float(c.value));
        } else {
            EXPECT_TRUE(hostCalls().empty()) << c.id;
        }
        // Id 45 is left out of the read-back through getParameter.
        if (c.id < 45) {
            EXPECT_EQ(fx->getParameter(c.id), float(c.value)) << c.id;
        }
    }
    // The product controller and the preset manager heard of them at once.
    EXPECT_EQ(controller->powerMirror(), 0.0);
    EXPECT_EQ(manager->currentProgram->values[3], 0.625f);
    EXPECT_EQ(manager->currentProgram->values[1], 0.5f);
    // The edits also leave a refresh pending. takeRefresh reports it and uses it up.
    EXPECT_TRUE(fx->parameters().takeRefresh());
}

// automateParameter sets the host value and brackets the edit for the host. The product
// controller's powerMirror keeps 1.0, so that edit is not passed back to the controller.
TEST_F(KVSVST24EffectWrapperTest, EditorEditsDoNotCallTheControllerBack) {
    master->automateParameter(0, 0.0);
    EXPECT_EQ(fx->getParameter(0), 0.0f);
    EXPECT_EQ(controller->powerMirror(), 1.0);
    EXPECT_EQ(hostCalls().size(), 3u);
    // A forced edit is automated in the same way.
    host.clearCalls();
    // forceAutomate lasts for one edit: editParameter clears it after use.
    master->forceAutomate = true;
    master->editParameter(3, 0.25);
    EXPECT_FALSE(master->forceAutomate);
    EXPECT_EQ(hostCalls().size(), 3u);
    EXPECT_EQ(fx->getParameter(3), 0.25f);
}

// While fromHost is set, edits reach the editor, the processor and the preset manager, but they
// make no host calls and leave the host's value alone.
TEST_F(KVSVST24EffectWrapperTest, LinkedChangesDuringAHostChangeNeverReachTheHost) {
    master->fromHost = true;
    master->editParameter(5, 0.75);
    // Id 100 leaves no refresh pending, but id 85 does.
    master->editParameter(100, 1.0); // beyond the linked notices
    EXPECT_FALSE(fx->parameters().takeRefresh());
    master->editParameter(85, 1.0);
    EXPECT_TRUE(fx->parameters().takeRefresh());
    master->fromHost = false;

    EXPECT_TRUE(hostCalls().empty());
    EXPECT_EQ(fx->getParameter(5), 0.5f); // the host keeps its old value
    double v = 0;
    // The change waits for the editor: takeEditorChange hands back 0.75 for id 5.
    ASSERT_TRUE(fx->parameters().takeEditorChange(5, &v));
    EXPECT_EQ(v, 0.75);
    EXPECT_EQ(manager->currentProgram->values[5], 0.75f);
    std::vector<int> toProcessor;
    // Only id 5 waits for the processor.
    fx->parameters().takeProcessorChanges([&](int id, double value) {
        toProcessor.push_back(id);
        EXPECT_EQ(value, 0.75);
    });
    EXPECT_EQ(toProcessor, std::vector<int>{5});
}

// setParameter from the host reaches the controller side only at effEditIdle. Before the idle,
// powerMirror still reads 1.0 and the preset manager still holds 0.5 for id 3.
TEST_F(KVSVST24EffectWrapperTest, HostChangesReachTheControllerSideAtTheNextTurn) {
    fx->setParameter(0, 0.0f);
    fx->setParameter(3, 0.125f);
    EXPECT_EQ(controller->powerMirror(), 1.0);
    EXPECT_EQ(manager->currentProgram->values[3], 0.5f);
    fx->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(controller->powerMirror(), 0.0);
    EXPECT_EQ(manager->currentProgram->values[3], 0.125f);
    // Nothing of it went back to the host.
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(KVSVST24EffectWrapperTest, TimeInfoIsTheHostsRecordCopied) {
    ostrel::vst::TimeRecord& record = host.timeRecord();
    record.tempo = 133.0;
    record.ppqPos = 17.5;
    record.smpteOffset = 3;
    record.samplesToNextClock = 11;
    record.flags = 0x2e02;
    KVSHostTimeInfo* info = fx->getMasterAudioEffect()->getTimeInfo();
    ASSERT_NE(info, nullptr);
    // The returned record is not the host's own answer, so its fields are copies of it.
    EXPECT_NE(static_cast<const void*>(info), host.lastTimeAnswer());
    EXPECT_EQ(info->tempo, 133.0);
    EXPECT_EQ(info->ppqPos, 17.5);
    EXPECT_EQ(info->smpteOffset, 3);
    EXPECT_EQ(info->samplesToNextClock, 11);
    EXPECT_EQ(info->flags, 0x2e02);
    // With the host giving no time info, getTimeInfo returns null. Each of the two getTimeInfo
    // calls counts as one request to the host.
    host.setTimeInfo(false);
    EXPECT_EQ(fx->getMasterAudioEffect()->getTimeInfo(), nullptr);
    EXPECT_EQ(host.timeRequests(), 2);
}

TEST_F(KVSVST24EffectWrapperTest, ByteMessagesWaitForTheOtherSidesTurn) {
    unsigned char message[42] = {};
    message[8] = 9;
    message[9] = 1;
    const int id = 2;
    const double value = 0.5;
    std::memcpy(message + 10, &id, 4);
    std::memcpy(message + 18, &value, 8);
    // A mailbox takes one message and refuses the next until processBlock gives the processor its
    // turn to take it.
    EXPECT_TRUE(master->sendToProcessor(message, sizeof message));
    EXPECT_FALSE(master->sendToProcessor(message, sizeof message)); // still waiting
    processBlock();
    EXPECT_TRUE(master->sendToProcessor(message, sizeof message));
    EXPECT_FALSE(master->sendToProcessor(message, 0));
    EXPECT_FALSE(master->sendToProcessor(message, 1025));

    KVSMasterAudioProcessor* link = fx->getMasterAudioEffect();
    // The processor-to-controller direction has its own mailbox. effEditIdle frees it, not
    // processBlock.
    EXPECT_TRUE(link->sendToController(message, 8));
    EXPECT_FALSE(link->sendToController(message, 8));
    fx->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(link->sendToController(message, 8));
}

// A null pointer and a 3-byte truncated chunk are both refused with -1 and leave no refresh
// pending. Only the whole saved chunk is taken.
TEST_F(KVSVST24EffectWrapperTest, OnlyATakenChunkAnnouncesARefresh) {
    void* data = nullptr;
    const VstInt32 size = fx->getChunk(&data, false);
    ASSERT_GT(size, 0);
    std::vector<unsigned char> saved(static_cast<unsigned char*>(data),
                                     static_cast<unsigned char*>(data) + size);
    // Uses up any refresh still pending from setup, so the checks that follow see only what
    // setChunk leaves.
    fx->parameters().takeRefresh();
    EXPECT_EQ(fx->setChunk(nullptr, size, false), -1);
    EXPECT_FALSE(fx->parameters().takeRefresh());
    EXPECT_EQ(fx->setChunk(saved.data(), 3, false), -1);
    EXPECT_FALSE(fx->parameters().takeRefresh());
    EXPECT_EQ(fx->setChunk(saved.data(), size, false), 0);
    EXPECT_TRUE(fx->parameters().takeRefresh());
}

// The saved state has 0.8 for id 3 and 0.25 for id 9. The edits after saving move both values
// away, so each case below changes something.
TEST_F(KVSVST24EffectWrapperTest, ARestoredStateIsNoEditButThePresetBarsActionsAre) {
    fx->setParameter(3, 0.8f);
    fx->setParameter(9, 0.25f);
    void* data = nullptr;
    const VstInt32 size = fx->getChunk(&data, false);
    ASSERT_GT(size, 0);
    std::vector<unsigned char> saved(static_cast<unsigned char*>(data),
                                     static_cast<unsigned char*>(data) + size);
    master->editParameter(3, 0.125);
    master->editParameter(9, 0.75);

    const struct {
        const char* what;
        std::function<void()> act;
        bool edits; // reaches the host as begin edit, automate, end edit
    } cases[] = {
        {"restored state", [&] { EXPECT_EQ(fx->setChunk(saved.data(), size, false), 0); }, false},
        {"preset from the list", [&] { manager->loadListEntry(2); }, true},
        {"undo", [&] { manager->undo(); }, true},
        {"redo", [&] { manager->redo(); }, true},
        {"A/B switch",
         [&] {
             // The A/B switch takes two steps: activating the other setup, then pushing the
             // current program to the host.
             manager->activateSetup(true);
             manager->pushProgramToHost(manager->currentProgram);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.clearCalls();
        c.act();
        // Every automate must come between its own begin edit and end edit, so all three counts
        // match.
        const std::size_t automated = host.callsOf(audioMasterAutomate).size();
        EXPECT_EQ(host.callsOf(audioMasterBeginEdit).size(), automated);
        EXPECT_EQ(host.callsOf(audioMasterEndEdit).size(), automated);
        if (c.edits) {
            EXPECT_GT(automated, 0u);
        } else {
            EXPECT_EQ(automated, 0u);
            // The host reads the restored values when asked to.
            EXPECT_EQ(host.callsOf(audioMasterUpdateDisplayOpcode).size(), 1u);
            EXPECT_EQ(fx->getParameter(3), 0.8f);
            EXPECT_EQ(fx->getParameter(9), 0.25f);
        }
    }
}

TEST_F(KVSVST24EffectWrapperTest, MasterControllerServices) {
    EXPECT_EQ(master->getPresetManager(), manager);
    EXPECT_EQ(master->getParametersController(), fx->getProductController());
    EXPECT_EQ(master->getEditor(), nullptr);
    // A setting written through the master controller reads back unchanged; writeSetting returns 0
    // for this write.
    EXPECT_EQ(master->writeSetting(75, 0.125), 0);
    double v = 0.0;
    master->readSetting(75, &v);
    EXPECT_EQ(v, 0.125);
}

} // namespace
