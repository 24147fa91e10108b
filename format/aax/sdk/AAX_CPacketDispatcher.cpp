/*
 * Holds a list of packets, each a parameter identifier, a port and a dirty flag. The effect
 * registers packets and marks them dirty when values change. Dispatch then reads each dirty
 * packet's parameter from the manager, packs its value into 4 bytes and posts them through the
 * controller. Initialize must come before Dispatch, which otherwise answers
 * AAX_ERROR_NOT_INITIALIZED, and Reset drops both pointers and all packets.
 */
#include "format/aax/sdk/AAX_CPacketDispatcher.h"

#include "format/aax/sdk/AAX_CParameterManager.h"
#include "format/aax/sdk/AAX_IController.h"
#include "format/aax/sdk/AAX_IParameter.h"

#include <cstring>

void AAX_CPacketDispatcher::Initialize(AAX_IController* hostController,
                                       const AAX_CParameterManager* manager) {
    controller = hostController;
    parameters = manager;
}

void AAX_CPacketDispatcher::Reset() {
    controller = nullptr;
    parameters = nullptr;
    packets.clear();
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex port) {
    if (!identifier)
        return AAX_ERROR_NULL_OBJECT;
    // The same identifier may be registered to several ports; each registration gets its own
    // entry, and SetDirty marks all of them.
    packets.push_back({identifier, port, true});
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID identifier) {
    if (!identifier)
        return AAX_ERROR_NULL_OBJECT;
    for (Packet& packet : packets)
        if (packet.identifier == identifier)
            packet.dirty = true;
    return AAX_SUCCESS;
}

bool AAX_CPacketDispatcher::packParameter(const std::string& identifier,
                                          unsigned char (&payload)[kPacketSize]) const {
    // Without a manager no parameter is found, so every dirty packet fails to pack and is cleared
    // without posting.
    const AAX_IParameter* parameter = parameters ? parameters->GetParameterByID(identifier.c_str()) : nullptr;
    if (!parameter)
        return false;
    float f = 0.0f;
    bool b = false;
    // Float is tried before bool; an AAX_CParameter answers true for exactly one of the two, so
    // the order never mixes them up. The bytes are copied in native order.
    if (parameter->GetValueAsFloat(&f)) {
        std::memcpy(payload, &f, kPacketSize);
        return true;
    }
    if (parameter->GetValueAsBool(&b)) {
        const std::int32_t word = b ? 1 : 0;
        std::memcpy(payload, &word, kPacketSize);
        return true;
    }
    return false;
}

AAX_Result AAX_CPacketDispatcher::Dispatch() {
    if (!controller)
        return AAX_ERROR_NOT_INITIALIZED;
    AAX_Result result = AAX_SUCCESS;
    for (Packet& packet : packets) {
        if (!packet.dirty)
            continue;
        unsigned char payload[kPacketSize];
        if (!packParameter(packet.identifier, payload)) {
            // Cleared so that a packet which cannot be packed is not retried on every dispatch; it
            // is posted again only after SetDirty marks it and its parameter can be read.
            packet.dirty = false;
            continue;
        }
        const AAX_Result posted = controller->PostPacket(packet.port, payload, kPacketSize);
        // A failed post leaves the packet dirty, so the next Dispatch retries it; only the last
        // failure's code reaches the caller.
        if (posted == AAX_SUCCESS)
            packet.dirty = false;
        else
            result = posted;
    }
    return result;
}
