/*
 * Checks one VST 3 instance against rules of its parameter, bus and state interfaces and returns
 * each broken rule as a line of text; an empty list means none was found. run needs both the
 * component and the edit controller. It appends the findings of checkParameters,
 * checkParameterValues, checkBuses and checkStates in that order. The first three only query the
 * controller or component, with out-of-range indices among the probes. checkStates loads states
 * back through the plug-in wrapper and, when a bypass parameter exists, starts processing to test
 * it.
 */
#include "tools/vst3host/ConformanceCheck.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ostrel::vst {

namespace {

// vsnprintf cuts the text at 511 characters plus the terminator, so a very long finding is
// truncated.
std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// Keeps code units below 128 and turns any other into '?', so two texts that differ only in
// non-ASCII characters compare equal.
std::string narrow(const TChar* text) {
    std::string out;
    for (; *text; ++text)
        out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
    return out;
}

// For example, index 7 with id 1234 gives "Parameter 007 (id=1234)".
std::string parameterName(int32 index, ParamID id) {
    return format("Parameter %03d (id=%u)", index, static_cast<unsigned>(id));
}

// An index whose getParameterInfo fails is skipped, so every entry after it sits one position
// lower than its index in the controller.
std::vector<ParameterInfo> parameterList(IEditController* controller) {
    std::vector<ParameterInfo> list;
    for (int32 i = 0, n = controller->getParameterCount(); i < n; ++i) {
        ParameterInfo info{};
        if (controller->getParameterInfo(i, info) == kResultOk)
            list.push_back(info);
    }
    return list;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Any media type other than kAudio is named as an event bus.
const char* busKind(MediaType media, BusDirection direction) {
    if (media == kAudio)
        return direction == kInput ? "Audio input" : "Audio output";
    return direction == kInput ? "Event input" : "Event output";
}

} // namespace

std::vector<std::string> ConformanceCheck::run() {
    std::vector<std::string> findings;
    IEditController* controller = plugin.controller();
    IComponent* component = plugin.component();
    // Without both interfaces no check runs, and this is the only finding.
    if (!controller || !component)
        return {"The instance has no component or no edit controller"};
    append(findings, checkParameters(controller));
    append(findings, checkParameterValues(controller));
    append(findings, checkBuses(component));
    append(findings, checkStates());
    return findings;
}

std::vector<std::string> ConformanceCheck::checkParameters(IEditController* controller) {
    std::vector<std::string> findings;
    const int32 count = controller->getParameterCount();
    // With no parameters, the rest of this method is skipped and this is its only finding.
    if (count <= 0)
        return {"The controller exports no parameters"};

    // The root unit always exists; others must be listed by IUnitInfo.
    std::set<UnitID> units = {kRootUnitId};
    // Queries the controller for IUnitInfo; a controller without it leaves the root unit as the
    // only valid unitId.
    FUnknownPtr<IUnitInfo> unitInfo(controller);
    if (unitInfo) {
        for (int32 i = 0, n = unitInfo->getUnitCount(); i < n; ++i) {
            UnitInfo unit{};
            if (unitInfo->getUnitInfo(i, unit) == kResultOk)
                units.insert(unit.id);
            else
                findings.push_back(format("Unit %03d: no information", i));
        }
    }

    std::set<ParamID> ids;
    int bypassCount = 0;
    for (int32 i = 0; i < count; ++i) {
        ParameterInfo info{};
        if (controller->getParameterInfo(i, info) != kResultOk) {
            findings.push_back(format("Parameter %03d: is missing", i));
            continue;
        }
        const std::string name = parameterName(i, info.id);
        // Ids of 0x80000000 and above turn negative through the signed cast and are reported.
        if (static_cast<int32>(info.id) < 0)
            findings.push_back(name + ": invalid id (the top half of the range is the host's)");
        // insert fails for an id seen before, so with three equal ids the second and the third are
        // each reported.
        if (!ids.insert(info.id).second)
            findings.push_back(name + ": id already used by another parameter");
        if (narrow(info.title).empty())
            findings.push_back(name + ": has no title");
        if (info.stepCount < 0)
            findings.push_back(name + ": step count below 0");
        // Written as a negated range test so that a NaN default is reported too.
        if (!(info.defaultNormalizedValue >= 0.0 && info.defaultNormalizedValue <= 1.0))
            findings.push_back(name + format(": default %g is not normalised", info.defaultNormalizedValue));
        if (!units.count(info.unitId))
            findings.push_back(name + format(": unit %d is not defined", info.unitId));
        const int32 flags = info.flags;
        if ((flags & ParameterInfo::kCanAutomate) && (flags & ParameterInfo::kIsReadOnly))
            findings.push_back(name + ": automatable and read-only at once");
        if ((flags & ParameterInfo::kIsProgramChange) && (flags & ParameterInfo::kIsReadOnly))
            findings.push_back(name + ": program change and read-only at once");
        if (flags & ParameterInfo::kIsBypass) {
            ++bypassCount;
            // Any flag besides kIsBypass and kCanAutomate is reported, for example a read-only
            // bypass.
            if (flags & ~(ParameterInfo::kIsBypass | ParameterInfo::kCanAutomate))
                findings.push_back(name + ": the bypass may only be automatable besides");
        }
    }
    if (bypassCount > 1)
        findings.push_back(format("%d parameters are the bypass; there can only be one", bypassCount));

    // Indices outside the list are answered, not thrown.
    for (int32 index : {-1, count, count + 100}) {
        ParameterInfo info{};
        if (controller->getParameterInfo(index, info) == kResultOk)
            findings.push_back(format("Parameter %03d: answered though outside the list", index));
    }
    return findings;
}

std::vector<std::string> ConformanceCheck::checkParameterValues(IEditController* controller) {
    std::vector<std::string> findings;
    const std::vector<ParameterInfo> list = parameterList(controller);
    for (size_t i = 0; i < list.size(); ++i) {
        const ParameterInfo& info = list[i];
        const std::string name = parameterName(int32(i), info.id);
        // Compared exactly, so a start that differs from the default by rounding alone is still
        // reported.
        const ParamValue start = controller->getParamNormalized(info.id);
        if (start != info.defaultNormalizedValue)
            findings.push_back(
                name + format(": starts at %.17g, its default is %.17g", start, info.defaultNormalizedValue));

        // Five fixed points plus the default, which may repeat one of them.
        for (const ParamValue value : {0.0, 0.25, 0.5, 0.75, 1.0, info.defaultNormalizedValue}) {
            String128 text = {};
            String128 again = {};
            if (controller->getParamStringByValue(info.id, value, text) != kResultOk) {
                findings.push_back(name + format(": no text for %g", value));
                continue;
            }
            // The second call's result code is ignored; only its text is compared, after
            // narrowing.
            controller->getParamStringByValue(info.id, value, again);
            if (narrow(text) != narrow(again))
                findings.push_back(name + format(": the text of %g changes from call to call", value));

            // Reading text is optional; a text that is read must give a value with that text.
            ParamValue read = -1.0;
            // read starts at -1, so a kResultOk with no value written falls outside 0..1 and is
            // reported, as is NaN.
            if (controller->getParamValueByString(info.id, text, read) == kResultOk) {
                String128 shown = {};
                if (!(read >= 0.0 && read <= 1.0))
                    findings.push_back(name + format(": reads \"%s\" as %g", narrow(text).c_str(), read));
                else if (controller->getParamStringByValue(info.id, read, shown) != kResultOk ||
                         narrow(shown) != narrow(text))
                    findings.push_back(name + format(": reads \"%s\" as %g, shown \"%s\"",
                                                     narrow(text).c_str(), read, narrow(shown).c_str()));
            }

            // Normalised to plain and back must land within 1e-9 of the start; the negated test
            // also reports NaN.
            const ParamValue plain = controller->normalizedParamToPlain(info.id, value);
            const ParamValue back = controller->plainParamToNormalized(info.id, plain);
            if (!(std::fabs(back - value) <= 1e-9))
                findings.push_back(name + format(": %g to plain %g and back gives %g", value, plain, back));
        }
    }
    return findings;
}

// Visits audio and event buses in both directions; a negative count adds nothing to total and runs
// no index.
std::vector<std::string> ConformanceCheck::checkBuses(IComponent* component) {
    std::vector<std::string> findings;
    int32 total = 0;
    for (MediaType media : {MediaType(kAudio), MediaType(kEvent)}) {
        for (BusDirection direction : {BusDirection(kInput), BusDirection(kOutput)}) {
            const int32 count = component->getBusCount(media, direction);
            total += count > 0 ? count : 0;
            const char* kind = busKind(media, direction);
            for (int32 index = 0; index < count; ++index) {
                // Records are compared byte by byte, padding included: cleared first.
                BusInfo info;
                BusInfo again;
                std::memset(&info, 0, sizeof info);
                std::memset(&again, 0, sizeof again);
                if (component->getBusInfo(media, direction, index, info) != kResultOk) {
                    findings.push_back(format("%s bus %d: no information", kind, index));
                    continue;
                }
                if (narrow(info.name).empty())
                    findings.push_back(format("%s bus %d: has no name", kind, index));
                if (media == kAudio && info.channelCount <= 0)
                    findings.push_back(format("%s bus %d: has no channels", kind, index));
                // The second answer must match the first byte for byte; its result code is not
                // checked.
                component->getBusInfo(media, direction, index, again);
                if (std::memcmp(&info, &again, sizeof info) != 0)
                    findings.push_back(
                        format("%s bus %d: answers differently from call to call", kind, index));
            }
            // Out-of-range indices must fail and leave the zeroed record untouched.
            for (int32 index : {-1, count, count + 100}) {
                BusInfo info;
                BusInfo untouched;
                std::memset(&info, 0, sizeof info);
                std::memset(&untouched, 0, sizeof untouched);
                if (component->getBusInfo(media, direction, index, info) == kResultOk)
                    findings.push_back(format("%s bus %d: answered though there is none", kind, index));
                else if (std::memcmp(&info, &untouched, sizeof info) != 0)
                    findings.push_back(
                        format("%s bus %d: fills the record though there is none", kind, index));
            }
        }
    }
    // Reported only when all four counts together come to zero or less.
    if (total == 0)
        findings.push_back("The component exports no buses");
    return findings;
}

// The component state must load back into the component and read out unchanged, and the controller
// must accept it; the controller's own state then goes round the same way. A missing component or
// controller state ends the check with that single finding.
std::vector<std::string> ConformanceCheck::checkStates() {
    std::vector<std::string> findings;
    std::vector<char> component, controller, again;

    if (!plugin.componentState(component))
        return {"The component gives no state"};
    if (plugin.setComponentState(component.data(), component.size()) != kResultOk)
        findings.push_back("The component refuses its own state");
    else if (!plugin.componentState(again) || again != component)
        findings.push_back("The component's state changes when it is taken back");
    if (plugin.setControllerComponentState(component.data(), component.size()) != kResultOk)
        findings.push_back("The controller refuses the component's state");

    if (!plugin.controllerState(controller))
        return {"The controller gives no state"};
    const tresult taken = plugin.setControllerState(controller.data(), controller.size());
    // The controller's load counts as taken with kResultOk or kResultTrue, the component's only
    // with kResultOk.
    if (taken != kResultOk && taken != kResultTrue)
        findings.push_back("The controller refuses its own state");
    else if (!plugin.controllerState(again) || again != controller)
        findings.push_back("The controller's state changes when it is taken back");

    // A bypass switched on, saved, switched off and loaded again is on in the controller.
    ParamID bypass = kNoParamId;
    // With several bypass parameters, the last one listed is the one tested.
    for (const ParameterInfo& info : plugin.parameters())
        if (info.flags & ParameterInfo::kIsBypass)
            bypass = info.id;
    if (bypass == kNoParamId)
        return findings;
    // Starts at 44100 Hz with 64-frame blocks only when the instance is not yet processing, and
    // stops afterwards only in that case, so an instance that was already running stays running.
    const bool started = !plugin.processing();
    if (started && !plugin.start(44100.0, 64)) {
        findings.push_back("The component does not start processing");
        return findings;
    }
    IEditController* edit = plugin.controller();
    // Sends the value both ways: it is queued for the component's next parameters-only process
    // call and set directly on the controller.
    auto setBypass = [&](ParamValue value) {
        plugin.queueParameter(bypass, value);
        edit->setParamNormalized(bypass, value);
        return plugin.processParametersOnly() == kResultOk;
    };
    // The sequence is bypass on, both states saved, bypass off, then the saved project loaded;
    // afterwards the controller must report the bypass at 1.
    if (!setBypass(1.0) || !plugin.componentState(component) || !plugin.controllerState(controller) ||
        !setBypass(0.0))
        findings.push_back("The bypass cannot be switched while processing");
    else if (!plugin.restoreProject(component, controller))
        findings.push_back("A saved project with the bypass on is refused");
    else if (edit->getParamNormalized(bypass) < 1.0)
        findings.push_back("The bypass does not come back from a saved project");
    if (started)
        plugin.stop();
    return findings;
}

} // namespace ostrel::vst
