#include "gui/editor/KVSEditorTooltips.h"

#include <cstdio>
#include <cstring>

#include "core/KVSParameterTable.h"
#include "core/KVSVendor.h"

namespace {

struct Sentence {
    int tag;
    const char* text;
};

const Sentence kSentences[] = {
    {0, "Activates the input feed to the reverberator."},
    {2, "Adjusts the pre-delay time."},
    {3, "Sets the reverberation decay time."},
    {4, "Sets the damping factor for high frequencies."},
    {5, "Adjusts the low shelf frequency."},
    {6, "Adjusts the low shelf gain in the range of -oo to +6dB."},
    {7, "Adjusts the high shelf frequency."},
    {8, "Adjusts the high shelf gain in the range of -oo to +6dB."},
    {9, "Sets the ratio between dry and effected signal."},
    // An en dash (U+2013) before "oo", in UTF-8.
    {10, "Sets output gain in the range of \xE2\x80\x93"
         "oo to +12 dB."},
    {11, "Selects the size of the space of the mechanical reverberator."},
    {12, "Sets the reverberator's stereo width\nin the range of 0 to 100%."},
    {13, "Selects the tuning variation of the algorithm."},
    {14, "Adjusts the midle peaking frequency."},
    {15, "Adjusts the middle peaking gain in the range of -18 to +18dB."},
    {31, "Scrolls up the list of sizes."},
    {32, "Scrolls down the list of sizes."},
    {35, "Scrolls up the list of variations."},
    {36, "Scrolls down the list of variations."},
    {37, "Indicates the output level."},
    {40, "Click on the label to open the Rear Panel."},
    {41, "Click to close the About Box."},
};

// The site link's sentence names the maker's address.
constexpr int kSiteLinkTag = 42;

char gTooltip[512];

const char* sentenceOf(int tag) {
    for (const Sentence& s : kSentences)
        if (s.tag == tag)
            return s.text;
    return nullptr;
}

} // namespace

const char* getTooltipText(int tag) {
    if (tag == kSiteLinkTag) {
        std::snprintf(gTooltip, sizeof gTooltip, "Click to open the %s site.", kVendorSiteAddress);
        return gTooltip;
    }
    const char* sentence = sentenceOf(tag);
    if (!sentence) {
        std::snprintf(gTooltip, sizeof gTooltip, "...");
        return gTooltip;
    }
    char name[32];
    getParameterName(tag, name);
    if (std::strcmp(name, "-") != 0)
        std::snprintf(gTooltip, sizeof gTooltip, "%s:\n%s\n", name, sentence);
    else
        std::snprintf(gTooltip, sizeof gTooltip, "%s", sentence);
    return gTooltip;
}
