#pragma once
// The controller side of one AAX instance (its KVSMasterController), held by the parameters
// object: owns the product controller and the preset manager, pushes changes of ids 0..15 to the
// host as touch, set and release, keeps the values of ids 16..44 and the messages that must reach
// the processor until the direct-data timer takes them, and rebuilds an editor's group of edits
// (86 ... 87) around the host's echoes of them.
//
// Threads: the host's user-interface threads, except takePendingValues and
// takeMessageForProcessor, which the direct-data timer calls on its own thread.
#include "core/KVSMasterController.h"
#include "core/KVSParameterIds.h"
#include "format/aax/KVSAAXMessageExchange.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

class AAX_IEffectParameters;

namespace Korvalis {

class KVSAAXEditorLink;

class KVS_AAX_ControllerWrapper : public KVSMasterController {
public:
    using ProductControllerFactory = KVSBaseParametersController* (*)(KVSMasterController* owner);
    // A pending value that is not there.
    static constexpr double kNoValue = -1.0;

    // With the product controller (createProductController) and the preset manager.
    KVS_AAX_ControllerWrapper();
    // With the product controller the factory makes (tests hand in their own).
    explicit KVS_AAX_ControllerWrapper(ProductControllerFactory makeController);
    // Deletes the product controller, then the preset manager (which saves its settings).
    ~KVS_AAX_ControllerWrapper() override;
    KVS_AAX_ControllerWrapper(const KVS_AAX_ControllerWrapper&) = delete;
    KVS_AAX_ControllerWrapper& operator=(const KVS_AAX_ControllerWrapper&) = delete;

    // The product controller, preset bar or editor asks for a change: the product controller
    // hears of it, the host gets it (ids 0..16), an open editor and the processor get ids 16..44.
    void editParameter(int id, double value) override;
    int writeSetting(int index, double value) override;
    int readSetting(int index, double* value) override;
    // A message for the processor, delivered by the timer; it replaces one still waiting. False
    // above 1024 bytes, for a negative size, or null data with bytes; 0 bytes carry nothing.
    bool sendToProcessor(const void* data, int size) override;
    KVSPresetManager* getPresetManager() override { return presetManager.get(); }
    KVSBaseParametersController* getParametersController() override { return productController.get(); }
    // The open editor view's product editor; null without one.
    KVSBaseEditor* getEditor() override;

    // The host parameter of ids 0..16 touched, set (clamped to 0..1) and released through the
    // parameters object; then, unless a group is active, program ids go into the current program.
    // An echo of the host's own value is not sent back to it. Ids above 16 are ignored. While a
    // state is restored the host parameter is only set, untouched, and only where it holds another
    // value: a restored state is no edit of the user's.
    // Without touch: only set (a step of the editor's gesture, which touched it at its begin).
    void pushToHost(int id, double value, bool touch = true);
    // The host's answer for index 0..15 that arrived while the parameter was touched: to
    // editParameter, inside the group brackets the editor's batch asks for.
    void receiveHostEcho(int index, double value);
    // A value of index 0..15 the host set without a touch (automation playback, a control surface,
    // a restore): the product controller, the current program and the current values take it, so
    // that a saved state holds what the host last set.
    void receiveHostValue(int index, double value);
    // Set while a saved state is restored (pushToHost).
    void setRestoring(bool on) { restoring = on; }
    // An edit from the editor view (its editParameterFromEditor): the group bookkeeping, then ids
    // 0..15 to the host only (their echo brings them back), all other tags to the product
    // controller, tags from 16 to the view, tags 16..44 to the processor. Inside the editor's
    // gesture of the tag the host parameter is touched already: it is only set.
    void editFromEditor(int tag, double value, bool insideGesture = false);
    // For ids 0..15, the host parameters: true, with the value the host holds.
    bool heldByHost(int id, double& value) const;
    // The editor's gesture of tag (a drag) begins and ends: the host parameter of ids 0..15 is
    // touched at the begin and released at the end.
    void beginEditorGesture(int tag);
    void endEditorGesture(int tag);

    // The parameters object whose host parameters the pushes go to; null unlinks.
    void linkEffectParameters(AAX_IEffectParameters* parameters) { effectParameters = parameters; }
    // The open editor view; null when it closes.
    void setEditor(KVSAAXEditorLink* view) { editor = view; }
    KVSAAXEditorLink* getEditorLink() const { return editor; }

    // The last value of ids 0..44; kNoValue outside.
    double currentValue(int id) const;
    // While set, pushes do not go into the current program.
    bool isGroupActive() const { return groupActive; }

    // Timer: moves the values of ids 16..44 waiting for the processor into `into` (a newer value
    // replaces an older one there); the rest of `into` stays.
    void takePendingValues(double (&into)[kNumParameters]);
    // Timer: hands the waiting message for the processor to deliver (bytes, length); it is gone
    // when deliver answers true and waits for the next call otherwise.
    template <class Deliver>
    void takeMessageForProcessor(Deliver&& deliver) {
        std::lock_guard<std::mutex> lock(messageMutex);
        if (outLength == 0 || !deliver(static_cast<const unsigned char*>(outBuffer), outLength))
            return;
        std::memset(outBuffer, 0, sizeof outBuffer);
        outLength = 0;
    }
    // The controller side's copy of field 29, the timer's staging area.
    KVSAAXMessageExchange* exchangeBuffer() { return exchange.get(); }

private:
    // editParameter for the host's echo of index, which is not pushed back.
    void editEcho(int index, double value);
    // The editor side of the group bookkeeping.
    void countEditorEdit(int tag);
    void tellProductController(int id, double value);
    // The value of a processor-only id waits for the timer (a newer one replaces it).
    void queueForProcessor(int id, double value);

    AAX_IEffectParameters* effectParameters = nullptr;
    std::unique_ptr<KVSBaseParametersController> productController;
    bool inParameterChanged = false;
    std::unique_ptr<KVSPresetManager> presetManager;
    bool groupActive = false;
    bool groupCounting = false;
    int groupLimit = 0;
    int editorGroupCount = 0;
    int hostGroupCount = 0;
    int echoedInGroup = 0; // echoes that came back while the editor's batch was still open
    int echoId = -1;       // the id whose host echo is being handled
    bool restoring = false;
    KVSAAXEditorLink* editor = nullptr;
    double currentValues[kNumParameters];
    std::atomic<double> pendingValues[kNumParameters];
    std::atomic<bool> pendingFlag{false};
    std::unique_ptr<KVSAAXMessageExchange> exchange;
    std::mutex messageMutex; // between the user-interface threads and the timer; never audio
    std::int64_t outLength = 0;
    unsigned char outBuffer[KVSAAXMessageExchange::kMessageBytes] = {};

    static_assert(std::atomic<double>::is_always_lock_free);
};

} // namespace Korvalis
