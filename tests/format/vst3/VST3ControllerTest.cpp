// The edit controller through the bundle: the parameters hosts see, their display texts, how
// values and edits travel, messages from the processor, and the editor answer.
#include "BundleFixture.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cstring>

using ostrel::vst::HandlerEvent;

namespace {
std::string display(IEditController* controller, ParamID id, double value) {
    String128 text = {};
    if (controller->getParamStringByValue(id, value, text) != kResultTrue)
        return "<none>";
    return narrow(text);
}
} // namespace

TEST_F(BundleTest, ParametersAsHostsSeeThem) {
    const int32 automate = ParameterInfo::kCanAutomate;
    const struct {
        ParamID id;
        const char* title;
        const char* shortTitle;
        int32 steps;
        double defaultValue;
        int32 flags;
    } expected[] = {
        {0, "Power", "Power", 1, 1.0, automate},
        // Unnamed, stored, never automated: hidden from the host's lists, with a neutral title.
        {1, "Reserved", "Reserved", 9, 0.2, ParameterInfo::kIsHidden},
        {2, "PreDelay", "PreDly", 0, 0.0, automate},
        {3, "Decay", "Decay", 0, 0.5, automate},
        {4, "Damp", "Damp", 0, 0.15, automate},
        {5, "LowFreq", "LowFreq", 0, 0.5, automate},
        {6, "LowGain", "LowGain", 0, 0.5, automate},
        {7, "HighFreq", "HiFreq", 0, 0.5, automate},
        {8, "HighGain", "HiGain", 0, 0.5, automate},
        {9, "Mix", "Mix", 0, 1.0, automate},
        {10, "Output", "Output", 0, 0.5, automate},
        {11, "Size", "Size", 2, 0.5, automate},
        {12, "Width", "Width", 0, 1.0, automate},
        {13, "Variation", "Var", 2, 0.0, automate},
        {14, "MidFreq", "MidFreq", 0, 0.5, automate},
        {15, "MidGain", "MidGain", 0, 0.5, automate},
        {37, "-", "-", 0, 0.0, ParameterInfo::kIsReadOnly},
        {45, "Bypass", "Bypass", 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass},
        {89, "Processing", "Processing", 0, 0.0, ParameterInfo::kIsReadOnly},
    };
    const std::vector<ParameterInfo> parameters = plugin->parameters();
    ASSERT_EQ(parameters.size(), std::size(expected));
    EXPECT_EQ(plugin->controller()->getParameterCount(), int32(std::size(expected)));
    for (size_t i = 0; i < parameters.size(); ++i) {
        const ParameterInfo& info = parameters[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(narrow(info.title), expected[i].title);
        EXPECT_EQ(narrow(info.shortTitle), expected[i].shortTitle);
        EXPECT_EQ(narrow(info.units), "");
        EXPECT_EQ(info.stepCount, expected[i].steps);
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].defaultValue);
        EXPECT_EQ(info.flags, expected[i].flags);
        EXPECT_EQ(info.unitId, 0);
    }
    ParameterInfo none{};
    EXPECT_NE(plugin->controller()->getParameterInfo(int32(parameters.size()), none), kResultTrue);
    EXPECT_NE(plugin->controller()->getParameterInfo(-1, none), kResultTrue);
    // No units beside the root id 0 the parameters name; asking for one is answered, not thrown.
    FUnknownPtr<IUnitInfo> units(plugin->controller());
    ASSERT_TRUE(units);
    UnitInfo unit{};
    EXPECT_NE(units->getUnitInfo(units->getUnitCount(), unit), kResultTrue);
}

TEST_F(BundleTest, DisplayTextsAreTheProducts) {
    IEditController* controller = plugin->controller();
    const struct {
        ParamID id;
        double value;
        const char* text;
    } cases[] = {
        {0, 0.5, "On"},       {0, 0.4999, "Off"},  {2, 0.25, "63ms"},    {3, 0.0995, "10.0%"},
        {5, 0.75, "2.24kHz"}, {9, 1.0, "Wet"},     {9, 0.0, "Dry"},      {10, 0.1, "-27.9dB"},
        {11, 0.25, "medium"}, {13, 0.75, "alt 2"}, {15, 0.0, "-18.0dB"}, {1, 0.7, " "},
        {37, 0.3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(display(controller, c.id, c.value), c.text);
    }
    // Typed text is not taken.
    String128 typed = {'5', '0', 0};
    ParamValue value = -1.0;
    EXPECT_NE(controller->getParamValueByString(3, typed, value), kResultTrue);
    EXPECT_EQ(display(controller, 1234, 0.5), "<none>");
}

TEST_F(BundleTest, ValuesTheHostSetsReachTheRightPlaces) {
    IEditController* controller = plugin->controller();
    const struct {
        ParamID id;
        double value;
        double afterwards; // the host-visible value of id afterwards
        tresult result;
    } cases[] = {
        {3, 0.25, 0.25, kResultOk}, {3, 1.5, 1.0, kResultOk}, // the parameter object keeps 0..1
        {1, 0.7, 0.7, kResultOk},  // the hidden parameter keeps the value like any other
        {37, 0.6, 0.0, kResultOk}, // output values are not stored in the object
        {89, 0.5, 0.0, kResultOk}, // the heartbeat is only remembered
        {45, 1.0, 1.0, kResultOk},  {200, 0.5, 0.0, kResultOk}, // no flags, no object: nothing to set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(controller->setParamNormalized(c.id, c.value), c.result);
        EXPECT_EQ(controller->getParamNormalized(c.id), c.afterwards);
    }
    // Setting values is no edit for the host.
    EXPECT_TRUE(plugin->handler().events().empty());
}

TEST_F(BundleTest, ProgramValuesSetByTheHostAreSavedWithTheController) {
    IEditController* controller = plugin->controller();
    controller->setParamNormalized(1, 0.5); // stored in the program though not shown to the host
    controller->setParamNormalized(6, 0.75);
    std::vector<char> state;
    ASSERT_TRUE(plugin->controllerState(state));
    auto other = secondInstance();
    ASSERT_EQ(other->setControllerState(state.data(), state.size()), kResultOk);
    EXPECT_EQ(other->controller()->getParamNormalized(6), 0.75);
    std::vector<char> again;
    ASSERT_TRUE(other->controllerState(again));
    EXPECT_EQ(again, state);
}

TEST_F(BundleTest, HeartbeatAndMeterTravelFromProcessorToController) {
    ASSERT_TRUE(plugin->start(44100.0, 128));
    StereoBlock<float> block(128);
    for (int b = 0; b < 3; ++b) {
        block.fillTone(0.5, b * 128);
        ASSERT_EQ(plugin->process(block.in, block.out, 2, 128), kResultOk);
        plugin->deliverOutputChanges();
    }
    // Output values are no edits the host records from the controller.
    EXPECT_TRUE(plugin->handler().eventsOf(HandlerEvent::kPerformEdit).empty());
}

TEST_F(BundleTest, ProcessorMessagesAndOthers) {
    FUnknownPtr<IConnectionPoint> point(plugin->controller());
    ASSERT_TRUE(point);
    IPtr<IMessage> message = owned(allocateMessage(&plugin->hostContext()));
    message->setMessageID("ProcToCntr");
    const unsigned char bytes[3] = {1, 2, 3};
    message->getAttributes()->setBinary("MyProcData", bytes, 3);
    EXPECT_EQ(point->notify(message), kResultOk);

    IPtr<IMessage> other = owned(allocateMessage(&plugin->hostContext()));
    other->setMessageID("SomethingElse");
    EXPECT_EQ(point->notify(other), kResultFalse);
    EXPECT_EQ(point->notify(nullptr), kInvalidArgument);
}

TEST_F(BundleTest, SecondInitializeIsRefused) {
    EXPECT_EQ(plugin->component()->initialize(&plugin->hostContext()), kResultFalse);
    EXPECT_EQ(plugin->controller()->initialize(&plugin->hostContext()), kResultFalse);
    // Buses were not added twice, parameters not registered twice.
    EXPECT_EQ(plugin->component()->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(plugin->controller()->getParameterCount(), 19);
}
