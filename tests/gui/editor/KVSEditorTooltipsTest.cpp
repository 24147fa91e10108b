// The tooltips of the product editor's widgets: name and sentence for the parameters, the
// sentence alone for the editor's own widgets, "..." for a tag without one.
#include <gtest/gtest.h>

#include <string>

#include "core/KVSVendor.h"
#include "gui/editor/KVSEditorTooltips.h"

namespace {

// Each tag in the table must get exactly this text. Tags 1, 19, 33, 43 and -1 have no sentence of
// their own.
TEST(EditorTooltips, EachTagHasItsText) {
    struct Case {
        int tag;
        const char* text;
    };
    const Case cases[] = {
        {0, "Power:\nActivates the input feed to the reverberator.\n"},
        {2, "PreDelay:\nAdjusts the pre-delay time.\n"},
        {3, "Decay:\nSets the reverberation decay time.\n"},
        {4, "Damp:\nSets the damping factor for high frequencies.\n"},
        {5, "LowFreq:\nAdjusts the low shelf frequency.\n"},
        {6, "LowGain:\nAdjusts the low shelf gain in the range of -oo to +6dB.\n"},
        {7, "HighFreq:\nAdjusts the high shelf frequency.\n"},
        {8, "HighGain:\nAdjusts the high shelf gain in the range of -oo to +6dB.\n"},
        {9, "Mix:\nSets the ratio between dry and effected signal.\n"},
        // The dash before "oo" is an en dash, U+2013, as UTF-8 bytes.
        {10, "Output:\nSets output gain in the range of \xE2\x80\x93oo to +12 dB.\n"},
        {11, "Size:\nSelects the size of the space of the mechanical reverberator.\n"},
        {12, "Width:\nSets the reverberator's stereo width\nin the range of 0 to 100%.\n"},
        {13, "Variation:\nSelects the tuning variation of the algorithm.\n"},
        {14, "MidFreq:\nAdjusts the midle peaking frequency.\n"},
        {15, "MidGain:\nAdjusts the middle peaking gain in the range of -18 to +18dB.\n"},
        {31, "Scrolls up the list of sizes."},
        {32, "Scrolls down the list of sizes."},
        {35, "Scrolls up the list of variations."},
        {36, "Scrolls down the list of variations."},
        {37, "Indicates the output level."},
        {40, "Click on the label to open the Rear Panel."},
        {41, "Click to close the About Box."},
        {1, "..."},
        {19, "..."},
        {33, "..."},
        {43, "..."},
        {-1, "..."},
    };
    // The tag in the failure message shows which case differs.
    for (const Case& c : cases)
        EXPECT_STREQ(getTooltipText(c.tag), c.text) << "tag " << c.tag;
    // Tag 42's text is built around the vendor address, so the expectation is assembled the same
    // way. Copying into std::string keeps the text past the next call.
    EXPECT_EQ(std::string(getTooltipText(42)),
              std::string("Click to open the ") + kVendorSiteAddress + " site.");
}

TEST(EditorTooltips, TheEnDashIsOneCharacterOfThreeBytes) {
    // Copied into a string at once, because the next getTooltipText call reuses the returned
    // buffer.
    const std::string text = getTooltipText(10);
    // Nine is the length of "range of ", so at points at the dash. The five bytes are the dash's
    // three UTF-8 bytes followed by "oo".
    const size_t at = text.find("range of ") + 9;
    EXPECT_EQ(text.substr(at, 5), "\xE2\x80\x93oo");
    // No ASCII hyphen form may appear anywhere in the text.
    EXPECT_EQ(text.find("-oo"), std::string::npos);
}

// Both calls return one buffer, so the first pointer now shows tag 37's text. A caller must copy a
// tooltip before asking for another.
TEST(EditorTooltips, TheNextCallOverwritesTheText) {
    const char* first = getTooltipText(0);
    const char* second = getTooltipText(37);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Indicates the output level.");
}

} // namespace
