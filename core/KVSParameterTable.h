#pragma once
// The product's parameter table: names, defaults, steps, flags and display texts of ids 0..44.
// Free functions without state, callable from any thread (the display functions are also safe on
// the audio thread: no allocation, no locks). Every value is a normalised double in 0..1; its
// curve to the engine's units (getParameterPlainValue) is the one the effect feeds the engine
// with and the display texts show.
//
// Output buffers: `out` holds at least 16 characters for every function here.
//
// The AAX build names id 4 "HighDamp" instead of "Damp": link the target `ostrel_core_aax`
// instead of `ostrel_core` (see core/CMakeLists.txt); everything else is the same in all builds.

#include <cmath>

// Flag word of a parameter id (getParameterFlags).
enum KVSParameterFlags : int {
    kParamFlagAutomatable = 1, // host edits are bracketed by begin/end edit; may be automated
    kParamFlagOutput = 2,      // read-only, read from the processor after each block
    kParamFlagKept = 4,        // unchanged when a factory preset is loaded with the keep option
    kParamFlagProgram = 8,     // stored in programs and preset files, recorded by undo
};

// The program parameters 0..15 (id 1 has no name, no behaviour and no automation).
enum KVSProgramParameterId : int {
    kParamPower = 0,
    kParamUnnamed = 1,
    kParamPreDelay = 2,
    kParamDecay = 3,
    kParamDamp = 4,
    kParamLowFreq = 5,
    kParamLowGain = 6,
    kParamHighFreq = 7,
    kParamHighGain = 8,
    kParamMix = 9,
    kParamOutput = 10,
    kParamSize = 11,
    kParamWidth = 12,
    kParamVariation = 13,
    kParamMidFreq = 14,
    kParamMidGain = 15,
};

// A host's value taken into 0..1: outside it the nearest end, NaN as 0.
double clampNormalised(double value);
// An output value (the meter) as hosts and editors are given it: 0..1; NaN, infinities and
// negatives as 0. Inline: the adapters call it on the audio thread after every block.
inline double clampOutputValue(double value) {
    if (!std::isfinite(value) || value < 0.0)
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}
// The position 0, 1 or 2 of a three-way parameter (Size, Variation) from its clamped value.
int threeWayStep(double value);

// The table's name; "" for id 1, "-" for every id without a name (16..44, negative, above 44).
void getParameterName(int id, char* out);
// The short name, "-" likewise.
void getParameterShortName(int id, char* out);
// The names hosts list: the table's, except that id 1 is called "Reserved" (hosts show a nameless
// parameter as a blank or numbered entry).
void getParameterHostName(int id, char* out);
void getParameterHostShortName(int id, char* out);
// Always "": units are part of the display text.
void getParameterUnit(int id, char* out);
// The table's default; 0.0 for ids outside the table.
double getParameterDefault(int id);
// The value an instance starts with and announces: factory preset 0's value for ids 0..15 (the
// "Default" program hosts and editors show first), the table's default for every other id.
double getParameterStartValue(int id);
// Number of steps (n steps = n + 1 values; 0 = continuous); 0 outside the table.
int getParameterStepCount(int id);
// KVSParameterFlags bits; 0 outside the table.
int getParameterFlags(int id);
// A parameter's curve: the value in the units the engine takes and the display shows. Power 0 or
// 1; PreDelay milliseconds; Decay, Damp and Mix percent; LowFreq, HighFreq and MidFreq Hz; LowGain,
// HighGain and Output linear gain; Width 0..1; MidGain dB; Size the room scale of its step;
// Variation its step 0..2; 0 for id 1 and every id outside 0..15. A value outside 0..1 is taken as
// the nearest end (NaN as 0). Safe on the audio thread.
double getParameterPlainValue(int id, double value);
// The inverse of the curve for the continuous parameters (PreDelay, Decay, Damp, LowFreq, LowGain,
// HighFreq, HighGain, Mix, Output, Width, MidFreq, MidGain), for a plain value inside the range
// (outside it the result leaves 0..1 or is NaN: limit first); 0 for every other id.
double getParameterNormalisedValue(int id, double plain);
// Display text of a normalised value: ids 0..15 as the table says, "" for 16 and above, " " for
// negative ids. A value outside 0..1 is shown as the nearest end of the range (NaN as 0).
void getParameterDisplay(int id, double value, char* out);

// A number as text: rounds half a step of the last kept decimal (threshold 0.49999) away from zero,
// then keeps `decimals` decimals (0..7; 0 drops the point). Values whose integer part does not fit
// (above 99999999, below -9999999) and NaN leave `out` untouched. A text that cannot hold all its
// decimals in 8 characters keeps what fits (1234567 with 0 decimals gives "1234567.").
void formatNumber(float value, int decimals, char* out);
// A linear gain as decibels, 6 dB per doubling: "-oodB" at 1e-11 or less, else the number with
// `decimals` decimals followed by "dB".
void formatGainDb(float gain, int decimals, char* out);
