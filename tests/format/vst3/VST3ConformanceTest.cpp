// The conformance check of the test host (what the official validator checks in general): the
// built bundle passes it, and a controller with the faults it looks for is caught.
#include "BundleFixture.h"

#include "tools/vst3host/ConformanceCheck.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <algorithm>

using ostrel::vst::ConformanceCheck;

namespace {

// Reads every text as 0.9, whatever it shows.
class MisreadingParameter : public Parameter {
public:
    // Registers like an ordinary parameter but parses every string to 0.9.
    explicit MisreadingParameter(const ParameterInfo& info) : Parameter(info) {}
    bool fromString(const TChar*, ParamValue& value) const SMTG_OVERRIDE {
        value = 0.9;
        return true;
    }
};

// Each parameter after the first carries one condition the check reports; the first differs only
// in where its value starts.
class FaultyController : public EditController {
public:
    FaultyController() {
        add(0, u"Fine", 0, 0.5, ParameterInfo::kCanAutomate);
        add(1, u"", 0, 0.5, ParameterInfo::kCanAutomate);
        add(0, u"Twin", 0, 0.5, ParameterInfo::kCanAutomate);
        add(3, u"Steps", -1, 0.5, ParameterInfo::kCanAutomate);
        add(4, u"Loud", 0, 1.5, ParameterInfo::kCanAutomate);
        add(5, u"Both", 0, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsReadOnly);
        // Unit 7 is never defined on this controller.
        add(6, u"Elsewhere", 0, 0.0, ParameterInfo::kCanAutomate, 7);
        ParameterInfo liar = make(8, u"Liar", 0, 0.5, ParameterInfo::kCanAutomate, kRootUnitId);
        // This is the eighth parameter registered, index 7.
        parameters.addParameter(new MisreadingParameter(liar));
        // Moved after registration: the instance no longer starts at its default.
        parameters.getParameter(0)->setNormalized(0.75);
    }
    // The SDK's container throws outside the list.
    tresult PLUGIN_API getParameterInfo(int32 index, ParameterInfo& info) SMTG_OVERRIDE {
        if (index < 0 || index >= parameters.getParameterCount())
            return kInvalidArgument;
        return EditController::getParameterInfo(index, info);
    }

private:
    static ParameterInfo make(ParamID id, const char16_t* title, int32 steps, double defaultValue,
                              int32 flags, UnitID unit) {
        // Zero-filled so the title stays terminated: the copy stops at the source's terminator or
        // after 127 units.
        ParameterInfo info{};
        info.id = id;
        for (int i = 0; title[i] && i < 127; ++i)
            info.title[i] = TChar(title[i]);
        info.stepCount = steps;
        info.defaultNormalizedValue = defaultValue;
        info.flags = flags;
        info.unitId = unit;
        return info;
    }
    void add(ParamID id, const char16_t* title, int32 steps, double defaultValue, int32 flags,
             UnitID unit = kRootUnitId) {
        parameters.addParameter(new Parameter(make(id, title, steps, defaultValue, flags, unit)));
    }
};

// True when any finding contains `text` as a substring, so expected texts may be parts of longer
// messages.
bool mentions(const std::vector<std::string>& findings, const std::string& text) {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

} // namespace

TEST_F(BundleTest, PassesTheConformanceCheck) {
    // The built bundle must yield no findings at all.
    EXPECT_EQ(ConformanceCheck(*plugin).run(), std::vector<std::string>{});
}

TEST(ConformanceCheck, FindsTheFaultsItLooksFor) {
    IPtr<FaultyController> controller = owned(new FaultyController());
    // Static parameter checks and value checks are gathered into one list.
    std::vector<std::string> findings = ConformanceCheck::checkParameters(controller);
    const std::vector<std::string> values = ConformanceCheck::checkParameterValues(controller);
    findings.insert(findings.end(), values.begin(), values.end());

    // Findings name a parameter by its registration index in three digits, then its id: the liar
    // is index 007 with id 8, and the duplicate id 0 sits at index 002.
    const char* const expected[] = {
        "Parameter 001 (id=1): has no title",
        "Parameter 002 (id=0): id already used by another parameter",
        "Parameter 003 (id=3): step count below 0",
        "Parameter 004 (id=4): default 1.5 is not normalised",
        "Parameter 005 (id=5): automatable and read-only at once",
        "Parameter 006 (id=6): unit 7 is not defined",
        "Parameter 007 (id=8): reads \"0.2500\" as 0.9, shown \"0.9000\"",
        "Parameter 000 (id=0): starts at 0.75, its default is 0.5",
    };
    for (const char* text : expected)
        EXPECT_TRUE(mentions(findings, text)) << text;
    // The first parameter's only fault is its start.
    for (const std::string& f : findings) {
        // rfind from position 0 tests for the prefix, so only findings about the first parameter
        // are checked here.
        if (f.rfind("Parameter 000", 0) == 0) {
            EXPECT_NE(f.find("starts at"), std::string::npos) << f;
        }
    }
}
