#pragma once
// The unit of every preset, setup and undo step: a name and the 16 program values.

enum : int {
    kProgramNameSize = 24,   // bytes, NUL-terminated: at most 23 characters
    kProgramValueCount = 16, // normalised values of parameters 0..15, indexed by id
};

struct KVSProgram {
    char name[kProgramNameSize];
    float values[kProgramValueCount];
};

static_assert(sizeof(KVSProgram) == 88, "KVSProgram is stored and copied as 88 bytes");
