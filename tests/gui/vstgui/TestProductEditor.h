#pragma once
// A small product editor for the editor view's tests, built like the product's: a 549 x 454 panel
// on the real background with the Decay knob (tag 3, with a tooltip), the output meter (37) and the
// title area that asks for the About box (40 -> notice 109); an About container shown by notice 109
// and hidden by 110. Widget edits leave through editParameterFromEditor; values come back through
// parameterChanged. Like the product's, it owns its two containers and deletes them when it closes.
// It records every call, in order, into a log the test can read.
#include "core/KVSBaseEditor.h"
#include "gui/engine/KVSEngineTypes.h"
#include "gui/engine/KVSViewContainer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class KVSAnimKnob;
class KVSKickButton;
class KVSMasterGraphicalEngine;
class KVSMovieMeter;

namespace ostrel::test {

class TestProductEditor : public KVSBaseEditor {
public:
    static constexpr KVSRect kRect{0, 0, 549, 454};
    static constexpr KVSRect kKnobRect{35, 67, 105, 137};
    static constexpr KVSRect kMeterRect{463, 356.5, 491, 423.5};
    static constexpr KVSRect kTitleRect{145, 12, 403, 33};
    static constexpr const char* kKnobTooltip = "Sets the reverb's decay time.";

    explicit TestProductEditor(KVSMasterGraphicalEngine* engine);

    void open() override;
    void close() override;
    void parameterChanged(int id, double value) override;
    void controlChanged(int tag, double value) override;
    void idle(int mouseButtons) override;
    void getRect(double* left, double* top, double* right, double* bottom) override;

    // "open", "close", "param <id> <value>", "control <tag> <value>", "idle <buttons>".
    std::vector<std::string> log;
    // The values (and notices) that arrived, in order.
    std::vector<std::pair<int, double>> parameters;
    std::vector<int> idleButtons;
    int opens = 0;

    KVSMasterGraphicalEngine* engine;
    std::unique_ptr<KVSViewContainer> panel;
    std::unique_ptr<KVSViewContainer> about;
    KVSAnimKnob* knob = nullptr;
    KVSMovieMeter* meter = nullptr;
    KVSKickButton* title = nullptr;
    bool aboutShown = false;
};

// The factory the views are given: a TestProductEditor.
KVSBaseEditor* makeTestProductEditor(KVSMasterGraphicalEngine* engine);
// The test editor of a view (null for any other editor).
TestProductEditor* testEditorOf(KVSBaseEditor* editor);

} // namespace ostrel::test
