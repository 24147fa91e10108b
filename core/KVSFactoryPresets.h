#pragma once
// The factory bank: 25 presets (indexes 2..26), "Default" (0) and "Init" (27 and above), their
// categories and designers. Free functions without state, callable from any thread.

enum : int {
    kFactoryPresetCount = 28, // programs the preset manager builds its bank from
    kFactoryCategoryCount = 7,
    kFactoryDesignerCount = 3,
    kDesignerTextSize = 64,
};

// A designer's logo is an embedded image id, resolved to a bitmap by the GUI.
struct KVSDesignerInfo {
    char name[kDesignerTextSize]; // empty for the maker's own entry
    char link[kDesignerTextSize]; // address opened from the preset menu
    int logo;                     // image id, 0 = none
};

// Fills whichever outputs are not null: values (16 doubles), name (24 bytes), categoryAndDesigner
// ([0] category, [1] designer). Index 1 and negative indexes write nothing; 27 and above give
// "Init" with the parameter defaults and designer 2, leaving the category untouched.
void getFactoryPreset(int index, double* values, char* name, int* categoryAndDesigner);

// Writes the category name zero-padded to 64 bytes; an unknown index gives an empty string.
void getPresetCategoryName(int index, char* out);

// Unknown index: empty name, no logo, link left as the caller had it.
void getPresetDesignerInfo(int index, KVSDesignerInfo* out);
