#pragma once
// What the host offers the whole module: a place to report failed assertions and trace lines.
// Report only; neither call changes what the plug-in does next.
#include "format/aax/sdk/AAX.h"

class AAX_IHostServices {
public:
    virtual ~AAX_IHostServices() {}
    virtual AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                           std::int32_t flags) = 0;
    virtual AAX_Result Trace(std::int32_t priority, const char* message) = 0;
};
