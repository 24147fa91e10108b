/*
 * Holds the factory bank as a constant table of 27 rows, each with a name, a category, a designer
 * and 16 normalised values, plus tables of category names and designer entries, and copies them
 * into caller buffers. getFactoryPreset serves rows 0 and 2..26 directly, treats row 1 as a gap
 * that writes nothing, and builds an "Init" preset from the parameter table's defaults for every
 * index past the table. The category and designer numbers in each row index kCategoryNames and
 * kDesigners, which getPresetCategoryName and getPresetDesignerInfo read. The functions only read
 * constant data and write nothing but the caller's buffers.
 */
#include "core/KVSFactoryPresets.h"

#include <cstring>

#include "core/KVSParameterTable.h"
#include "core/KVSProgram.h"
#include "core/KVSVendor.h"

namespace {

// One factory program: category indexes kCategoryNames (0..6), designer indexes kDesigners (0..2),
// and values holds one normalised value per program parameter.
struct FactoryRow {
    const char* name;
    int category;
    int designer;
    double values[16];
};

// Parameter 1 of the three "Ostrel" basics, kept as the expression it was tuned with.
const double kBasicAlgorithm = 0.232222 * 0.9 + 0.025;

// Columns: Power, (unnamed), PreDelay, Decay, Damp, LowFreq, LowGain, HighFreq, HighGain, Mix,
// Output, Size, Width, Variation, MidFreq, MidGain.
const FactoryRow kRows[] = {
    /* 0 */ {"Default", 6, 2, {1, 0.2, 0, 0.5, 0.15, 0.5, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 1 */ {nullptr, 0, 0, {}},
    /* 2 */
    {"Basic Ostrel",
     1,
     2,
     {1, kBasicAlgorithm, 0, 0.5, 0.1, 0.25, 0.25, 0.5, 0.35355, 0.5, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 3 */
    {"Damped Ostrel",
     1,
     2,
     {1, kBasicAlgorithm, 0, 0.33, 0.33, 0.25, 0.25, 0.5, 0.35355, 0.5, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 4 */
    {"Empty Ostrel",
     1,
     2,
     {1, kBasicAlgorithm, 0, 0.75, 0.1, 0.25, 0.25, 0.5, 0.35355, 0.5, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 5 */ {"Vocal Ostrel", 4, 2, {1, 0.2, 0, 0.7, 0.1, 0.5, 0, 0.85, 0.2, 1, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 6 */
    {"Cozy Vocal Room", 4, 2, {1, 0.2, 0.13, 0.5, 0.5, 0.5, 0, 0.85, 0.2, 1, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 7 */
    {"Drums Ostrel", 5, 2, {1, 0.2, 0.158, 0.72, 0.12, 0.38, 0, 0.8, 0.2, 1, 0.5, 0.5, 1, 0, 0.5, 0.5}},
    /* 8 */
    {"Retro Ostrel",
     0,
     2,
     {1, 0.25, 0, 0.6, 0.25, 0.2, 0, 0.8, 0, 1, 0.5, 0.5, 0, 0, 0.5, 0.5833333333333334}},
    /* 9 */
    {"Bathroom", 0, 2, {1, 0.25, 0, 0.55, 0.25, 0.2, 0, 0.8, 0, 1, 0.5, 0, 0.5, 0, 0.5, 0.5833333333333334}},
    /* 10 */
    {"Painter", 2, 2, {1, 0.25, 0.1, 1, 0.5, 0.15, 0.75, 0.65, 0, 1, 0.5, 1, 1, 0, 0.6, 0.5840000000000001}},
    /* 11 */
    {"Warm Vocal Ostrel",
     4,
     2,
     {1, 0.25, 0.1095445, 0.64, 0.45, 0.58, 0, 0.5, 0.5, 1, 0.5, 0.5, 1, 0, 0.34, 0.667}},
    /* 12 */
    {"Cozy Vocal Ostrel",
     4,
     2,
     {1, 0.25, 0.1095445, 0.75, 0.3, 0.58, 0, 0.5, 0.5, 1, 0.5, 0, 1, 1, 0.34, 0.667}},
    /* 13 */
    {"Steel Plate 1",
     6,
     2,
     {1, 0.25, 0, 0.7, 0.2, 0.35, 0.5, 0.75, 0.085, 1, 0.5, 0.5, 1, 0.5, 0.397940008672038,
      0.5833333333333334}},
    /* 14 */
    {"Steel Plate 2",
     6,
     2,
     {1, 0.25, 0, 0.7, 0.2, 0.397156006752766, 0.594603557501361, 0.8, 0.1, 1, 0.5, 0, 1, 1, 0.4338810123251,
      0.5833333333333334}},
    /* 15 */
    {"Drum Distance",
     5,
     0,
     {0.5, 0.234, 0.052668, 0.672215, 0.1, 0.512466, 0.374032, 0.276376, 0.545363, 0.5, 0.5, 0, 1, 0,
      0.328872, 0.269141}},
    /* 16 */
    {"Guit Close Mic",
     3,
     0,
     {0.5, 0.234, 0.069829, 0.413451, 0.492188, 0.356471, 0.349728, 0.343699, 0.35355, 0.5, 0.5, 1, 1, 0,
      0.430231, 0.732371}},
    /* 17 */
    {"Strat Glass",
     3,
     0,
     {0.5, 0.234, 0.36131, 0.634545, 0.797368, 0.25, 0.499236, 0.293988, 0.505095, 0.5, 0.5, 1, 1, 0,
      0.599677, 0.5}},
    /* 18 */
    {"Voc Widener long",
     4,
     0,
     {0.5, 0.234, 0.057917, 0.48125, 0.324558, 0.283356, 0.25, 0.787687, 0.244685, 0.5, 0.5, 1, 1, 0.333333,
      0.289453, 0.362585}},
    /* 19 */
    {"Voc Widener short",
     4,
     0,
     {0.5, 0.234, 0.08907, 0.171841, 0.43874, 0.283356, 0.312789, 0.747113, 0.253176, 0.5, 0.5, 0, 0.895703,
      0.333333, 0.898166, 0.334035}},
    /* 20 */
    {"80s Ballad Drums",
     5,
     1,
     {0.5, 0.222222, 0.242054, 0.5, 0.15, 0.5, 0.319463, 0.5, 0.464878, 0.5, 0.5, 1, 0.733906, 0, 0.550476,
      0.626155}},
    /* 21 */
    {"80s Rock Drums",
     5,
     1,
     {0.5, 0.222222, 0.17514, 0.515132, 0.15, 0.5, 0.242289, 0.5, 0.464878, 0.5, 0.5, 0, 0.733906, 0,
      0.550476, 0.626155}},
    /* 22 */
    {"Cinematic",
     6,
     1,
     {0.5, 0.222222, 0.141871, 0.947673, 0.15, 0.5, 0.269463, 0.61464, 0.026223, 0.5, 0.5, 0, 0.828164,
      0.833333, 0.462041, 0.26627}},
    /* 23 */
    {"Just a little Verb",
     6,
     1,
     {0.5, 0.222222, 0.066043, 0.439283, 0.397911, 0.5, 0.364589, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 0.71498,
      0.486923}},
    /* 24 */
    {"Smooth Short Verb",
     6,
     1,
     {0.5, 0.222222, 0.17514, 0.437228, 0.15, 0.5, 0.242289, 0.87945, 0.520092, 0.5, 0.5, 0, 0.759414,
      0.833333, 0.51199, 0.662636}},
    /* 25 */
    {"Verb Dust",
     6,
     1,
     {0.5, 0.222222, 0.062911, 0.439283, 0.397911, 0.5, 0.364589, 0.776529, 0.631267, 0.5, 0.5, 0, 1, 1,
      0.71498, 0.486923}},
    /* 26 */
    {"Vintage Slap Echo",
     6,
     1,
     {0.5, 0.222222, 0.415293, 0.404874, 0.397911, 0.5, 0.227819, 0.5, 0.5, 0.5, 0.5, 1, 1, 0.5, 0.5, 0.5}},
};
// The row count comes from the table itself, and the assert pins it to indexes 0..26, so
// getFactoryPreset's Init branch starts at 27: 27 rows plus Init make the 28 programs of
// kFactoryPresetCount.
constexpr int kRowCount = sizeof(kRows) / sizeof(kRows[0]);
static_assert(kRowCount == 27, "factory rows 0..26");

// Indexed by FactoryRow::category and by getPresetCategoryName's index.
const char* const kCategoryNames[kFactoryCategoryCount] = {
    "Small Spaces", "Medium Spaces", "Large Spaces", "Guitar", "Vocals", "Drums", "Miscelenious",
};

// Logo image ids of the designers' pictures.
enum : int {
    kLogoGuest1 = 90005,
    kLogoGuest2 = 90035,
    kLogoMaker = 90001
};

struct DesignerRow {
    const char* name;
    const char* link;
    int logo;
};

// Indexed by FactoryRow::designer: rows 15..19 use 0, rows 20..26 use 1, and Default plus rows
// 2..14 use 2, the maker's entry with its empty name.
const DesignerRow kDesigners[kFactoryDesignerCount] = {
    {"Guest Designer One", "https://www.example.com/guest-designer-one", kLogoGuest1},
    {"Guest Designer Two", "https://www.example.org/guest-designer-two", kLogoGuest2},
    {"", kVendorSiteAddress, kLogoMaker},
};

// Designer given to the Init preset: the maker's own entry in kDesigners.
constexpr int kInitDesigner = 2;

// Copies with an explicit length and terminator, so out gets no padding after the terminator and a
// longer name is cut at kProgramNameSize - 1 bytes; name must be non-null, which is why row 1, the
// only null name, is filtered out by the caller.
void copyName(char* out, const char* name) {
    // At most 23 characters and the terminator.
    const size_t length = strnlen(name, kProgramNameSize - 1);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

} // namespace

void getFactoryPreset(int index, double* values, char* name, int* categoryAndDesigner) {
    // Row 1 is an empty slot with a null name, so the function returns before copyName could read
    // it; negative indexes return before they could read ahead of the table.
    if (index < 0 || index == 1)
        return;
    // Past the table: "Init" with each program parameter at its default; the category entry is
    // never written, so the caller's value stays.
    if (index >= kRowCount) {
        if (name)
            copyName(name, "Init");
        if (values)
            for (int id = 0; id < kProgramValueCount; ++id)
                values[id] = getParameterDefault(id);
        if (categoryAndDesigner)
            categoryAndDesigner[1] = kInitDesigner;
        return;
    }
    // From here index is 0 or 2..26, always a row with a name.
    const FactoryRow& row = kRows[index];
    if (name)
        copyName(name, row.name);
    // Copies kProgramValueCount values out of a 16-entry row, so that count must not exceed 16.
    if (values)
        for (int id = 0; id < kProgramValueCount; ++id)
            values[id] = row.values[id];
    if (categoryAndDesigner) {
        categoryAndDesigner[0] = row.category;
        categoryAndDesigner[1] = row.designer;
    }
}

void getPresetCategoryName(int index, char* out) {
    if (!out)
        return;
    // Zeroing all 64 bytes first pads the whole buffer and makes an unknown index an empty string;
    // out must hold kDesignerTextSize bytes.
    std::memset(out, 0, kDesignerTextSize);
    // At most 63 bytes are copied, so the last byte keeps the zero written above.
    if (index >= 0 && index < kFactoryCategoryCount)
        std::strncpy(out, kCategoryNames[index], kDesignerTextSize - 1);
}

void getPresetDesignerInfo(int index, KVSDesignerInfo* out) {
    if (!out)
        return;
    // Only name and logo are reset here; link keeps whatever the caller put there.
    if (index < 0 || index >= kFactoryDesignerCount) {
        out->name[0] = '\0';
        out->logo = 0;
        return;
    }
    const DesignerRow& row = kDesigners[index];
    // Each copy is bounded to 63 bytes and the last byte is set explicitly, since strncpy leaves
    // no terminator when the source fills the limit.
    std::strncpy(out->name, row.name, kDesignerTextSize - 1);
    out->name[kDesignerTextSize - 1] = '\0';
    std::strncpy(out->link, row.link, kDesignerTextSize - 1);
    out->link[kDesignerTextSize - 1] = '\0';
    out->logo = row.logo;
}
