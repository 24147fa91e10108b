#pragma once
// A user's hand on the product's editor in an open headless editor view, and what a host must hear
// of it, the same for every format: a drag of the Decay knob, of the PreDelay slider's handle and of
// the Size switch is one gesture (one begin at the press, a change per step, one end at the
// release); a wheel step, an Alt-click, a press on a list button and a typed value are one edit each
// (begin, change, end). A press that does not move is a gesture without a change, and a drag held at
// an end changes nothing more: the host gets a value only when it differs from the one it last got. Points are the panel's units; the hand turns them into window pixels at the
// view's zoom, below the preset bar's strip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/KVSParameterIds.h"
#include "core/KVSParameterTable.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/editor/KVSPanelLayout.h"
#include "gui/engine/KVSHorizontalSlider.h"
#include "gui/toolkit/CViewContainer.h"
#include "gui/toolkit/HeadlessPlatformFrame.h"
#include "gui/toolkit/VstKeyCode.h"
#include "gui/vstgui/CKVSBaseControlWrapper.h"
#include "gui/vstgui/KVSVSTGUIEditorWrapperV1.h"

namespace ostrel::test {

// The factory of the product's own editor, for the views of every format.
inline KVSBaseEditor* makeProductEditor(KVSMasterGraphicalEngine* engine) {
    return createProductEditor(engine);
}

class ProductEditorHand {
public:
    explicit ProductEditorHand(Korvalis::KVSVSTGUIEditorWrapperV1& view)
        : view(view), host(*VSTGUI::HeadlessPlatformFrame::of(view.getFrame())) {}

    void press(KVSPoint at, int buttons = VSTGUI::kLButton) { host.mouseDown(window(at), buttons); }
    void moveTo(KVSPoint at) { host.mouseMove(window(at), VSTGUI::kLButton); }
    void release(KVSPoint at) { host.mouseUp(window(at), VSTGUI::kLButton); }
    // A press and its release at the same place.
    void click(KVSPoint at, int buttons = VSTGUI::kLButton) {
        press(at, buttons);
        release(at);
    }
    void wheel(KVSPoint at, float distance) { host.wheel(window(at), distance); }
    // A press, steps of (dx, dy) with the button held, the release where the last step ended.
    void drag(KVSPoint from, double dx, double dy, int steps) {
        press(from);
        KVSPoint at = from;
        for (int i = 0; i < steps; ++i) {
            at = KVSPoint{at.x + dx, at.y + dy};
            moveTo(at);
        }
        release(at);
    }
    // A click into a widget's value box, the text typed, Return.
    void typeInto(KVSPoint box, const char* text) {
        click(box);
        host.typeText(text);
        VSTGUI::VstKeyCode enter;
        enter.virt = VSTGUI::VKEY_RETURN;
        host.keyDown(enter);
    }
    // The widget of a parameter id on the panel; null when there is none.
    KVSBaseControl* widgetOf(int id) const { return find(view.getFrame(), id); }

    static KVSPoint centre(const KVSRect& r) {
        return KVSPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

private:
    VSTGUI::CPoint window(KVSPoint at) const {
        const double zoom = view.getZoomFactor();
        return VSTGUI::CPoint(at.x * zoom, (at.y + kStrip) * zoom);
    }
    static KVSBaseControl* find(VSTGUI::CViewContainer* container, int id) {
        for (std::size_t i = 0; container && i < container->getNbViews(); ++i) {
            VSTGUI::CView* v = container->getView(i);
            if (auto* inner = dynamic_cast<VSTGUI::CViewContainer*>(v)) {
                if (KVSBaseControl* widget = find(inner, id))
                    return widget;
            } else if (auto* control = dynamic_cast<Korvalis::CKVSBaseControlWrapper*>(v)) {
                if (control->getWidget() && control->getWidget()->getTag() == id)
                    return control->getWidget();
            }
        }
        return nullptr;
    }

    static constexpr double kStrip = 52.0;
    Korvalis::KVSVSTGUIEditorWrapperV1& view;
    VSTGUI::HeadlessPlatformFrame& host;
};

struct PanelGesture {
    const char* name;
    int id; // the parameter it edits
    enum Changes {
        none, // a press that moves nothing
        one,
        many // a drag's steps
    } changes;
    std::function<void(ProductEditorHand&)> perform;
};

inline std::vector<PanelGesture> panelGestures() {
    using Layout = KVSPanelLayout;
    using Hand = ProductEditorHand;
    return {
        {"a drag of the Decay knob", kParamDecay, PanelGesture::many,
         [](Hand& h) {
             h.drag(Hand::centre(Layout::kDecayKnob), 0, -4, 5);
         }},
        {"a drag of the PreDelay slider's handle", kParamPreDelay, PanelGesture::many,
         [](Hand& h) {
             auto* slider = dynamic_cast<KVSHorizontalSlider*>(h.widgetOf(kParamPreDelay));
             ASSERT_NE(slider, nullptr);
             // Towards the side with room to move.
             const double dx = slider->getValue() < 0.5 ? 10.0 : -10.0;
             h.drag(Hand::centre(slider->getHandleRect()), dx, 0, 5);
         }},
        {"a drag over the Size switch", kParamSize, PanelGesture::many,
         [](Hand& h) {
             const KVSRect& r = Layout::kSizeSwitch;
             h.drag(KVSPoint{(r.left + r.right) / 2, r.top + 2}, 0, 12, 3);
         }},
        {"a click on the Decay knob", kParamDecay, PanelGesture::none,
         [](Hand& h) {
             h.click(Hand::centre(Layout::kDecayKnob));
         }},
        {"a click on the PreDelay slider's handle", kParamPreDelay, PanelGesture::none,
         [](Hand& h) {
             auto* slider = dynamic_cast<KVSHorizontalSlider*>(h.widgetOf(kParamPreDelay));
             ASSERT_NE(slider, nullptr);
             h.click(Hand::centre(slider->getHandleRect()));
         }},
        {"a wheel step on the Decay knob", kParamDecay, PanelGesture::one,
         [](Hand& h) {
             h.wheel(Hand::centre(Layout::kDecayKnob), 1.f);
         }},
        {"an Alt-click on the Decay knob", kParamDecay, PanelGesture::one,
         [](Hand& h) {
             h.click(Hand::centre(Layout::kDecayKnob), VSTGUI::kLButton | VSTGUI::kAlt);
         }},
        {"a press on the Size list's up button", kParamSize, PanelGesture::one,
         [](Hand& h) {
             h.click(Hand::centre(Layout::kSizeUp));
         }},
        {"a value typed into the Decay box", kParamDecay, PanelGesture::one,
         [](Hand& h) {
             h.typeInto(Hand::centre(Layout::largeKnobBox(Layout::kDecayKnob)), "25");
         }},
        // Last: the knob stays at its top.
        {"a drag of the Decay knob on past its top", kParamDecay, PanelGesture::many,
         [](Hand& h) {
             // 400 units up and right: the knob's whole range is 230.
             h.drag(Hand::centre(Layout::kDecayKnob), 20, -20, 10);
         }},
    };
}

// One edit as the host hears it, whatever the format calls it; value: a change's value.
struct HostEdit {
    enum Kind {
        begin,
        change,
        end
    } kind;
    int id;
    double value = 0.0;
    // Kind and parameter; values are checked on their own.
    bool operator==(const HostEdit& other) const { return kind == other.kind && id == other.id; }
};

// The edits among a host's records, in order: the records whose code (the member `code`) is one of
// codes (its begin, change and end), each with its parameter (idOf) and value (member `value`).
template <class Record, class Code, class Value, class IdOf>
std::vector<HostEdit> hostEditsOf(const std::vector<Record>& records, Code Record::*code,
                                  const Code (&codes)[3], IdOf idOf, Value Record::*value) {
    std::vector<HostEdit> edits;
    for (const Record& r : records)
        for (int kind = HostEdit::begin; kind <= HostEdit::end; ++kind)
            if (r.*code == codes[kind])
                edits.push_back({static_cast<HostEdit::Kind>(kind), idOf(r),
                                 kind == HostEdit::change ? static_cast<double>(r.*value) : 0.0});
    return edits;
}

inline std::string describe(const std::vector<HostEdit>& heard) {
    std::string out;
    for (const HostEdit& e : heard)
        out += std::string(e.kind == HostEdit::begin    ? "begin "
                           : e.kind == HostEdit::change ? "change "
                                                        : "end ") +
               std::to_string(e.id) + "; ";
    return out;
}

// One begin, the gesture's changes (none for a press that moves nothing, at least two for a drag,
// exactly one otherwise), one end, all of the gesture's parameter and nothing else. No change
// repeats the value of the one before it.
inline void expectOneGesture(const std::vector<HostEdit>& heard, const PanelGesture& gesture) {
    SCOPED_TRACE(describe(heard));
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), (HostEdit{HostEdit::begin, gesture.id}));
    EXPECT_EQ(heard.back(), (HostEdit{HostEdit::end, gesture.id}));
    for (std::size_t i = 1; i + 1 < heard.size(); ++i) {
        EXPECT_EQ(heard[i], (HostEdit{HostEdit::change, gesture.id})) << i;
        if (i > 1) {
            EXPECT_NE(heard[i].value, heard[i - 1].value) << i;
        }
    }
    const std::size_t changes = heard.size() - 2;
    switch (gesture.changes) {
        case PanelGesture::none: EXPECT_EQ(changes, 0u); break;
        case PanelGesture::one: EXPECT_EQ(changes, 1u); break;
        case PanelGesture::many: EXPECT_GE(changes, 2u); break;
    }
}

// Every gesture of panelGestures on the view, one at a time: the host's record cleared, the gesture,
// then what the host heard of it (heard) checked by expectOneGesture.
inline void expectEveryGestureHeardOnce(Korvalis::KVSVSTGUIEditorWrapperV1& view,
                                        const std::function<void()>& clear,
                                        const std::function<std::vector<HostEdit>()>& heard) {
    ProductEditorHand hand(view);
    for (const PanelGesture& gesture : panelGestures()) {
        SCOPED_TRACE(gesture.name);
        clear();
        gesture.perform(hand);
        expectOneGesture(heard(), gesture);
    }
}

} // namespace ostrel::test
