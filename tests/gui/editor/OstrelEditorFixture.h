#pragma once
// The product editor opened on the fake engine, with fake module fonts and skin bitmaps: the
// engine passes widget edits on to the editor, as the editor view does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GuiFakes.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/engine/KVSAdditionEditLabelForOtherControls.h"
#include "gui/engine/KVSBaseControl.h"
#include "gui/engine/KVSTextEdit.h"

namespace ostrel::test {

class OstrelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::unique_ptr<KVSOstrelEditor>(createProductEditor(&engine));
        engine.editor = editor.get();
        editor->open();
    }
    void TearDown() override {
        engine.editor = nullptr;
        editor->close();
        engine.closeFrame();
        editor.reset();
    }

    FakeViewContainer* panel() const { return dynamic_cast<FakeViewContainer*>(editor->getPanelContainer()); }
    FakeViewContainer* about() const { return dynamic_cast<FakeViewContainer*>(editor->getAboutContainer()); }
    std::vector<KVSBaseControl*> panelWidgets() const {
        return panel() ? panel()->widgets() : std::vector<KVSBaseControl*>{};
    }
    std::vector<KVSBaseControl*> aboutWidgets() const {
        return about() ? about()->widgets() : std::vector<KVSBaseControl*>{};
    }

    // The panel widget of a tag (a box tag gives the box); null when there is none.
    KVSBaseControl* widget(int tag) const {
        for (KVSBaseControl* w : panelWidgets())
            if (w->getTag() == tag)
                return w;
        return nullptr;
    }
    // The value box of a box tag, as its owner sees it.
    KVSTextEdit* box(int boxTag) const { return dynamic_cast<KVSTextEdit*>(widget(boxTag)); }
    FakeTextEditView* boxView(int boxTag) const { return FakeViewContainer::textViewOf(box(boxTag)); }
    // The owner of a box: the slider or the knob whose box tag it is.
    KVSAdditionEditLabelForOtherControls* boxOwner(int boxTag) const {
        for (KVSBaseControl* w : panelWidgets()) {
            auto* owner = dynamic_cast<KVSAdditionEditLabelForOtherControls*>(w);
            if (owner && owner->getBoxTag() == boxTag)
                return owner;
        }
        return nullptr;
    }

    // An entry typed into a value box and confirmed, as the toolkit's text field reports it.
    void type(int boxTag, const char* text) {
        FakeTextEditView* view = boxView(boxTag);
        ASSERT_NE(view, nullptr) << "box " << boxTag;
        view->takeFocus();
        view->commitText(text);
    }
    // The last parameter edit the editor sent; fails the test when there is none.
    std::pair<int, double> lastEdit() const {
        EXPECT_FALSE(engine.editedParameters.empty());
        return engine.editedParameters.empty() ? std::pair<int, double>{-1, -1.0}
                                               : engine.editedParameters.back();
    }
    // The About notices the editor asked for come back, as the editor view returns them.
    void echoNotices() {
        std::vector<std::pair<int, double>> edits;
        edits.swap(engine.editedParameters);
        for (const auto& e : edits)
            if (e.first == 109 || e.first == 110)
                editor->parameterChanged(e.first, e.second);
    }

    FakeModuleFonts fonts;
    FakeImageBitmaps images;
    FakeEngine engine;
    std::unique_ptr<KVSOstrelEditor> editor;
};

} // namespace ostrel::test
