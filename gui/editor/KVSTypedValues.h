#pragma once
// Numbers typed into the product editor's value boxes: reading the text, and mapping the number,
// in the units the box shows, back to the normalised value of its parameter.

// Replaces every occurrence of what by with, left to right, in place; answers how many were
// replaced. The buffer must hold a longer result; an empty what replaces nothing.
int replaceSubstring(char* text, const char* what, const char* with);

// Reads a typed number; the text is edited in place. Accepted: an optional leading "-", digits,
// "." or "," as the point, "k" (thousands) and "m" (thousandths) in the place of the point,
// blanks and "+" anywhere (ignored); a later point counts as a 0 digit ("1.2.3" is 1.203).
// Anything else, a lone point, "k" or "m", or a lone "-" is refused: false, number untouched.
// Any number of digits reads without overflow (a huge number stays huge).
bool validateTypedNumber(char* text, double* number);

// The normalised value of a number typed for a parameter, in the units of its display text
// (milliseconds, percent, Hz or kHz, dB); outside the range the nearest end, except MidGain,
// which goes to its bottom. False, value untouched, for a parameter without typed values
// (Power, Size, Variation, id 1 and every id outside 0..15).
bool typedValueToNormalised(int id, double number, double* value);
