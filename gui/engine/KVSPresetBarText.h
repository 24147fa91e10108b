#pragma once
// Text shortening for the preset bar and the preset menu, without measuring through the
// toolkit: each character has an estimated width (the bar's Arial 14).

// Estimated width of one byte of text; 0 for the terminator, 7 for anything unlisted.
int presetBarCharWidth(char c);

// Shortens the text in place so that it fits the width, keeping its end: its first characters,
// "..." and its last (up to) 9 characters. Only the first 63 characters are measured; a cut
// text drops everything behind them. Null text does nothing.
void fitTextToWidth(char* text, double width);
