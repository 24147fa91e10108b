/*
 * Once per timer wakeup, moves data between the controller side and the instance's private data
 * using single-word port reads and writes. The steps run in a fixed order. First the latency the
 * processor stored goes to the host. Then the pending values of ids from kNumProgramParameters
 * upward are written into the process state. Last, one message is exchanged each way through the
 * message field. pendingCopy keeps any value that failed to write until a later wakeup. The
 * message step runs only when the controller wrapper has an exchange buffer to stage messages in.
 */
#include "format/aax/KVS_AAX_DirectData.h"

#include "core/KVSBaseParametersController.h"
#include "format/aax/KVSAAXContext.h"
#include "format/aax/KVS_AAX_ControllerWrapper.h"
#include "format/aax/KVS_Qz7w_0x010001_AAX_Parameters_Wrapper.h"
#include "format/aax/sdk/AAX_IController.h"
#include "format/aax/sdk/AAX_IPrivateDataAccess.h"

#include <cstddef>

namespace Korvalis {

namespace {
constexpr std::uint32_t kValueBytes = sizeof(float);
constexpr std::uint32_t kLengthBytes = sizeof(std::int64_t);
// Byte offsets taken from the exchange struct's own layout, so each port access touches one member
// alone, such as a length word, without rewriting the area next to it.
constexpr std::uint32_t kToProcessorOffset = offsetof(KVSAAXMessageExchange, toProcessor);
constexpr std::uint32_t kToProcessorLengthOffset = offsetof(KVSAAXMessageExchange, toProcessorLength);
constexpr std::uint32_t kToControllerOffset = offsetof(KVSAAXMessageExchange, toController);
constexpr std::uint32_t kToControllerLengthOffset = offsetof(KVSAAXMessageExchange, toControllerLength);

// Records a failure but lets later steps run; a later failure overwrites an earlier one, so
// callers see the last failing result.
void keepFailure(AAX_Result& result, AAX_Result call) {
    if (call != AAX_SUCCESS)
        result = call;
}
} // namespace

KVS_AAX_DirectData::KVS_AAX_DirectData() {
    // Every slot starts as kNoValue, which deliverPendingValues skips, so a slot is written only
    // after a value has been taken into it.
    for (double& value : pendingCopy)
        value = KVS_AAX_ControllerWrapper::kNoValue;
}

AAX_IEffectDirectData* AAX_CALLBACK KVS_AAX_DirectData::Create() {
    try {
        // Any exception from construction becomes a null result rather than escaping into the
        // host's callback.
        return new KVS_AAX_DirectData();
    } catch (...) {
        return nullptr;
    }
}

AAX_Result KVS_AAX_DirectData::TimerWakeup_PrivateDataAccess(AAX_IPrivateDataAccess* access) {
    // Runs before the parameters check, so latency still reaches the host without this build's
    // parameters object.
    AAX_Result result = updateLatency(*access);
    // Only this build's parameters object carries a controller wrapper; with any other, the
    // latency step is all that runs.
    auto* parameters = dynamic_cast<KVS_Qz7w_0x010001_AAX_Parameters_Wrapper*>(GetEffectParameters());
    if (!parameters)
        return result;
    KVS_AAX_ControllerWrapper& controller = parameters->getControllerWrapper();
    // A failed value write is recorded but does not keep the messages from being exchanged.
    keepFailure(result, deliverPendingValues(controller, *access));
    // Without an exchange buffer there is nowhere to stage message bytes, so the exchange is
    // skipped.
    if (!controller.exchangeBuffer())
        return result;
    const AAX_Result exchanged = exchangeMessages(controller, *access);
    // A failure in the exchange wins over any earlier failure.
    return exchanged != AAX_SUCCESS ? exchanged : result;
}

AAX_Result KVS_AAX_DirectData::updateLatency(AAX_IPrivateDataAccess& access) {
    AAX_IController* host = GetController();
    // Without a host controller there is no one to tell, which counts as success.
    if (!host)
        return AAX_SUCCESS;
    AAX_Result result = AAX_SUCCESS;
    std::int32_t hostLatency = 0;
    keepFailure(result, host->GetSignalLatency(&hostLatency));
    // Reads the processor's latency word into the member; after a failed read the member keeps its
    // old value and nothing is sent.
    const AAX_Result read = access.ReadPortDirect(kAAXFieldLatency, 0, kAAXLatencySize, &latency);
    keepFailure(result, read);
    // -1 is the reset value: no block has run yet.
    if (read == AAX_SUCCESS && latency >= 0 && latency != hostLatency)
        keepFailure(result, host->SetSignalLatency(latency));
    return result;
}

AAX_Result KVS_AAX_DirectData::deliverPendingValues(KVS_AAX_ControllerWrapper& controller,
                                                    AAX_IPrivateDataAccess& access) {
    controller.takePendingValues(pendingCopy);
    AAX_Result result = AAX_SUCCESS;
    for (int id = kNumProgramParameters; id < kNumParameters; ++id) {
        if (pendingCopy[id] == KVS_AAX_ControllerWrapper::kNoValue)
            continue;
        const float value = static_cast<float>(pendingCopy[id]);
        // Each id owns one float word at offset id * sizeof(float) in the process-state field;
        // with 4-byte floats, id 20 lands at byte 80.
        const AAX_Result written = access.WritePortDirect(
            kAAXFieldProcessState, static_cast<std::uint32_t>(id) * kValueBytes, kValueBytes, &value);
        // A value that could not be written is tried again next time.
        if (written == AAX_SUCCESS)
            pendingCopy[id] = KVS_AAX_ControllerWrapper::kNoValue;
        else
            result = written;
    }
    return result;
}

AAX_Result KVS_AAX_DirectData::exchangeMessages(KVS_AAX_ControllerWrapper& controller,
                                                AAX_IPrivateDataAccess& access) {
    KVSAAXMessageExchange& staging = *controller.exchangeBuffer();
    AAX_Result result = AAX_SUCCESS;

    // The processor's message, when one waits: to the product controller, then the area is free.
    std::int64_t length = 0;
    // The length word is read first; zero means the processor has nothing waiting for the
    // controller.
    AAX_Result read =
        access.ReadPortDirect(kAAXFieldMessages, kToControllerLengthOffset, kLengthBytes, &length);
    // A failed read ends the whole exchange, so the controller's outgoing message also waits for
    // the next wakeup.
    if (read != AAX_SUCCESS)
        return read;
    if (length != 0) {
        // A length outside 1..kMessageBytes is neither read nor forwarded, but the area is still
        // cleared below so the processor can deliver again.
        if (length > 0 && length <= KVSAAXMessageExchange::kMessageBytes) {
            read = access.ReadPortDirect(kAAXFieldMessages, kToControllerOffset,
                                         static_cast<std::uint32_t>(length), staging.toController);
            if (read != AAX_SUCCESS)
                return read;
            // With no product controller the message is dropped, but the area is freed all the
            // same.
            if (KVSBaseParametersController* product = controller.getParametersController())
                product->receiveProcessorData(staging.toController, static_cast<int>(length));
        }
        // Bytes are zeroed before the length word is set to 0, so once the processor sees the area
        // free its old bytes are already gone.
        const unsigned char zeros[KVSAAXMessageExchange::kMessageBytes] = {};
        const std::int64_t none = 0;
        keepFailure(result,
                    access.WritePortDirect(kAAXFieldMessages, kToControllerOffset, sizeof zeros, zeros));
        keepFailure(result, access.WritePortDirect(kAAXFieldMessages, kToControllerLengthOffset, kLengthBytes,
                                                   &none));
    }

    // The controller's message, once the processor has taken the one before: bytes first, length last.
    controller.takeMessageForProcessor([&](const unsigned char* bytes, std::int64_t size) {
        // Returns whether the message was placed; false when the processor's area is still
        // occupied or its length cannot be read.
        std::int64_t waiting = 0;
        const AAX_Result check =
            access.ReadPortDirect(kAAXFieldMessages, kToProcessorLengthOffset, kLengthBytes, &waiting);
        if (check != AAX_SUCCESS) {
            result = check;
            return false;
        }
        // A nonzero length means the processor has not taken the message before, which is never
        // overwritten.
        if (waiting != 0)
            return false;
        // Bytes go in before the length word, so a nonzero length is never visible ahead of its
        // bytes.
        AAX_Result written = access.WritePortDirect(kAAXFieldMessages, kToProcessorOffset,
                                                    static_cast<std::uint32_t>(size), bytes);
        if (written == AAX_SUCCESS)
            written =
                access.WritePortDirect(kAAXFieldMessages, kToProcessorLengthOffset, kLengthBytes, &size);
        keepFailure(result, written);
        return written == AAX_SUCCESS;
    });
    return result;
}

} // namespace Korvalis
