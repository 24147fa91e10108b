#pragma once
// Small helpers of the preset menu over the preset lists and the factory bank.

// For lists 0, 1 and 2: out becomes the name of the list's folder at that index (0..127), or
// empty when there is none. Other list numbers leave out untouched. out holds 64 bytes.
void getPresetFolderName(int list, int folder, char* out);

// The designer of the factory preset at *factoryIndex; -1 when the bank gives none (or for null).
int getFactoryPresetDesigner(const int* factoryIndex);
