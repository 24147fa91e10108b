/*
 * Sends and reads binary messages over the VST 3 connection point: the sender allocates a message
 * from the component, names it, puts the bytes under one attribute and notifies the peer; the
 * reader checks the name before taking the bytes.
 */
#include "format/vst3/KVSVST3Messages.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/vstcomponentbase.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace Korvalis {

bool sendByteMessage(const ComponentBase& from, const char* id, const char* attribute, const void* data,
                     int size) {
    if (size < 0 || (size > 0 && !data))
        return false;
    IMessage* message = from.allocateMessage();
    if (!message)
        return false;
    message->setMessageID(id);
    bool sent = false;
    if (IAttributeList* attributes = message->getAttributes()) {
        if (attributes->setBinary(attribute, data, static_cast<uint32>(size)) == kResultOk) {
            if (IConnectionPoint* peer = from.getPeer())
                sent = peer->notify(message) == kResultOk;
        }
    }
    // Released on every path once a message exists, whether it was sent or not.
    message->release();
    return sent;
}

bool readByteMessage(IMessage* message, const char* id, const char* attribute, const void*& data,
                     uint32& size) {
    // A null message, or one without an id, is refused just like a different id.
    const char* messageId = message ? message->getMessageID() : nullptr;
    if (!messageId || std::strcmp(messageId, id) != 0)
        return false;
    IAttributeList* attributes = message->getAttributes();
    return attributes && attributes->getBinary(attribute, data, size) == kResultOk;
}

} // namespace Korvalis
