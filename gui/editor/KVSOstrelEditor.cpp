/*
 * Builds and drives the product editor's panel and About box through the graphical engine. open
 * creates two view containers, shows only the panel and fills both with widgets whose pointers the
 * editor keeps. parameterChanged moves those widgets to values and notices from the host.
 * controlChanged turns widget edits, list-button presses and typed box entries into
 * editParameterFromEditor calls and leaves the widgets alone until the value comes back. The flags
 * isOpen and viewState, together with the null widget pointers after close, decide which calls
 * still have an effect; idle redraws the PreDelay box when parameterChanged marks it.
 */
#include "gui/editor/KVSOstrelEditor.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "gui/editor/KVSEditorTags.h"
#include "gui/editor/KVSEditorTooltips.h"
#include "gui/editor/KVSHostCredit.h"
#include "gui/editor/KVSPanelLayout.h"
#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/editor/KVSTypedValues.h"
#include "gui/engine/KVSAnimKnobEditBox.h"
#include "gui/engine/KVSFont.h"
#include "gui/engine/KVSHorizontalSliderEditBox.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSMovieMeter.h"
#include "gui/engine/KVSOnOffButton.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSTextLabelKick.h"
#include "gui/engine/KVSVendorSiteLinkButton.h"
#include "gui/engine/KVSVerticalSwitch.h"
#include "gui/engine/KVSViewContainer.h"

namespace {

using Layout = KVSPanelLayout;

// Images of the panel (see KVSSkinBitmaps).
constexpr KVSImageId kPanelBackground = 12101;
constexpr KVSImageId kLargeKnobStrip = 12171;
constexpr KVSImageId kSmallKnobStrip = 12177;
constexpr KVSImageId kPowerButton = 12132;
constexpr KVSImageId kMeterStrip = 12133;
constexpr KVSImageId kSliderHandle = 99990;
constexpr KVSImageId kSizeSwitch = 12105;
constexpr KVSImageId kVariationSwitch = 12106;
constexpr KVSImageId kListUpButton = 12110;
constexpr KVSImageId kListDownButton = 12111;

// Both knob strips hold 301 frames in 17 columns.
constexpr int kKnobFrames = 301;
// The strip is laid out as a grid that is kKnobColumns frames wide, and each knob is drawn from
// one of kKnobFrames frames.
constexpr int kKnobColumns = 17;
constexpr int kMeterFrames = 19;
constexpr int kBoxAlignment = 1; // centred
constexpr double kKnobWheelStep = 0.05;
// Only the Width knob gets this drag range, in addKnob.
constexpr double kWidthDragRange = 200.0;
// Shown in a knob's box until its first value arrives.
constexpr char kBoxPlaceholder[] = "BETATEXT";

constexpr KVSColour kBoxTextColour{200, 200, 200, 255};
constexpr KVSColour kAboutBackground{25, 25, 25, 230};
constexpr KVSColour kAboutTextColour{240, 240, 240, 255};

// Pairs a knob's rectangle and parameter id with the tag of the value box that edits it; that box
// tag is what applyTypedValue later matches.
struct KnobPlace {
    KVSRect rect;
    int tag;
    int boxTag;
};

// The small knobs, left to right and top to bottom.
const KnobPlace kSmallKnobs[] = {
    {Layout::kLowFreqKnob, kParamLowFreq, 22},   {Layout::kLowGainKnob, kParamLowGain, 23},
    {Layout::kMidFreqKnob, kParamMidFreq, 24},   {Layout::kMidGainKnob, kParamMidGain, 25},
    {Layout::kHighFreqKnob, kParamHighFreq, 26}, {Layout::kHighGainKnob, kParamHighGain, 27},
    {Layout::kWidthKnob, kParamWidth, 28},       {Layout::kOutputKnob, kParamOutput, 30},
};

// The large knobs place their boxes by a vertical offset given to the constructor, and the small
// knobs by a later call to layout.
const KnobPlace kLargeKnobs[] = {
    {Layout::kDecayKnob, kParamDecay, 20},
    {Layout::kDampKnob, kParamDamp, 21},
    {Layout::kMixKnob, kParamMix, 29},
};

struct ButtonPlace {
    KVSRect rect;
    int tag;
    KVSImageId image;
};

// The list buttons of Size and Variation, in the order they are shown.
const ButtonPlace kListButtons[] = {
    {Layout::kSizeUp, kTagSizeUp, kListUpButton},
    {Layout::kVariationUp, kTagVariationUp, kListUpButton},
    {Layout::kSizeDown, kTagSizeDown, kListDownButton},
    {Layout::kVariationDown, kTagVariationDown, kListDownButton},
};

// Size and Variation show three steps, at these values (the parameter table's steps 0, 1, 2).
const double kListStepValues[3] = {1.0 / 6.0, 0.5, 5.0 / 6.0};

// The step shown after the current value's, one up (+1) or down (-1), wrapping at both ends.
double nextListValue(double current, int direction) {
    // The +3 keeps the index non-negative. For example, step 0 going down gives (0 - 1 + 3) % 3 =
    // 2, which is 5/6, and step 2 going up gives (2 + 1 + 3) % 3 = 0, which is 1/6.
    const int step = threeWayStep(clampNormalised(current));
    return kListStepValues[(step + direction + 3) % 3];
}

// The widgets whose value is the parameter's own: every program parameter's but the unnamed
// one's and the two switches' (which count the other way round).
bool isPlainParameterTag(int tag) {
    // Size and Variation are left out because their switches show the inverted value, and
    // controlChanged flips it back for them.
    return tag >= 0 && tag < kNumProgramParameters && tag != kParamUnnamed && tag != kParamSize &&
           tag != kParamVariation;
}

bool isValueBoxTag(int tag) {
    // Tags 19 to 30: the PreDelay box and the knobs' boxes. kTagFirstBox has the same value as
    // kTagPreDelayBox.
    return tag >= kTagFirstBox && tag <= kTagLastBox;
}

} // namespace

KVSOstrelEditor* createProductEditor(KVSMasterGraphicalEngine* engine) {
    return new KVSOstrelEditor(engine);
}

// lastSize and lastVariation start at the parameters' start values, so a list button pressed
// before any value has arrived still steps from a defined point.
KVSOstrelEditor::KVSOstrelEditor(KVSMasterGraphicalEngine* graphicalEngine)
    : engine(graphicalEngine), lastSize(getParameterStartValue(kParamSize)),
      lastVariation(getParameterStartValue(kParamVariation)) {}

KVSOstrelEditor::~KVSOstrelEditor() {
    // The editor view closes the editor first; if it did not, the engine may be going too.
    release(false);
}

// Only pointers are cleared here; the widgets themselves belong to their views, and the null
// pointers make the checks in parameterChanged skip them.
void KVSOstrelEditor::resetControls() {
    power = nullptr;
    meter = nullptr;
    preDelay = nullptr;
    for (KVSAnimKnobEditBox*& knob : knobs)
        knob = nullptr;
    size = nullptr;
    variation = nullptr;
}

// The About container is taken off the engine only while it is shown. The destructor passes false
// so that it makes no engine calls; close passes true.
void KVSOstrelEditor::release(bool detachAbout) {
    if (detachAbout && engine && about && viewState == kViewAbout)
        engine->removeViewContainer(about.get());
    isOpen = false;
    viewState = kViewPanel;
    resetControls();
    // The About box (taken out first if it was shown) goes now with its widgets and fonts; the
    // panel stays shown until the frame closes.
    about.reset();
    panel.reset();
}

void KVSOstrelEditor::open() {
    // Reopening closes first, so the old containers and widget pointers never mix with the new
    // ones.
    if (isOpen)
        close();
    isOpen = true;
    // Every open starts on the panel, whatever was shown when the editor last closed.
    viewState = kViewPanel;
    // Marks the PreDelay box for one redraw on the first idle after opening.
    boxRefreshPending = true;
    if (!engine)
        return;

    engine->setBackground(getSkinBitmap(kPanelBackground));
    // A null container from the engine leaves that part unbuilt; the widget pointers then stay
    // null and the later calls skip them.
    panel.reset(engine->createViewContainer(panelRect));
    if (panel) {
        panel->setBackground(getSkinBitmap(kPanelBackground));
        engine->addViewContainer(panel.get());
    }
    // The About container is only created and filled here; it is added to the engine when the
    // kParamShowAbout notice arrives.
    about.reset(engine->createViewContainer(aboutRect));
    if (about) {
        about->setBackgroundColour(kAboutBackground);
        buildAbout();
    }
    if (panel)
        buildPanel();
}

void KVSOstrelEditor::close() {
    release(true);
}

void KVSOstrelEditor::buildAbout() {
    // Each font starts with a reference owned by this method, and those references are dropped at
    // the end of the method.
    KVSFont* titleFont = createFont("Arial", 26, 0);
    KVSFont* textFont = createFont("Arial", 12, 0);
    KVSFont* versionFont = createFont("Arial", 10, 0);

    // The whole surface closes the box, and so does every label on it.
    auto* surface = new KVSKickButton(aboutRect, kTagAboutSurface, nullptr);
    surface->setTooltip(getTooltipText(kTagAboutSurface));
    about->addControl(surface);

    // Every label carries kTagAboutSurface, so a click on any text closes the box just as a click
    // on the surface does.
    auto addLabel = [this](const KVSRect& rect, int alignment, const char* text, KVSFont* font) {
        auto* label = new KVSTextLabelKick(rect, kTagAboutSurface, nullptr, alignment);
        label->setColour(kAboutTextColour);
        label->setText(text);
        label->setFont(font);
        label->setTooltip(getTooltipText(kTagAboutSurface));
        about->addControl(label);
    };
    addLabel(KVSRect{0, 60, 549, 90}, kAlignCentre, "KVS Ostrel", titleFont);
    addLabel(KVSRect{238, 90, 358, 104}, kAlignRight, "v.1.0.1", versionFont);
    addLabel(KVSRect{0, 148, 549, 162}, kAlignCentre, "by:", textFont);

    // 200 units wide, centred.
    const double linkLeft = aboutRect.width() * 0.5 - 100.0;
    auto* link = new KVSVendorSiteLinkButton(KVSRect{linkLeft, 164, linkLeft + 200.0, 188}, kTagSiteLink);
    link->setTooltip(getTooltipText(kTagSiteLink));
    link->setNormalColour(kAboutTextColour);
    link->redraw(true);
    about->addControl(link);
    link->setValue(0.0);

    addLabel(KVSRect{0, 290, 549, 306}, kAlignCentre, getHostCreditText(), textFont);

    // The labels hold their own references.
    for (KVSFont* font : {titleFont, textFont, versionFont})
        if (font)
            font->forget();
}

void KVSOstrelEditor::addKnob(const KVSRect& rect, int tag, int boxTag, bool large) {
    // The last argument is true for every knob, and the PreDelay slider passes true in the same
    // place.
    auto* knob = new KVSAnimKnobEditBox(
        panel.get(), rect, tag, boxTag, getSkinBitmap(large ? kLargeKnobStrip : kSmallKnobStrip), kKnobFrames,
        kKnobColumns, large ? Layout::kLargeKnobBoxOffsetY : 0.0, Layout::kBoxHeight, kBoxAlignment, true);
    knob->setTooltip(getTooltipText(tag));
    knob->setDefaultValue(getParameterDefault(tag));
    knob->setWheelStep(kKnobWheelStep);
    if (tag == kParamWidth)
        knob->setDragRange(kWidthDragRange);
    // Stays until parameterChanged writes the first formatted value.
    knob->setText(kBoxPlaceholder);
    knob->setTextColour(kBoxTextColour);
    if (KVSTextEdit* box = knob->getBox())
        box->setFont(gFontArial11);
    if (!large)
        knob->layout(Layout::kSmallKnobBoxOffset);
    // Indexed by parameter id; parameterChanged and applyTypedValue depend on this mapping.
    knobs[tag] = knob;
}

void KVSOstrelEditor::buildPanel() {
    power = new KVSOnOffButton(Layout::kPower, kParamPower, getSkinBitmap(kPowerButton));
    power->setTooltip(getTooltipText(kParamPower));
    panel->addControl(power);

    meter = new KVSMovieMeter(Layout::kMeter, kParamOutputMeter, getSkinBitmap(kMeterStrip), kMeterFrames);
    meter->setTooltip(getTooltipText(kParamOutputMeter));
    panel->addControl(meter);

    // The slider gets its value box through the same edit-box base as the knobs; applyTypedValue
    // reaches both through it.
    preDelay = new KVSHorizontalSliderEditBox(panel.get(), Layout::kPreDelaySlider, kParamPreDelay,
                                              kTagPreDelayBox, getSkinBitmap(kSliderHandle), nullptr, 14,
                                              Layout::kBoxHeight, kBoxAlignment, true);
    preDelay->setDefaultValue(getParameterDefault(kParamPreDelay));
    preDelay->setTooltip(getTooltipText(kParamPreDelay));
    preDelay->layout(Layout::kPreDelayBoxOffset);
    preDelay->setOffset(Layout::kPreDelayBoxInset);
    if (KVSTextEdit* box = preDelay->getBox())
        box->setFont(gFontArial11);
    preDelay->setTextColour(kBoxTextColour);
    // Every widget is added to the panel in the order built here.
    if (KVSTextEdit* box = preDelay->getBox())
        box->setTextInset(KVSPoint{0, 0});

    for (const KnobPlace& k : kSmallKnobs)
        addKnob(k.rect, k.tag, k.boxTag, false);

    size = new KVSVerticalSwitch(Layout::kSizeSwitch, kParamSize, getSkinBitmap(kSizeSwitch), 3);
    size->setTooltip(getTooltipText(kParamSize));
    panel->addControl(size);
    variation =
        new KVSVerticalSwitch(Layout::kVariationSwitch, kParamVariation, getSkinBitmap(kVariationSwitch), 3);
    variation->setTooltip(getTooltipText(kParamVariation));
    panel->addControl(variation);

    for (const ButtonPlace& b : kListButtons) {
        auto* button = new KVSKickButton(b.rect, b.tag, getSkinBitmap(b.image));
        button->setTooltip(getTooltipText(b.tag));
        panel->addControl(button);
    }

    for (const KnobPlace& k : kLargeKnobs)
        addKnob(k.rect, k.tag, k.boxTag, true);

    // The title area: a click opens the About box.
    auto* title = new KVSKickButton(Layout::kTitle, kTagTitle, nullptr);
    title->setTooltip(getTooltipText(kTagTitle));
    panel->addControl(title);
}

void KVSOstrelEditor::parameterChanged(int id, double value) {
    if (!isOpen)
        return;
    char text[32];
    // Any parameter that has a knob is handled here and never reaches the switch below.
    if (id >= 0 && id < kNumProgramParameters && knobs[id]) {
        knobs[id]->setValue(value);
        getParameterDisplay(id, value, text);
        knobs[id]->setText(text);
        return;
    }
    switch (id) {
        case kParamPower:
            if (power) {
                // Rounds the clamped value to 0 or 1, so 0.4 gives 0 and 0.6 gives 1.
                power->setValue(static_cast<int>(clampNormalised(value) + 0.5));
                power->redraw(true);
            }
            break;
        case kParamPreDelay:
            if (preDelay) {
                const double shown = preDelay->getValue();
                // A NaN never compares equal, so the isnan checks make sure a NaN on either side
                // still asks for a redraw.
                if (value != shown || std::isnan(value) || std::isnan(shown))
                    boxRefreshPending = true;
                preDelay->setValue(value);
                getParameterDisplay(id, value, text);
                preDelay->setText(text);
            }
            break;
        // The switches show their positions top to bottom, the parameter counts bottom to top.
        case kParamSize:
            // Recorded even while the switch is missing, so that stepList always steps from the
            // host's latest value.
            lastSize = value;
            if (size) {
                // A parameter value of 1/6 puts the switch at 5/6.
                size->setValue(1.0 - value);
                size->redraw(true);
            }
            break;
        case kParamVariation:
            lastVariation = value;
            if (variation) {
                variation->setValue(1.0 - value);
                variation->redraw(true);
            }
            break;
        case kParamOutputMeter:
            if (meter) {
                // The exponent 0.75 lifts low levels, for example 0.5 shows as about 0.595.
                meter->setValue(std::pow(clampNormalised(value), 0.75));
                meter->redraw(true);
            }
            break;
        case kParamShowAbout:
            // Showing and hiding act only on these notices, and each one acts only when the view
            // state actually changes.
            if (engine && panel && about && viewState != kViewAbout) {
                engine->addViewContainer(about.get());
                viewState = kViewAbout;
            }
            break;
        case kParamHideAbout:
            if (engine && panel && about && viewState == kViewAbout) {
                engine->removeViewContainer(about.get());
                viewState = kViewPanel;
            }
            break;
        default: break;
    }
}

void KVSOstrelEditor::controlChanged(int tag, double value) {
    // Nothing is sent once the editor is closed or has no engine.
    if (!isOpen || !engine)
        return;
    if (isPlainParameterTag(tag)) {
        engine->editParameterFromEditor(tag, value);
        return;
    }
    switch (tag) {
        case kParamSize:
        // The inverse of parameterChanged's flip, so a switch value of 0 (the top) sends 1.0.
        case kParamVariation: engine->editParameterFromEditor(tag, 1.0 - value); break;
        // A kick button reports its press as 1 (a release, if any, as 0).
        case kTagSizeUp:
            if (value >= 0.5)
                stepList(kParamSize, lastSize, +1);
            break;
        case kTagSizeDown:
            if (value >= 0.5)
                stepList(kParamSize, lastSize, -1);
            break;
        case kTagVariationUp:
            if (value >= 0.5)
                stepList(kParamVariation, lastVariation, +1);
            break;
        case kTagVariationDown:
            if (value >= 0.5)
                stepList(kParamVariation, lastVariation, -1);
            break;
        // The box is shown or hidden when the notice comes back, which the preset bar sees too.
        case kTagTitle:
            // Only the notice is sent here; viewState changes when parameterChanged receives it
            // back.
            if (viewState == kViewPanel)
                engine->editParameterFromEditor(kParamShowAbout, 1.0);
            break;
        case kTagAboutSurface:
            if (viewState == kViewAbout)
                engine->editParameterFromEditor(kParamHideAbout, 1.0);
            break;
        default:
            // Any other value-box tag means an entry was typed into that box.
            if (isValueBoxTag(tag))
                applyTypedValue(tag);
            break;
    }
}

void KVSOstrelEditor::stepList(int id, double& lastValue, int direction) {
    // A second press before the host's answer steps on from the value just sent.
    lastValue = nextListValue(lastValue, direction);
    // For example, if lastSize sits at the table's step 1 (0.5), two quick presses up send 5/6 and
    // then 1/6.
    engine->editParameterFromEditor(id, lastValue);
}

void KVSOstrelEditor::applyTypedValue(int boxTag) {
    KVSBaseControl* widget = nullptr;
    KVSAdditionEditLabelForOtherControls* owner = nullptr;
    // PreDelay is checked first and then every knob, and a later match replaces an earlier one;
    // widget and owner always point to the same object.
    if (preDelay && preDelay->getBoxTag() == boxTag) {
        widget = preDelay;
        owner = preDelay;
    }
    for (KVSAnimKnobEditBox* knob : knobs) {
        if (knob && knob->getBoxTag() == boxTag) {
            widget = knob;
            owner = knob;
        }
    }
    KVSTextEdit* box = owner ? owner->getBox() : nullptr;
    if (!box)
        return;

    // The box belongs to the widget, so the parameter id is the widget's own tag and not the box
    // tag.
    const int id = widget->getTag();
    char text[KVSTextEdit::kMaxTextLength + 1] = {};
    if (const char* typed = box->getText())
        std::strncpy(text, typed, sizeof text - 1);
    // Units as the boxes show them may be typed along.
    for (const char* unit : {"dB", "db", "DB", "Db", "Hz", "HZ", "hZ", "hz", "%"})
        replaceSubstring(text, unit, "");

    double number = 0.0;
    // The fallback result is the widget's current value, which a failed conversion leaves in
    // place.
    double result = widget->getValue();
    const bool accepted = validateTypedNumber(text, &number) && typedValueToNormalised(id, number, &result);
    box->ownerMouseDown();
    if (!accepted) {
        // The box goes back to the shown text, and the current value is read again so that the
        // send below repeats it.
        owner->revertText();
        result = widget->getValue();
    }
    // A refused entry sends the unchanged value again.
    engine->editParameterFromEditor(id, clampNormalised(result));
}

// Reports only the panel rectangle; the About box uses the same one.
void KVSOstrelEditor::getRect(double* left, double* top, double* right, double* bottom) {
    *left = panelRect.left;
    *top = panelRect.top;
    *right = panelRect.right;
    *bottom = panelRect.bottom;
}

void KVSOstrelEditor::idle(int) {
    if (!boxRefreshPending)
        return;
    // The flag is cleared before the redraw, so one request gives exactly one redraw; the
    // mouse-button argument is not used.
    boxRefreshPending = false;
    if (preDelay)
        preDelay->KVSAdditionEditLabelForOtherControls::redraw(true);
}
