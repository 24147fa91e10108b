#pragma once
// The product's parameters controller: announces every start value at creation, mirrors Power, Mix
// and Output (kept across preset loads, so they travel in the state extension), and produces and
// restores the controller state chunk:
//   the preset manager's state chunk (c bytes), then 64 little-endian doubles: the marker
//   14197713.0203174, Power, Mix, Output, 60 x 0.0. Total c + 512 bytes (2601).
// A chunk whose remainder after the manager's part is not exactly the 512-byte extension (none,
// cut, longer) is the older format and is converted; a manager's part cut short is read as far as
// its records go.

#include "core/KVSBaseParametersController.h"

class KVSMasterController;

constexpr double kControllerStateMarker = 14197713.0203174;

enum : int {
    kControllerExtensionDoubles = 64,
    kControllerExtensionSize = kControllerExtensionDoubles * 8, // 512
};

class KVSOstrelController : public KVSBaseParametersController {
public:
    explicit KVSOstrelController(KVSMasterController* owner);
    ~KVSOstrelController() override;
    KVSOstrelController(const KVSOstrelController&) = delete;
    KVSOstrelController& operator=(const KVSOstrelController&) = delete;

    // Ids 0, 9 and 10 set their mirrors; all else is ignored.
    void parameterChanged(int id, double value) override;
    // *data: a buffer owned by the controller, valid until the next call. 0 without a manager.
    int getState(void** data) override;
    void setState(const void* data, int size) override;
    bool receiveProcessorData(const void* data, int size) override;
    void idle() override;

    // setState with its result: false when the chunk was refused (no manager, a chunk the manager
    // refused, NaN in the extension); nothing changed and nothing was pushed then.
    bool restoreState(const void* data, int size);

    double powerMirror() const { return power; }
    double mixMirror() const { return mix; }
    double outputMirror() const { return output; }

private:
    void pushStartValues();
    // Power, Mix and Output set their mirror; other ids are ignored.
    void setMirror(int id, double value);

    KVSMasterController* owner;
    unsigned char* stateBuffer = nullptr;
    int stateSize = 0;
    double power = 1.0;
    double mix = 0.5;
    double output = 0.5;
};

// Creates the controller, which pushes the start values of ids 0..44 to the owner; the caller deletes
// it through KVSBaseParametersController.
KVSOstrelController* createProductController(KVSMasterController* owner);
