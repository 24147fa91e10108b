/*
 * Builds a test editor whose widgets talk to the engine in a loop. open creates a panel with a
 * knob (tag 3), a meter (37) and a title button (40), plus an about overlay holding one full-size
 * button (41). controlChanged turns widget edits into engine edits of parameters 3, 109 and 110,
 * and parameterChanged applies the engine's parameters back to the knob and meter and shows or
 * hides the overlay. Every method except getRect appends to log, so tests can check the order of
 * calls.
 */
#include "TestProductEditor.h"

#include "gui/editor/KVSSkinBitmaps.h"
#include "gui/engine/KVSAnimKnob.h"
#include "gui/engine/KVSKickButton.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSMovieMeter.h"

#include <cstdio>

namespace ostrel::test {

namespace {
// Formats as "what id value" with %g, so entry("param", 3, 0.5) gives "param 3 0.5".
std::string entry(const char* what, int id, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %d %g", what, id, value);
    return text;
}
} // namespace

TestProductEditor::TestProductEditor(KVSMasterGraphicalEngine* e) : engine(e) {}

void TestProductEditor::open() {
    ++opens;
    log.push_back("open");
    panel.reset(engine->createViewContainer(kRect));
    about.reset(engine->createViewContainer(kRect));
    // If the engine yields no container, the panel gets no widgets and is never added to the
    // engine.
    if (!panel || !about)
        return;
    panel->setBackground(getSkinBitmap(12101));
    engine->addViewContainer(panel.get());
    knob = new KVSAnimKnob(kKnobRect, 3, getSkinBitmap(12171), 301, 17);
    knob->setTooltip(kKnobTooltip);
    panel->addControl(knob);
    meter = new KVSMovieMeter(kMeterRect, 37, getSkinBitmap(12133), 19);
    panel->addControl(meter);
    title = new KVSKickButton(kTitleRect, 40, nullptr);
    panel->addControl(title);
    about->setBackgroundColour(KVSColour{25, 25, 25, 230});
    // The overlay is built here but only added to the engine when parameter 109 arrives.
    about->addControl(new KVSKickButton(kRect, 41, nullptr));
}

void TestProductEditor::close() {
    log.push_back("close");
    // A container still shown stays with the frame until it closes.
    panel.reset();
    about.reset();
    aboutShown = false;
    // parameterChanged checks these pointers, so after close it only logs.
    knob = nullptr;
    meter = nullptr;
    title = nullptr;
}

void TestProductEditor::parameterChanged(int id, double value) {
    log.push_back(entry("param", id, value));
    parameters.emplace_back(id, value);
    if (id == 3 && knob) {
        knob->setValue(value);
        knob->redraw(true);
    } else if (id == 37 && meter) {
        meter->setValue(value);
        meter->redraw(true);
    } else if (id == 109 && about && !aboutShown) {
        engine->addViewContainer(about.get());
        aboutShown = true;
    } else if (id == 110 && about && aboutShown) {
        engine->removeViewContainer(about.get());
        aboutShown = false;
    }
}

void TestProductEditor::controlChanged(int tag, double value) {
    log.push_back(entry("control", tag, value));
    // The buttons edit only when pressed (value >= 0.5) and always send 1.0, so their release is
    // logged but not forwarded.
    if (tag == 3)
        engine->editParameterFromEditor(3, value);
    else if (tag == 40 && value >= 0.5)
        engine->editParameterFromEditor(109, 1.0);
    else if (tag == 41 && value >= 0.5)
        engine->editParameterFromEditor(110, 1.0);
}

void TestProductEditor::idle(int mouseButtons) {
    log.push_back(entry("idle", mouseButtons, 0.0));
    idleButtons.push_back(mouseButtons);
}

void TestProductEditor::getRect(double* left, double* top, double* right, double* bottom) {
    *left = kRect.left;
    *top = kRect.top;
    *right = kRect.right;
    *bottom = kRect.bottom;
}

KVSBaseEditor* makeTestProductEditor(KVSMasterGraphicalEngine* engine) {
    return new TestProductEditor(engine);
}

// Null when the editor is not a TestProductEditor.
TestProductEditor* testEditorOf(KVSBaseEditor* editor) {
    return dynamic_cast<TestProductEditor*>(editor);
}

} // namespace ostrel::test
