// The product editor on the real binding: its containers made by the binding and shown on a
// headless frame by a small engine of the test (the part of the editor view it needs), values
// delivered as the editor view does, clicks through the toolkit. The panel is kept as
// <build>/artifacts/product-editor.png, the About box over it as product-editor-about.png.
// Opening and closing it many times, with the About box shown or not and a knob held, must leave
// nothing behind (LeakSanitizer checks the sanitizer build).
//
// The binding makes no text views yet: the value boxes stay without a view (blank in the picture)
// and typed entries are tested with the fakes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArtifactPath.h"
#include "BindingTestSupport.h"
#include "core/KVSFactoryPresets.h"
#include "gui/editor/KVSOstrelEditor.h"
#include "gui/vstgui/CKVSBitmapWrapper.h"

namespace ostrel::test {
namespace {

constexpr double kWidth = 549;
constexpr double kHeight = 454;

// The editor view's part the product editor needs: containers of the binding on the frame, edits
// recorded, the About notices returned to the editor, widget changes passed on to it.
class EngineHost : public TestEditor, public KVSMasterGraphicalEngine {
public:
    ~EngineHost() override {
        product = nullptr;
        close();
    }

    void valueChanged(CControl* control) override {
        TestEditor::valueChanged(control);
        if (product)
            product->controlChanged(control->getTag(), control->getValue());
    }

    void setBackground(KVSBitmap* bitmap) override {
        if (frame && bitmap)
            frame->setBackground(Korvalis::toolkitBitmapOf(bitmap));
    }
    void setBackgroundImage(KVSImageId) override {}
    void addViewContainer(KVSViewContainer* container) override {
        CKVSViewContainer* view = Korvalis::toolkitContainerOf(container);
        if (!frame || !view)
            return;
        view->remember();
        if (!frame->addView(view))
            view->forget();
    }
    void removeViewContainer(KVSViewContainer* container) override {
        CKVSViewContainer* view = Korvalis::toolkitContainerOf(container);
        if (frame && view)
            frame->removeView(view, true);
    }
    KVSViewContainer* createViewContainer(const KVSRect& rect) override {
        return frame ? makeContainer(rect, this) : nullptr;
    }
    bool hasViewContainer(KVSViewContainer* container, bool deep) override {
        CKVSViewContainer* view = Korvalis::toolkitContainerOf(container);
        return frame && view && frame->isChild(view, deep);
    }
    KVSBitmap* createBitmap(KVSImageId, int) override { return nullptr; }
    void getMousePosition(KVSPoint* out) override {
        if (out)
            *out = KVSPoint{};
    }
    void getMouseButtons(int* out) override {
        if (out)
            *out = 0;
    }
    void setKnobMode(int) override {}
    void editParameterFromEditor(int tag, double value) override {
        edits.emplace_back(tag, value);
        if (product && (tag == 109 || tag == 110))
            product->parameterChanged(tag, value);
    }
    void setViewRect(int, int) override {}
    void setResizeBatch(bool) override {}
    void invalidateAll() override {}
    void* getUserData() override { return nullptr; }
    KVSBaseEditor* getEditor() override { return product; }
    bool controlMouseDown(int, int*) override { return false; }
    void openAddress(const char*) override {}

    // Opens the frame and the editor, and delivers the default program and a meter level.
    void openWith(KVSOstrelEditor* editor) {
        open(kWidth, kHeight);
        product = editor;
        product->open();
        double program[16];
        getFactoryPreset(0, program, nullptr, nullptr);
        for (int id = 0; id < 16; ++id)
            product->parameterChanged(id, program[id]);
        product->parameterChanged(37, 0.45);
        product->idle(0);
    }
    // Closes the editor, then the frame, as the editor view does.
    void closeEditor() {
        if (product)
            product->close();
        close();
        product = nullptr;
    }

    KVSOstrelEditor* product = nullptr;
    std::vector<std::pair<int, double>> edits;
};

int inkAround(HeadlessPlatformFrame* host, const KVSRect& r, const CColor& colour, int tolerance) {
    int ink = 0;
    for (int y = int(r.top); y < int(r.bottom); ++y)
        for (int x = int(r.left); x < int(r.right); ++x)
            ink += colourNear(host->pixel(x, y), colour, tolerance);
    return ink;
}

TEST(ProductEditor, OpensOnTheBindingAndAnswersClicks) {
    EngineHost host;
    std::unique_ptr<KVSOstrelEditor> editor(createProductEditor(&host));
    host.openWith(editor.get());
    host.host->paintAll();
    const std::string panelPath = artifactPath("product-editor.png");
    ASSERT_TRUE(host.host->savePNG(panelPath.c_str()));
    struct stat info {};
    ASSERT_EQ(::stat(panelPath.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 50000);
    // The title opens the About box, through the notice that comes back.
    host.host->click(CPoint(270, 20));
    ASSERT_EQ(host.edits, (std::vector<std::pair<int, double>>{{109, 1.0}}));
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewAbout);
    host.host->paintAll();
    ASSERT_TRUE(host.host->savePNG(artifactPath("product-editor-about.png").c_str()));
    EXPECT_GT(inkAround(host.host, KVSRect{150, 62, 400, 88}, CColor(240, 240, 240), 12), 10);
    // A click anywhere on it closes it.
    host.host->click(CPoint(60, 400));
    EXPECT_EQ(host.edits.back(), (std::pair<int, double>{110, 1.0}));
    EXPECT_EQ(editor->getViewState(), KVSOstrelEditor::kViewPanel);

    // A knob turned by a drag reaches the host; after close, nothing does.
    host.edits.clear();
    host.host->mouseDown(CPoint(60, 270));
    host.host->mouseMove(CPoint(60, 250), kLButton);
    host.host->mouseUp(CPoint(60, 250));
    ASSERT_FALSE(host.edits.empty());
    EXPECT_EQ(host.edits.back().first, 5);
    host.edits.clear();
    editor->close();
    host.host->click(CPoint(270, 20));
    host.host->mouseDown(CPoint(60, 270));
    host.host->mouseMove(CPoint(60, 250), kLButton);
    host.host->mouseUp(CPoint(60, 250));
    EXPECT_TRUE(host.edits.empty());
    host.closeEditor();
}

TEST(ProductEditor, OpeningAndClosingLeavesNothingBehind) {
    Korvalis::installModuleResources();
    const std::vector<int> before = moduleReferences();
    EngineHost host;
    std::unique_ptr<KVSOstrelEditor> editor(createProductEditor(&host));
    for (int round = 0; round < 40; ++round) {
        host.openWith(editor.get());
        if (round % 2)
            editor->parameterChanged(109, 1.0);
        if (round % 3 == 0)
            host.host->mouseDown(CPoint(60, 270)); // a knob held while the editor closes
        host.host->paintAll();
        host.closeEditor();
        ASSERT_EQ(moduleReferences(), before) << "round " << round;
    }
}

} // namespace
} // namespace ostrel::test
