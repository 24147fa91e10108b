#pragma once
// Ids that travel through the parameter channels beside the stored parameters 0..15.
// Notices carry the value 1.0 unless their sender says otherwise.

enum KVSParameterId : int {
    kNumProgramParameters = 16, // ids 0..15 are stored in programs
    kNumParameters = 45,        // ids 0..44 exist per instance

    kParamOutputMeter = 37,       // output level 0..1, read from the processor after each block
    kParamBypass = 45,            // on when int(value + 0.5) == 1
    kParamStoreCompare = 70,      // the current program becomes the stored copy
    kSettingHints = 73,           // hints on (1) / off (0); also a settings index
    kSettingZoom = 75,            // zoom factor (1.0 = 100 %); also a settings index
    kParamRefreshAll = 85,        // something besides the 45 values changed
    kParamBeginGroup = 86,        // opens a group of parameter pushes
    kParamEndGroup = 87,          // closes it
    kParamProcessingStopped = 88, // the heartbeat stood still for 8 editor idle ticks
    kParamHeartbeat = 89,         // +0.001 per processed block, wraps to 0 above 1
    kParamPresetMenuOpened = 105,
    kParamPresetMenuClosed = 106,
    kParamConfigMenuOpened = 107,
    kParamConfigMenuClosed = 108,
    kParamShowAbout = 109,
    kParamHideAbout = 110,
};
