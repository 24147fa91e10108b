#pragma once
// One of the two compare setups A and B: a program, the copy it was last loaded or saved as, and
// whether it differs from that copy.

#include "core/KVSProgram.h"

struct KVSABSetup {
    KVSProgram program;
    KVSProgram storedCopy;
    unsigned char modified;
};
