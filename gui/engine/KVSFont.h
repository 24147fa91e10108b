#pragma once
// A font by name, size (editor units) and style. Counted: forget() at zero destroys it.
#include "gui/engine/KVSResource.h"

class KVSFont : public KVSResource {
public:
    virtual const char* getName() = 0;
    virtual double getSize() = 0;
};
