#pragma once
// The VST 2.4 effect: one program, 16 host parameters (ids 0..15) and all 45 product ids held
// inside, the product's processor and controller in one object, the controller's state as the
// host chunk, 32-bit and 64-bit audio entries.
//
// Threads: the host's audio thread runs the audio entries; the user-interface thread runs the
// dispatcher opcodes, the product controller and the preset manager; the host's setParameter may
// come on any thread. Host values reach the processor through KVSVST24ParameterExchange at the next
// block and the controller side at the next UI turn (editor idle, chunk save or load).
#include "format/vst2/KVSVST24ByteMailbox.h"
#include "format/vst2/KVSVST24ParameterExchange.h"
#include "format/vst2/sdk/AudioEffectX.h"

#include <memory>

class KVSBaseAudioProcessor;
class KVSBaseEditor;
class KVSBaseParametersController;
class KVSMasterGraphicalEngine;
class KVSOstrelController;
class KVSPresetManager;
class KVSVST24EditorWrapper;
class KVSVST24MasterAudioEffect;
class KVSVST24MasterController;

class KVSVST24EffectWrapper : public AudioEffectX {
public:
    // What makes the product editor of the editor's views.
    using EditorFactory = KVSBaseEditor* (*)(KVSMasterGraphicalEngine* engine);
    static KVSBaseEditor* makeProductEditor(KVSMasterGraphicalEngine* engine);

    // makeEditor: the product's editor unless a test passes its own.
    explicit KVSVST24EffectWrapper(audioMasterCallback audioMaster,
                                   EditorFactory makeEditor = &makeProductEditor);
    ~KVSVST24EffectWrapper() override;

    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;

    void open() override {}
    void close() override {}
    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;

    void processReplacing(float** inputs, float** outputs, VstInt32 frames) override;
    void processDoubleReplacing(double** inputs, double** outputs, VstInt32 frames) override;

    // From the host, on any thread: stored and marked for the processor, the editor and the
    // controller side; nothing else is called here.
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    // The plug-in's own change (user-interface thread): applied as setParameterFromPlugin, then
    // sent to the host as automation.
    void setParameterAutomated(VstInt32 index, float value) override;
    // The plug-in's own change (user-interface thread): stored, then the product controller, the
    // preset manager and the editor view hear of it at once.
    void setParameterFromPlugin(VstInt32 index, float value);

    void setProgram(VstInt32 program) override {}
    VstInt32 getProgram() override { return 0; }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;

    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    bool canParameterBeAutomated(VstInt32 index) override;
    bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override;

    VstInt32 getChunk(void** data, bool isPreset) override;
    // -1 for no data, a negative size or a chunk the product controller refuses (nothing changes
    // then); 0 when the state was taken. Its values are no edits of the user's: the host is only
    // asked to read them again (audioMasterUpdateDisplay).
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

    bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                               VstSpeakerArrangement* pluginOutput) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return 0x10001; }
    VstPlugCategory getPlugCategory() override { return kPlugCategRoomFx; }
    VstInt32 canDo(char* text) override { return 0; }
    VstInt32 getGetTailSize() override { return 0; }

    // User-interface thread: hands what the host changed since the last turn to the product
    // controller and the preset manager, and the processor's waiting message to the controller.
    void deliverHostChanges();
    // The editor view's parameterChanged, while the editor has a view.
    void viewParameterChanged(int id, double value);

    // For the editor side and the master objects.
    KVSVST24ParameterExchange& parameters() { return exchange; }
    KVSBaseAudioProcessor* getProductEffect() { return productEffect.get(); }
    KVSBaseParametersController* getProductController();
    KVSVST24MasterController* getMasterController() { return masterController.get(); }
    KVSVST24MasterAudioEffect* getMasterAudioEffect() { return masterAudioEffect.get(); }
    KVSPresetManager* getPresetManager() { return presetManager; }
    KVSVST24EditorWrapper* getEditorWrapper() { return editorWrapper; }
    // False while the constructor runs: the host does not hold the effect yet.
    bool hostHoldsEffect() const { return constructed; }
    // The product controller's messages to the processor, taken at the start of the next block.
    bool postToProcessor(const void* data, int size) { return toProcessor.post(data, size); }
    // The processor's messages to the product controller, taken at the next UI turn.
    bool postToController(const void* data, int size) { return toController.post(data, size); }

private:
    template <class Sample>
    void process(Sample** inputs, Sample** outputs, VstInt32 frames);
    void applyProcessorChanges();
    // After a block: the processor's output values (the meter) for the editor's idle.
    void publishOutputs();
    // The controller side hears of a value: the product controller, unless the value is an echo
    // of its own or of an editor edit, and the preset manager.
    void tellControllerSide(int id, float value);
    void release();

    char programName[kVSTProgNameLen] = {};
    std::unique_ptr<KVSBaseAudioProcessor> productEffect;
    std::unique_ptr<KVSVST24MasterAudioEffect> masterAudioEffect;
    std::unique_ptr<KVSOstrelController> productController;
    std::unique_ptr<KVSVST24MasterController> masterController;
    KVSPresetManager* presetManager = nullptr; // the master controller's
    // Owned by the base (setEditor).
    KVSVST24EditorWrapper* editorWrapper = nullptr;
    KVSVST24ParameterExchange exchange;
    KVSVST24ByteMailbox toProcessor;
    KVSVST24ByteMailbox toController;
    bool constructed = false;
};
