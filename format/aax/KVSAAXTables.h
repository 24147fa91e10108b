#pragma once
// The AAX build's identifiers and the static tables its description, parameters object, process
// procedure and GUI share. The tables are built when the module loads and never change afterwards.
#include "core/KVSParameterIds.h"
#include "format/aax/sdk/AAX.h"

#include <array>

namespace Korvalis {

constexpr AAX_CTypeID kAAXManufacturerId = AAX_FourCharCode("KVSa");
constexpr AAX_CTypeID kAAXProductId = AAX_FourCharCode("Qz7w");
constexpr AAX_CTypeID kAAXPlugInIdMonoToMono = AAX_FourCharCode("Qz7s");
constexpr AAX_CTypeID kAAXPlugInIdStereoToStereo = AAX_FourCharCode("Qz7m");
constexpr AAX_CTypeID kAAXPlugInIdMonoToStereo = AAX_FourCharCode("Qz7x");
constexpr AAX_CTypeID kAAXSecondPlugInId = AAX_FourCharCode("Qz7b"); // shared by the three components
constexpr AAX_CTypeID kAAXStateChunkId = AAX_FourCharCode("All ");

constexpr int kAAXParameterIdSize = 32; // 31 characters and the terminator
constexpr int kAAXPortCount = kNumProgramParameters;
constexpr int kAAXCustomMeterCount = 64;
constexpr int kAAXMeterCount = kAAXCustomMeterCount + 2; // input and output peak first
// A custom meter carries its output value (0..1) plus this offset; a reading outside
// offset..1 + offset carries no value.
constexpr double kAAXMeterOffset = 0.1;

// Per id 0..44: "<id>: <long name>", cut at 31 characters; the host parameter's identifier and name.
extern const char (&KVSAAXParameterIds)[kNumParameters][kAAXParameterIdSize];
// Per id 0..15: whether its port value goes to the processor (the id is automatable).
extern const bool (&KVSAAXPortFlags)[kAAXPortCount];
// The output ids among 0..44 in ascending order, then -1; entry j feeds custom meter j.
extern const int (&KVSAAXMeterMap)[kAAXCustomMeterCount];

namespace detail {
// The letters of the custom meter ids, in the order hosts expect them.
constexpr char kMeterLetters[] = "ABCDEFGHIJKLMNOPRSTUWQXYZV";

constexpr AAX_CTypeID meterId(char a, char b, char c, char d) {
    const char text[5] = {a, b, c, d, 0};
    return AAX_FourCharCode(text);
}

constexpr std::array<AAX_CTypeID, kAAXMeterCount> makeMeterIds() {
    std::array<AAX_CTypeID, kAAXMeterCount> ids{};
    int n = 0;
    ids[n++] = meterId('m', 't', 'r', 'I');
    ids[n++] = meterId('m', 't', 'r', 'O');
    for (const char kind : {'c', 't'}) {
        for (int i = 0; i < 26; ++i)
            ids[n++] = meterId('m', 't', kind, kMeterLetters[i]);
        for (int i = 0; i < 6; ++i)
            ids[n++] = meterId('m', 'r', kind, kMeterLetters[i]);
    }
    return ids;
}
} // namespace detail

// The meters of every component: 'mtrI' (input peak), 'mtrO' (output peak), then custom meter j
// at j + 2.
inline constexpr std::array<AAX_CTypeID, kAAXMeterCount> KVSAAXMeterIds = detail::makeMeterIds();

} // namespace Korvalis
