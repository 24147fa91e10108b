#pragma once
// The edit controller of the VST 3 plug-in: registers the parameters hosts see, owns the product
// controller and the preset manager, offers them the host (KVSMasterController), restores itself
// from the processor's state and from its own state, and exchanges byte messages with the
// processor. Everything here runs on the host's main thread.
#include "core/KVSMasterController.h"
#include "core/KVSOstrelController.h"
#include "format/vst3/KVSVST3StateMailbox.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <memory>
#include <vector>

namespace Korvalis {

class KVSVST3EditorWrapper;

class KVSVST3ControllerWrapper : public Steinberg::Vst::EditControllerEx1, public KVSMasterController {
public:
    KVSVST3ControllerWrapper();
    ~KVSVST3ControllerWrapper() override;

    //---IPluginBase
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API terminate() SMTG_OVERRIDE;
    //---IConnectionPoint: the product effect's bytes, and the values of a state the host gave the
    // processor
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;
    //---IEditController
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                   Steinberg::Vst::ParameterInfo& info) SMTG_OVERRIDE;
    //---IUnitInfo
    Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex,
                                              Steinberg::Vst::UnitInfo& info) SMTG_OVERRIDE;
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                     Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
    // "editor" gives a new editor view; any other name (or none) null.
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) SMTG_OVERRIDE;

    //---EditController: the open editor views
    void editorAttached(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
    void editorRemoved(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;
    // A view released without being removed first leaves the list too.
    void editorDestroyed(Steinberg::Vst::EditorView* editor) SMTG_OVERRIDE;

    //---KVSMasterController
    void editParameter(int id, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    bool sendToProcessor(const void* data, int size) override;
    KVSPresetManager* getPresetManager() override { return presetManager.get(); }
    KVSBaseParametersController* getParametersController() override { return productController.get(); }
    // The product editor of the first open view; null when none is open.
    KVSBaseEditor* getEditor() override;

    // Every open view hears the value, in the order they were attached.
    void notifyEditors(int id, double value);
    const std::vector<KVSVST3EditorWrapper*>& openEditors() const { return editorList; }
    // Whether an edit of id reaches the host as begin, perform and end edit: only for the
    // parameters the host knows and may record (automatable ones and bypass).
    bool isHostEdit(int id);
    // An edit of id: begin, perform and end edit where isHostEdit holds, else the value is only
    // taken in (setParamNormalized). The editor's edits come this way: unlike editParameter, it
    // does not hold back the edits the product side makes in turn. Not bracketed: a step of the
    // editor's gesture of id, whose begin edit the host has had (beginGesture).
    void sendEdit(int id, double value, bool bracketed = true);
    // The editor's gesture of id (a drag) begins and ends: begin and end edit where isHostEdit
    // holds.
    void beginGesture(int id);
    void endGesture(int id);

    // Processing watchdog, one step per idle tick of an open view: after kStallTicks ticks in a row
    // without a new heartbeat (id 89) the product controller and every open view receive
    // kParamProcessingStopped (1.0), and the count starts again.
    static constexpr Steinberg::int32 kStallTicks = 8;
    void watchdogTick();
    Steinberg::int32 getStallCount() const { return stallCount; }

    // The heartbeat as last received from the processor (id 89).
    double lastHeartbeatValue() const { return lastHeartbeat; }

    OBJ_METHODS(KVSVST3ControllerWrapper, EditControllerEx1)
    REFCOUNT_METHODS(EditControllerEx1)

private:
    void registerParameters();
    void destroyProductObjects();
    // While the controller's own state is restored: the current value of a program parameter when
    // it is the value given at float precision, else the value given.
    double keepPrecision(int id, double value);
    // The program parameters' and the bypass's values as the controller holds them.
    KVSVST3StatePacket heldValues();
    // After a restore: the values that differ from those held before go to the processor, and, with
    // tellHost, the host is told to read them again. A restored state is no edit of the user's.
    // The values held before are what the processor holds: a state the host gives the processor
    // comes here too (takeRestoredProcessorState). A change marks controllerRestored.
    void passOnRestoredValues(const KVSVST3StatePacket& before, bool tellHost);
    // The values of a processor state (its stream layout); false when it is not complete.
    bool takeProcessorState(Steinberg::IBStream* state);
    // A state the host gave the processor, as the processor reports it.
    void takeRestoredProcessorState(const void* data, Steinberg::uint32 size);

    std::unique_ptr<KVSOstrelController> productController;
    std::unique_ptr<KVSPresetManager> presetManager;
    std::vector<KVSVST3EditorWrapper*> editorList;
    bool editing = false;
    bool restoringState = false;
    // A restore of this controller (either state) changed its values since the processor last
    // reported a state of its own: the host has read those values.
    bool controllerRestored = false;
    double lastHeartbeat = 0.0;
    double previousHeartbeat = 0.0;
    Steinberg::int32 stallCount = 0;
};

} // namespace Korvalis
