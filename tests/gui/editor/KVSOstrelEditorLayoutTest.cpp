// What the product editor builds when it opens: every widget of the panel and the About box in
// order, with its class, tag, rectangle, image, tooltip and settings; only the panel shown.
#include <gtest/gtest.h>

#include <string>

#include "OstrelEditorFixture.h"
#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"
#include "core/KVSVendor.h"
#include "gui/editor/KVSEditorTooltips.h"
#include "gui/editor/KVSHostCredit.h"
#include "gui/editor/KVSPanelLayout.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSHorizontalSliderEditBox.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/engine/KVSOnOffButton.h"
#include "gui/engine/KVSTextLabelKick.h"
#include "gui/engine/KVSVendorSiteLinkButton.h"
#include "gui/engine/KVSVerticalSwitch.h"

namespace ostrel::test {
namespace {

// The widget classes a table entry can expect. isKind maps each one to the class it checks with
// dynamic_cast.
enum class Kind {
    onOff,
    meter,
    box,
    slider,
    knob,
    verticalSwitch,
    kick,
    label,
    link,
};

// True when w is that class or derives from it, so box accepts any text edit. The final return
// covers a value outside the enumerators.
bool isKind(KVSBaseControl* w, Kind kind) {
    switch (kind) {
        case Kind::onOff: return dynamic_cast<KVSOnOffButton*>(w);
        case Kind::meter: return dynamic_cast<KVSMovieMeter*>(w);
        case Kind::box: return dynamic_cast<KVSTextEdit*>(w);
        case Kind::slider: return dynamic_cast<KVSHorizontalSliderEditBox*>(w);
        case Kind::knob: return dynamic_cast<KVSAnimKnobEditBox*>(w);
        case Kind::verticalSwitch: return dynamic_cast<KVSVerticalSwitch*>(w);
        case Kind::kick: return dynamic_cast<KVSKickButton*>(w);
        case Kind::label: return dynamic_cast<KVSTextLabelKick*>(w);
        case Kind::link: return dynamic_cast<KVSVendorSiteLinkButton*>(w);
    }
    return false;
}

// One expected widget. Its position in a table is its place in the container's order.
struct Placed {
    Kind kind;
    int tag;
    KVSRect rect;
    KVSImageId image; // -1: no image
    int tooltipTag;   // the tag whose tooltip it carries (a box: its owner's)
};

// The panel from back to front; each value box comes right before its knob or slider.
const Placed kPanel[] = {
    {Kind::onOff, 0, {40, 328, 104, 444}, 12132, 0},
    {Kind::meter, 37, {463, 356.5, 491, 423.5}, 12133, 37},
    {Kind::box, 19, {453.5, 177, 500.5, 187}, -1, 2},
    {Kind::slider, 2, {98.5, 163, 585.5, 214}, -1, 2},
    {Kind::box, 22, {34, 302, 89, 312}, -1, 5},
    {Kind::knob, 5, {33, 241, 89, 312}, 12177, 5},
    {Kind::box, 23, {117, 302, 172, 312}, -1, 6},
    {Kind::knob, 6, {116, 241, 172, 312}, 12177, 6},
    {Kind::box, 24, {206, 302, 261, 312}, -1, 14},
    {Kind::knob, 14, {205, 241, 261, 312}, 12177, 14},
    {Kind::box, 25, {289, 302, 344, 312}, -1, 15},
    {Kind::knob, 15, {288, 241, 344, 312}, 12177, 15},
    {Kind::box, 26, {379, 302, 434, 312}, -1, 7},
    {Kind::knob, 7, {378, 241, 434, 312}, 12177, 7},
    {Kind::box, 27, {461.5, 302, 516.5, 312}, -1, 8},
    {Kind::knob, 8, {460.5, 241, 516.5, 312}, 12177, 8},
    {Kind::box, 28, {154, 421, 209, 431}, -1, 12},
    {Kind::knob, 12, {153, 360, 209, 431}, 12177, 12},
    {Kind::box, 30, {342, 421, 397, 431}, -1, 10},
    {Kind::knob, 10, {341, 360, 397, 431}, 12177, 10},
    {Kind::verticalSwitch, 11, {153, 73, 214, 112}, 12105, 11},
    {Kind::verticalSwitch, 13, {337, 73, 396, 112}, 12106, 13},
    {Kind::kick, 31, {148, 126, 183, 156}, 12110, 31},
    {Kind::kick, 35, {332, 126, 367, 156}, 12110, 35},
    {Kind::kick, 32, {183, 126, 218, 156}, 12111, 32},
    {Kind::kick, 36, {367, 126, 402, 156}, 12111, 36},
    {Kind::box, 20, {35, 145, 105, 155}, -1, 3},
    {Kind::knob, 3, {35, 67, 105, 155}, 12171, 3},
    {Kind::box, 21, {441, 145, 511, 155}, -1, 4},
    {Kind::knob, 4, {441, 67, 511, 155}, 12171, 4},
    {Kind::box, 29, {238, 430, 308, 440}, -1, 9},
    {Kind::knob, 9, {238, 352, 308, 440}, 12171, 9},
    {Kind::kick, 40, {145, 12, 403, 33}, -1, 40},
};

// The About box from back to front: the full-size close button comes first, then the labels and
// the site link. The labels carry tag 41 and its tooltip.
const Placed kAbout[] = {
    {Kind::kick, 41, {0, 0, 549, 454}, -1, 41},         {Kind::label, 41, {0, 60, 549, 90}, -1, 41},
    {Kind::label, 41, {238, 90, 358, 104}, -1, 41},     {Kind::label, 41, {0, 148, 549, 162}, -1, 41},
    {Kind::link, 42, {174.5, 164, 374.5, 188}, -1, 42}, {Kind::label, 41, {0, 290, 549, 306}, -1, 41},
};

// Prints a rectangle's four fields for a failure message.
std::string describe(const KVSRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

// Gives -1 both when there is no bitmap and when the bitmap is not a FakeBitmap, which matches the
// tables' -1.
KVSImageId imageOf(KVSBaseControl* w) {
    auto* bitmap = dynamic_cast<FakeBitmap*>(w->getBitmap());
    return bitmap ? bitmap->imageId() : -1;
}

// Compares a container's widgets with a table, entry by entry in order. Each widget is checked
// both on the control and on the toolkit view it created.
template <size_t N>
void expectWidgets(const std::vector<KVSBaseControl*>& widgets, const Placed (&expected)[N]) {
    // Asserted first so the loop never indexes past either list.
    ASSERT_EQ(widgets.size(), N);
    for (size_t i = 0; i < N; ++i) {
        const Placed& e = expected[i];
        KVSBaseControl* w = widgets[i];
        // Widgets are numbered from 1 in the trace.
        SCOPED_TRACE("widget " + std::to_string(i + 1) + ", tag " + std::to_string(e.tag));
        EXPECT_TRUE(isKind(w, e.kind));
        EXPECT_EQ(w->getTag(), e.tag);
        EXPECT_EQ(w->getRect(), e.rect) << describe(w->getRect());
        EXPECT_EQ(imageOf(w), e.image);
        ASSERT_NE(w->getTooltip(), nullptr);
        // A value box carries its owner's tooltip, so the text is looked up by tooltipTag, not by
        // tag.
        EXPECT_STREQ(w->getTooltip(), getTooltipText(e.tooltipTag));
        // The toolkit view got the same tag, place and tooltip.
        FakeView* view = FakeViewContainer::viewOf(w);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->viewSize, e.rect);
        EXPECT_EQ(view->tooltip, getTooltipText(e.tooltipTag));
    }
}

TEST_F(OstrelEditorTest, PanelHoldsEveryWidgetInOrderWithBoxesFirst) {
    expectWidgets(panelWidgets(), kPanel);
}

// The artwork draws the value boxes' windows at the layout's box places, so those must be where
// the editor's widgets put their boxes.
TEST_F(OstrelEditorTest, ValueBoxesSitAtTheLayoutsBoxPlaces) {
    using L = KVSPanelLayout;
    // Each box's expected place comes from the panel layout the artwork uses. Decay, damp and mix
    // use the large-knob box and the other knobs the small-knob box.
    const struct {
        int boxTag;
        KVSRect place;
    } boxes[] = {
        {19, L::kPreDelayBox},
        {20, L::largeKnobBox(L::kDecayKnob)},
        {21, L::largeKnobBox(L::kDampKnob)},
        {22, L::smallKnobBox(L::kLowFreqKnob)},
        {23, L::smallKnobBox(L::kLowGainKnob)},
        {24, L::smallKnobBox(L::kMidFreqKnob)},
        {25, L::smallKnobBox(L::kMidGainKnob)},
        {26, L::smallKnobBox(L::kHighFreqKnob)},
        {27, L::smallKnobBox(L::kHighGainKnob)},
        {28, L::smallKnobBox(L::kWidthKnob)},
        {29, L::largeKnobBox(L::kMixKnob)},
        {30, L::smallKnobBox(L::kOutputKnob)},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE("box " + std::to_string(b.boxTag));
        // Asserted first, so a missing box stops this case before getRect is called on null.
        ASSERT_NE(box(b.boxTag), nullptr);
        EXPECT_EQ(box(b.boxTag)->getRect(), b.place) << describe(box(b.boxTag)->getRect());
    }
}

TEST_F(OstrelEditorTest, AboutBoxHoldsItsSixWidgetsInOrder) {
    expectWidgets(aboutWidgets(), kAbout);
}

TEST_F(OstrelEditorTest, OnlyThePanelIsShownOnTheSkinBackground) {
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(about(), nullptr);
    // The About container exists but is not attached; only the panel is shown.
    EXPECT_EQ(engine.shownContainers(), std::vector<FakeViewContainer*>{panel()});
    EXPECT_FALSE(about()->isAttached());
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewPanel);

    KVSRect size;
    panel()->getViewSize(&size);
    // Both containers cover the whole 549 by 454 editor.
    EXPECT_EQ(size, (KVSRect{0, 0, 549, 454}));
    about()->getViewSize(&size);
    EXPECT_EQ(size, (KVSRect{0, 0, 549, 454}));
    EXPECT_EQ(engine.background, getSkinBitmap(12101));
    EXPECT_EQ(panel()->node()->background, getSkinBitmap(12101));
    // The About box is checked by its background colour, the panel by its bitmap.
    EXPECT_EQ(about()->node()->backgroundColour, (KVSColour{25, 25, 25, 230}));
    // The About box's surface is one button: a click anywhere on it closes the box.
    for (KVSPoint p : {KVSPoint{1, 1}, KVSPoint{540, 440}, KVSPoint{274, 230}})
        EXPECT_EQ(about()->getTagAt(p, false), 41);
}

TEST_F(OstrelEditorTest, KnobsCarryTheirSettingsAndOnlyWidthItsOwnDragRange) {
    // A throwaway knob gives the drag range its constructor sets, so the test needs no copy of
    // that number.
    const double constructorDragRange =
        KVSAnimKnobEditBox(nullptr, KVSRect{0, 0, 55, 55}, 5, 22, nullptr, 301, 17, 0, 10, 1, false)
            .getDragRange();
    int knobs = 0;
    for (KVSBaseControl* w : panelWidgets()) {
        auto* knob = dynamic_cast<KVSAnimKnobEditBox*>(w);
        if (!knob)
            continue;
        ++knobs;
        const int tag = knob->getTag();
        SCOPED_TRACE("knob " + std::to_string(tag));
        EXPECT_EQ(knob->getDefaultValue(), getParameterDefault(tag));
        EXPECT_EQ(knob->getWheelStep(), 0.05);
        // Tag 12, Width in the tooltip table, sets its own range of 200. Every other knob keeps
        // the constructor's range.
        EXPECT_EQ(knob->getDragRange(), tag == 12 ? 200.0 : constructorDragRange);
        EXPECT_EQ(knob->getFrames(), 301);
        EXPECT_EQ(knob->getNormalTextColour(), (KVSColour{200, 200, 200, 255}));
        ASSERT_NE(knob->getBox(), nullptr);
        EXPECT_EQ(knob->getBox()->getFont(), gFontArial11);
        // Until the first value arrives.
        EXPECT_STREQ(knob->getBox()->getText(), "BETATEXT");
        // The box's toolkit view shows the same placeholder as the box.
        EXPECT_EQ(FakeViewContainer::textViewOf(knob->getBox())->text, "BETATEXT");
    }
    // Eleven knobs, as in kPanel. Without this count, a missing knob would still pass the loop.
    EXPECT_EQ(knobs, 11);
}

TEST_F(OstrelEditorTest, SliderCarriesTheHandleAndItsBoxSettings) {
    auto* slider = dynamic_cast<KVSHorizontalSliderEditBox*>(widget(2));
    ASSERT_NE(slider, nullptr);
    // The slider draws only a handle and has no bitmap of its own.
    EXPECT_EQ(slider->getHandle(), getSkinBitmap(99990));
    EXPECT_EQ(slider->getBitmap(), nullptr);
    EXPECT_EQ(slider->getDefaultValue(), getParameterDefault(2));
    EXPECT_EQ(slider->getNormalTextColour(), (KVSColour{200, 200, 200, 255}));
    ASSERT_NE(slider->getBox(), nullptr);
    EXPECT_EQ(slider->getBox()->getFont(), gFontArial11);
    // The slider's value box puts its text with no inset.
    EXPECT_EQ(slider->getBox()->getTextInset(), (KVSPoint{0, 0}));
}

TEST_F(OstrelEditorTest, OtherWidgetsCarryTheirFramesAndPositions) {
    auto* meter = dynamic_cast<KVSMovieMeter*>(widget(37));
    ASSERT_NE(meter, nullptr);
    // The meter and the two switches are checked by frame count and by number of positions.
    EXPECT_EQ(meter->getFrames(), 19);
    for (int tag : {11, 13}) {
        auto* s = dynamic_cast<KVSVerticalSwitch*>(widget(tag));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPositions(), 3);
    }
}

TEST_F(OstrelEditorTest, AboutLabelsShowTheirTextsInTheirFonts) {
    struct Label {
        const char* text;
        int alignment;
        double fontSize;
    };
    // Listed in the order the labels appear in kAbout. The fourth label shows the host credit.
    const Label labels[] = {
        {"KVS Ostrel", 1, 26}, {"v.1.0.1", 2, 10}, {"by:", 1, 12}, {getHostCreditText(), 1, 12}};
    std::vector<KVSTextLabelKick*> shown;
    for (KVSBaseControl* w : aboutWidgets())
        if (auto* l = dynamic_cast<KVSTextLabelKick*>(w))
            shown.push_back(l);
    ASSERT_EQ(shown.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_STREQ(shown[i]->getText(), labels[i].text);
        EXPECT_EQ(shown[i]->getAlignment(), labels[i].alignment);
        EXPECT_EQ(shown[i]->getColour(), (KVSColour{240, 240, 240, 255}));
        ASSERT_NE(shown[i]->getFont(), nullptr);
        EXPECT_STREQ(shown[i]->getFont()->getName(), "Arial");
        EXPECT_EQ(shown[i]->getFont()->getSize(), labels[i].fontSize);
        EXPECT_EQ(static_cast<FakeFont*>(shown[i]->getFont())->style(), 0);
    }
    // Outside the AAX flavour, the credit names the VST technology.
    EXPECT_STREQ(getHostCreditText(), "VST PlugIn Technology by Steinberg");

    // Entry 4 of kAbout is the site link.
    auto* link = dynamic_cast<KVSVendorSiteLinkButton*>(aboutWidgets().at(4));
    ASSERT_NE(link, nullptr);
    EXPECT_STREQ(link->getText(), kVendorSiteAddress);
    EXPECT_EQ(link->getNormalColour(), (KVSColour{240, 240, 240, 255}));
    EXPECT_EQ(link->getValue(), 0.0);
}

TEST_F(OstrelEditorTest, WidgetsStartAtTheDefaultProgram) {
    double program[16];
    // Factory preset 0 fills all 16 values, indexed by parameter tag.
    getFactoryPreset(0, program, nullptr, nullptr);
    for (KVSBaseControl* w : panelWidgets()) {
        const int tag = w->getTag();
        // Tags outside 0 to 15 are not parameters, and value boxes are skipped, so only knobs,
        // sliders, switches and buttons are compared.
        if (tag < 0 || tag > 15 || dynamic_cast<KVSTextEdit*>(w))
            continue;
        SCOPED_TRACE("tag " + std::to_string(tag));
        EXPECT_EQ(w->getValue(), program[tag]);
    }
}

// Without a frame, open builds no containers and makes no fonts. Parameter changes, idle and close
// must then run without them.
TEST(OstrelEditorWithoutFrame, BuildsNothingAndIgnoresEverything) {
    FakeModuleFonts fonts;
    FakeImageBitmaps images;
    FakeEngine engine(false);
    std::unique_ptr<KVSOstrelEditor> editor(createProductEditor(&engine));
    const int liveFonts = FakeFont::liveCount();
    const int containers = FakeViewContainer::liveCount();
    editor->open();
    EXPECT_EQ(editor->getPanelContainer(), nullptr);
    EXPECT_EQ(editor->getAboutContainer(), nullptr);
    EXPECT_EQ(FakeFont::liveCount(), liveFonts);
    // Both a tag no widget has and a knob's tag are sent, and neither may reach the missing
    // containers.
    editor->parameterChanged(109, 1.0);
    editor->parameterChanged(5, 0.3);
    editor->idle(0);
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewPanel);
    editor->close();
    // After close, no view container made by the editor is left alive.
    EXPECT_EQ(FakeViewContainer::liveCount(), containers);
}

} // namespace
} // namespace ostrel::test
