#pragma once
// Shared by the tests of the text and option-menu views: an editor that is also the engine the
// views reach through their listener, recording in one sequence what the listener and the engine
// hear (edit gestures, value changes with the widget's text at that moment, frame redraws), a
// counting listener, and a kind-10 widget (no class of the product has that kind).
#include <string>
#include <vector>

#include "BindingTestSupport.h"
#include "gui/engine/KVSMasterGraphicalEngine.h"
#include "gui/engine/KVSTextEdit.h"
#include "gui/engine/KVSTextViewSource.h"

namespace ostrel::test {

class EngineEditor : public TestEditor, public KVSMasterGraphicalEngine {
public:
    void valueChanged(CControl* control) override {
        TestEditor::valueChanged(control);
        std::string entry = "change " + std::to_string(control->getTag());
        if (auto* view = dynamic_cast<KVSEngineView*>(control))
            if (auto* field = dynamic_cast<KVSTextEdit*>(view->getWidget()))
                entry += std::string(" ") + field->getText();
        heard.push_back(entry);
    }
    void controlBeginEdit(CControl* control) override {
        heard.push_back("begin " + std::to_string(control->getTag()));
    }
    void controlEndEdit(CControl* control) override {
        heard.push_back("end " + std::to_string(control->getTag()));
    }
    void invalidateAll() override { heard.push_back("redraw"); }

    // What was heard apart from the frame redraws.
    std::vector<std::string> edits() const {
        std::vector<std::string> out;
        for (const auto& h : heard)
            if (h != "redraw")
                out.push_back(h);
        return out;
    }
    int redraws() const {
        int n = 0;
        for (const auto& h : heard)
            n += h == "redraw";
        return n;
    }

    void setBackground(KVSBitmap*) override {}
    void setBackgroundImage(KVSImageId) override {}
    void addViewContainer(KVSViewContainer*) override {}
    void removeViewContainer(KVSViewContainer*) override {}
    KVSViewContainer* createViewContainer(const KVSRect&) override { return nullptr; }
    bool hasViewContainer(KVSViewContainer*, bool) override { return false; }
    KVSBitmap* createBitmap(KVSImageId, int) override { return nullptr; }
    void getMousePosition(KVSPoint*) override {}
    void getMouseButtons(int*) override {}
    void setKnobMode(int) override {}
    void editParameterFromEditor(int, double) override {}
    void setViewRect(int, int) override {}
    void setResizeBatch(bool) override {}
    void* getUserData() override { return nullptr; }
    KVSBaseEditor* getEditor() override { return nullptr; }
    bool controlMouseDown(int, int*) override { return false; }
    void openAddress(const char*) override {}

    std::vector<std::string> heard;
};

// A listener registered on a control besides its main one: counts what it is told.
struct CountingListener : IControlListener {
    void valueChanged(CControl*) override { ++told; }
    int told = 0;
};

// A text label widget: what the label view reads from a widget of kind 10.
class TestLabelWidget : public KVSBaseControl, public KVSTextViewSource {
public:
    TestLabelWidget(const KVSRect& rect, const char* text, KVSFont* font, int alignment)
        : KVSBaseControl(rect, 33, nullptr, kKindTextLabel), text(text), font(font), alignment(alignment) {}

    const char* getText() override { return text.c_str(); }
    void setText(const char* newText) override { text = newText ? newText : ""; }
    KVSColour getFontColour() override { return colour; }
    KVSFont* getFont() override { return font; }
    int getAlignment() override { return alignment; }
    KVSPoint getTextInset() override { return KVSPoint{}; }
    int getStyle() override { return 0; }

    KVSColour colour{200, 210, 220, 255};

private:
    std::string text;
    KVSFont* font;
    int alignment;
};

} // namespace ostrel::test
