#pragma once
// Carries host parameter values to the algorithm's data-in ports: each registered packet sends
// its parameter's current value as 4 bytes (a float parameter its float, a boolean one 0 or 1 as
// int32) to its port whenever it is dirty. A new packet starts dirty, so the first dispatch sends
// every start value.
#include "format/aax/sdk/AAX.h"

#include <string>
#include <vector>

class AAX_CParameterManager;
class AAX_IController;

class AAX_CPacketDispatcher {
public:
    static constexpr std::uint32_t kPacketSize = 4;

    void Initialize(AAX_IController* controller, const AAX_CParameterManager* parameters);
    // Forgets the controller and every packet.
    void Reset();

    // AAX_ERROR_NULL_OBJECT for a null identifier.
    AAX_Result RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex port);
    // Marks every packet of the parameter; one without packets changes nothing.
    AAX_Result SetDirty(AAX_CParamID identifier);
    // Posts every dirty packet (AAX_IController::PostPacket); a packet stays dirty when its post
    // fails. A packet whose parameter does not exist posts nothing. The result is the last failing
    // post's, or AAX_ERROR_NOT_INITIALIZED without a controller.
    AAX_Result Dispatch();

private:
    struct Packet {
        std::string identifier;
        AAX_CFieldIndex port;
        bool dirty;
    };
    // False when the parameter does not exist or is of neither type.
    bool packParameter(const std::string& identifier, unsigned char (&payload)[kPacketSize]) const;

    AAX_IController* controller = nullptr;
    const AAX_CParameterManager* parameters = nullptr;
    std::vector<Packet> packets;
};
