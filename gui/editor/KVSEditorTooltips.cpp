/*
 * Builds a widget's tooltip from a fixed table of sentences keyed by tag, adding the parameter's
 * name in front when there is one. Parameter ids and editor tags are looked up in the same table.
 * Every result is written into one module-wide buffer, so each call overwrites the text the
 * previous call returned.
 */
#include "gui/editor/KVSEditorTooltips.h"

#include <cstdio>
#include <cstring>

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "core/KVSVendor.h"
#include "gui/editor/KVSEditorTags.h"

namespace {

struct Sentence {
    int tag;
    const char* text;
};

// Searched in order and the first matching tag wins; a tag missing from the table gets "...".
const Sentence kSentences[] = {
    {kParamPower, "Activates the input feed to the reverberator."},
    {kParamPreDelay, "Adjusts the pre-delay time."},
    {kParamDecay, "Sets the reverberation decay time."},
    {kParamDamp, "Sets the damping factor for high frequencies."},
    {kParamLowFreq, "Adjusts the low shelf frequency."},
    {kParamLowGain, "Adjusts the low shelf gain in the range of -oo to +6dB."},
    {kParamHighFreq, "Adjusts the high shelf frequency."},
    {kParamHighGain, "Adjusts the high shelf gain in the range of -oo to +6dB."},
    {kParamMix, "Sets the ratio between dry and effected signal."},
    // An en dash (U+2013) before "oo", in UTF-8.
    {kParamOutput, "Sets output gain in the range of \xE2\x80\x93"
                   "oo to +12 dB."},
    {kParamSize, "Selects the size of the space of the mechanical reverberator."},
    {kParamWidth, "Sets the reverberator's stereo width\nin the range of 0 to 100%."},
    {kParamVariation, "Selects the tuning variation of the algorithm."},
    {kParamMidFreq, "Adjusts the midle peaking frequency."},
    {kParamMidGain, "Adjusts the middle peaking gain in the range of -18 to +18dB."},
    {kTagSizeUp, "Scrolls up the list of sizes."},
    {kTagSizeDown, "Scrolls down the list of sizes."},
    {kTagVariationUp, "Scrolls up the list of variations."},
    {kTagVariationDown, "Scrolls down the list of variations."},
    {kParamOutputMeter, "Indicates the output level."},
    {kTagTitle, "Click on the label to open the Rear Panel."},
    {kTagAboutSurface, "Click to close the About Box."},
};

// It holds 512 bytes; snprintf cuts longer text short and always ends it with a terminator.
char gTooltip[512];

const char* sentenceOf(int tag) {
    for (const Sentence& s : kSentences)
        if (s.tag == tag)
            return s.text;
    return nullptr;
}

} // namespace

const char* getTooltipText(int tag) {
    // The site link's sentence names the maker's address.
    if (tag == kTagSiteLink) {
        // The address comes from a vendor constant, so this sentence is formatted here instead of
        // sitting in the static table.
        std::snprintf(gTooltip, sizeof gTooltip, "Click to open the %s site.", kVendorSiteAddress);
        return gTooltip;
    }
    const char* sentence = sentenceOf(tag);
    if (!sentence) {
        std::snprintf(gTooltip, sizeof gTooltip, "...");
        return gTooltip;
    }
    // getParameterName fills this 32-byte buffer. A name of "-" marks a tag without a parameter
    // name, and that tag gets the sentence alone; otherwise, for a name N, the text is "N:", a
    // line break, the sentence and a closing line break.
    char name[32];
    getParameterName(tag, name);
    if (std::strcmp(name, "-") != 0)
        std::snprintf(gTooltip, sizeof gTooltip, "%s:\n%s\n", name, sentence);
    else
        std::snprintf(gTooltip, sizeof gTooltip, "%s", sentence);
    return gTooltip;
}
