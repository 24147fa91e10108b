// The text edit view of a value box (kind 11) and the text label view (kind 10): what they take from
// their widget, how a press and takeFocus open editing, the path of a confirmed entry back to the
// widget and the editor, the edit gesture around it, the engine operations, the drawing, and an
// editor closing while a field is open.
#include <gtest/gtest.h>

#include <memory>

#include "TextViewTestSupport.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/toolkit/CTextEdit.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"
#include "gui/vstgui/CKVSTextEditWrapper.h"
#include "gui/vstgui/CKVSTextLabelWrapper.h"
#include "gui/vstgui/KVSViewFactory.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSTextEditWrapper;
using Korvalis::CKVSTextLabelWrapper;

// Builds a key code that sets only the virtual key, for host().keyDown.
VstKeyCode keyOf(std::uint8_t virt) {
    VstKeyCode k;
    k.virt = virt;
    return k;
}

// The frame background is dark red so pixel checks can tell the frame from a box's fill and its
// text.
class TextEditView : public ::testing::Test {
public:
    void SetUp() override {
        editor.open(200, 100);
        editor.getFrame()->setBackgroundColor(CColor(90, 0, 0));
        container.reset(editor.makeShownContainer(KVSRect{0, 0, 200, 100}));
    }
    void TearDown() override {
        editor.close();
        container.reset();
    }
    // A value box as the knobs make it: a text, a style, then added to the container.
    CKVSTextEditWrapper* addBox(int style = 0, int alignment = kAlignCentre, const char* text = "12.5") {
        box = new KVSTextEdit(KVSRect{20, 10, 120, 30}, 7, nullptr, alignment);
        box->setTooltip("Pre-delay");
        box->setText(text);
        box->setStyle(style);
        box->setFontColour(KVSColour{200, 200, 200, 255});
        container->addControl(box);
        // dynamic_cast gives null if the widget's view is not a text edit wrapper, which the tests
        // assert against.
        return view = dynamic_cast<CKVSTextEditWrapper*>(box->getView());
    }
    HeadlessPlatformFrame& host() { return *editor.host; }

    EngineEditor editor;
    std::unique_ptr<CKVSViewContainerWrapper> container;
    KVSTextEdit* box = nullptr;
    CKVSTextEditWrapper* view = nullptr;
};

TEST_F(TextEditView, IsBuiltFromItsWidget) {
    ASSERT_NE(addBox(0x40), nullptr);
    // The view is added as the container's last toolkit view.
    EXPECT_EQ(container->getContainer()->getView(container->getContainer()->getNbViews() - 1), view);
    EXPECT_EQ(view->getViewSize(), CRect(20, 10, 120, 30));
    EXPECT_EQ(view->getTag(), 7);
    EXPECT_EQ(view->getListener(), &editor);
    EXPECT_EQ(view->getText(), "12.5");
    EXPECT_EQ(view->getFontColor(), CColor(200, 200, 200, 255));
    EXPECT_EQ(view->getFont(), Korvalis::toolkitFontOf(gFontArial12));
    EXPECT_EQ(view->getBackColor(), CColor(0, 0, 0, 0));
    EXPECT_EQ(view->getStyle(), 0x40);
    EXPECT_EQ(view->getHoriAlign(), kCenterText);
    EXPECT_EQ(Korvalis::copyTooltipText(view), "Pre-delay");
    EXPECT_TRUE(view->wantsFocus());
}

// Only left, centre and right are passed on; 7 keeps the centred default.
TEST_F(TextEditView, AlignmentsZeroToTwoArePassedOnAndOthersKeepTheDefault) {
    const std::pair<int, CHoriTxtAlign> cases[] = {
        {kAlignLeft, kLeftText}, {kAlignCentre, kCenterText}, {kAlignRight, kRightText}, {7, kCenterText}};
    for (const auto& [alignment, expected] : cases) {
        SCOPED_TRACE(alignment);
        ASSERT_NE(addBox(0, alignment), nullptr);
        EXPECT_EQ(view->getHoriAlign(), expected);
    }
}

// One press: the box style, the buttons, whether editing is open before, and the expected mouse
// result and editing state.
struct PressCase {
    const char* name;
    int style;
    CButtonState buttons;
    bool editingFirst;
    CMouseEventResult result;
    bool editingAfter;
};

// Style 0 opens on a left click but not on the right button. Style 0x100 needs a double click, and
// a press while editing is left unhandled, with editing still open.
TEST_F(TextEditView, PressesOpenEditingAsTheStyleSays) {
    const PressCase cases[] = {
        {"single click", 0, kLButton, false, kMouseDownEventHandledButDontNeedMovedOrUpEvents, true},
        {"right button", 0, kRButton, false, kMouseEventNotHandled, false},
        {"double-click style, single click", 0x100, kLButton, false, kMouseEventNotHandled, false},
        {"double-click style, double click", 0x100, kLButton | VSTGUI::kDoubleClick, false,
         kMouseDownEventHandledButDontNeedMovedOrUpEvents, true},
        {"click while editing", 0x100, kLButton | VSTGUI::kDoubleClick, true, kMouseEventNotHandled, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(addBox(c.style), nullptr);
        if (c.editingFirst)
            view->CTextEdit::takeFocus();
        // The count is taken per case, so each press must add exactly one redraw.
        const int redrawsBefore = editor.redraws();
        CPoint where(30, 20);
        EXPECT_EQ(view->onMouseDown(where, c.buttons), c.result);
        EXPECT_EQ(view->CTextEdit::isEditing(), c.editingAfter);
        EXPECT_EQ(editor.redraws(), redrawsBefore + 1); // the editor redraws its frame on every press
        // Editing is cancelled so the next case starts closed.
        view->cancelEditing();
    }
}

// Going through the frame, a single press and release leaves no focus view; only the double click
// opens editing and focuses the view.
TEST_F(TextEditView, ThroughTheFrameOnlyADoubleClickOpensADoubleClickBox) {
    ASSERT_NE(addBox(0x100), nullptr);
    host().mouseDown(CPoint(30, 20));
    host().mouseUp(CPoint(30, 20));
    EXPECT_FALSE(view->CTextEdit::isEditing());
    EXPECT_EQ(editor.getFrame()->getFocusView(), nullptr);
    host().mouseDown(CPoint(30, 20), kLButton | VSTGUI::kDoubleClick);
    EXPECT_TRUE(view->CTextEdit::isEditing());
    EXPECT_EQ(editor.getFrame()->getFocusView(), view);
}

TEST_F(TextEditView, AClearedEditFlagRefusesTheFocusAndNeverEdits) {
    ASSERT_NE(addBox(), nullptr);
    view->setEditFlag(false);
    EXPECT_FALSE(view->wantsFocus());
    host().mouseDown(CPoint(30, 20));
    EXPECT_FALSE(view->CTextEdit::isEditing());
    // takeFocus through the engine interface begins a gesture even with the flag cleared, and, as
    // no editing opens, ends it at once.
    static_cast<KVSEngineTextEdit*>(view)->takeFocus();
    EXPECT_FALSE(view->CTextEdit::isEditing());
    // The gesture takeFocus began is closed at once.
    EXPECT_EQ(editor.edits(), (std::vector<std::string>{"begin 7", "end 7"}));
    view->setEditFlag(true);
    EXPECT_TRUE(view->wantsFocus());
}

// takeFocus focuses the view, opens editing and asks the host for the keyboard once. Return then
// commits "42": the box holds it, "12.5" becomes its previous text, the registered listener hears
// once, and the keyboard is released once.
TEST_F(TextEditView, AConfirmedEntryReachesTheWidgetThenTheEditorInsideOneGesture) {
    ASSERT_NE(addBox(), nullptr);
    CountingListener registered;
    view->registerControlListener(&registered);
    static_cast<KVSEngineTextEdit*>(view)->takeFocus();
    EXPECT_EQ(editor.getFrame()->getFocusView(), view);
    EXPECT_TRUE(view->CTextEdit::isEditing());
    EXPECT_EQ(host().keyboardFocusRequests, 1);
    host().typeText("42");
    // The log is cleared after typing so only what Return causes is compared.
    editor.heard.clear();
    host().keyDown(keyOf(VKEY_RETURN));
    // The widget has the text when the editor hears of it; the frame is redrawn afterwards.
    EXPECT_EQ(editor.heard, (std::vector<std::string>{"change 7 42", "redraw", "end 7"}));
    EXPECT_STREQ(box->getText(), "42");
    EXPECT_STREQ(box->getPreviousText(), "12.5");
    EXPECT_EQ(registered.told, 1);
    EXPECT_FALSE(view->CTextEdit::isEditing());
    EXPECT_EQ(host().keyboardFocusReleases, 1);
    view->unregisterControlListener(&registered);
}

// Escape, a press outside the box and taking the focus away all close editing with just begin and
// end, as nothing is typed.
TEST_F(TextEditView, EveryEndOfEditingClosesTheGestureOnce) {
    const std::pair<const char*, std::function<void(TextEditView&)>> endings[] = {
        {"escape",
         [](TextEditView& t) {
             t.host().keyDown(keyOf(VKEY_ESCAPE));
         }},
        {"press elsewhere",
         [](TextEditView& t) {
             t.host().mouseDown(CPoint(190, 90));
         }},
        {"focus elsewhere",
         [](TextEditView& t) {
             t.editor.getFrame()->setFocusView(nullptr);
         }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        ASSERT_NE(addBox(), nullptr);
        editor.heard.clear();
        static_cast<KVSEngineTextEdit*>(view)->takeFocus();
        end(*this);
        EXPECT_FALSE(view->CTextEdit::isEditing());
        EXPECT_EQ(editor.edits(), (std::vector<std::string>{"begin 7", "end 7"})); // nothing typed
    }
}

// The editor view closes by taking every view off its frame, then closing the frame; the product
// editor has closed before. An open field must neither commit into it nor leave anything dangling.
TEST_F(TextEditView, AnOpenFieldWhenTheEditorClosesCommitsNothing) {
    const std::pair<const char*, std::function<void(TextEditView&)>> closings[] = {
        {"views removed",
         [](TextEditView& t) {
             t.editor.getFrame()->removeAll();
         }},
        {"widget removed",
         [](TextEditView& t) {
             t.container->removeControl(t.box);
         }},
        {"frame closed",
         [](TextEditView& t) {
             t.editor.close();
         }},
    };
    // Each case ends with editor.close(), which leaves no frame, so SetUp reopens the editor and a
    // new container before the next box.
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        if (!editor.getFrame())
            SetUp();
        ASSERT_NE(addBox(), nullptr);
        static_cast<KVSEngineTextEdit*>(view)->takeFocus();
        host().typeText("99");
        editor.heard.clear();
        editor.changes.clear();
        // Each closing ends the gesture with "end 7" and reports no change, even though "99" was
        // typed.
        close(*this);
        EXPECT_TRUE(editor.changes.empty());
        EXPECT_EQ(editor.edits(), (std::vector<std::string>{"end 7"}));
        // Resetting the container and closing the editor again afterwards must be heard as
        // nothing.
        container.reset(); // releases what was taken out and what was never shown again
        editor.heard.clear();
        editor.close();
        EXPECT_TRUE(editor.heard.empty());
    }
}

// Setting the same font colour and the back colour as they already are must not invalidate the
// host. A different font colour does.
TEST_F(TextEditView, EngineOperations) {
    ASSERT_NE(addBox(), nullptr);
    KVSEngineTextEdit* face = view;
    host().paint();

    face->setFontColour(KVSColour{200, 200, 200, 255}); // as it is: no redraw
    face->setBackColour(KVSColour{0, 0, 0, 0});
    EXPECT_FALSE(host().hasInvalid());
    face->setFontColour(KVSColour{1, 2, 3, 255});
    EXPECT_EQ(view->getFontColor(), CColor(1, 2, 3, 255));
    EXPECT_TRUE(host().hasInvalid());

    // A style set through CTextLabel is kept. The engine style is added to it, so 0x100 gives
    // 0x180 and setStyle(0) returns to 0x80.
    view->CTextLabel::setStyle(0x80);
    face->setStyle(0x100);
    EXPECT_EQ(view->getStyle(), 0x180);
    face->setStyle(0);
    EXPECT_EQ(view->getStyle(), 0x80);

    // A null text becomes an empty string.
    face->setText(nullptr);
    EXPECT_EQ(view->getText(), "");
    face->setValue(0.25);
    EXPECT_EQ(view->getValue(), 0.25f);

    editor.notices.clear();
    // A negative tag is ignored without notices; tag 12 gives "will 7" then "did 12".
    face->setTag(-1);
    EXPECT_TRUE(editor.notices.empty());
    face->setTag(12);
    EXPECT_EQ(face->getTag(), 12);
    EXPECT_EQ(editor.notices, (std::vector<std::string>{"will 7", "did 12"}));

    editor.changes.clear();
    face->valueChanged();
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0].control, view);

    face->setMouseEnabled(false);
    EXPECT_FALSE(view->getMouseEnabled());
    // The mouseable area cannot be set apart; it follows the view size.
    face->setMouseableArea(KVSRect{0, 0, 1, 1});
    EXPECT_EQ(view->getMouseableArea(), CRect(20, 10, 120, 30));
    face->setViewSize(KVSRect{20, 40, 150, 60});
    EXPECT_EQ(view->getViewSize(), CRect(20, 40, 150, 60));
    EXPECT_EQ(view->getMouseableArea(), CRect(20, 40, 150, 60));
    EXPECT_TRUE(face->isAttached());
    EXPECT_FALSE(face->isEditing());
    EXPECT_EQ(face->createOffscreenContext(10, 10, 1), nullptr);
}

// The font's toolkit description is watched through an extra reference so the test can check it
// stays with the field after the font is released.
TEST_F(TextEditView, FontsAreTheToolkitDescriptionsHeldByTheField) {
    ASSERT_NE(addBox(), nullptr);
    KVSEngineTextEdit* face = view;
    KVSFont* font = createFont("Comic Sans MS", 14, 0);
    SharedPointer<CFontDesc> watch(Korvalis::toolkitFontOf(font));
    face->setFont(font);
    EXPECT_EQ(view->getFont(), watch.get());
    font->forget(); // the field keeps the description alive
    EXPECT_EQ(view->getFont()->getName(), "Comic Sans MS");
    // A null font is ignored, but a font without a name has no description and leaves the field
    // with no font; painting must still work then.
    face->setFont(nullptr); // ignored
    EXPECT_EQ(view->getFont(), watch.get());
    KVSFont* unnamed = createFont(nullptr, 10, 0); // no description: the field has no font then
    face->setFont(unnamed);
    EXPECT_EQ(view->getFont(), nullptr);
    unnamed->forget();
    host().paintAll(); // and draws no text
}

TEST_F(TextEditView, FillsItsBackColourUnderItsText) {
    ASSERT_NE(addBox(0, kAlignLeft, "WWWW"), nullptr);
    // Counts the pixels in the box rect, 20..119 by 10..29, that lie within 40 of the given
    // colour.
    auto inkIn = [&](const CColor& colour) {
        int n = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 20; x < 120; ++x)
                n += colourNear(host().pixel(x, y), colour, 40) ? 1 : 0;
        return n;
    };
    host().paintAll();
    // With the default transparent back colour the frame's dark red shows inside the box, and the
    // text ink still appears.
    EXPECT_TRUE(colourNear(host().pixel(110, 12), CColor(90, 0, 0))); // transparent: the frame shows
    EXPECT_GT(inkIn(CColor(200, 200, 200)), 20);
    view->setBackColour(KVSColour{10, 40, 230, 255});
    host().paintAll();
    EXPECT_TRUE(colourNear(host().pixel(110, 12), CColor(10, 40, 230)));
    EXPECT_TRUE(colourNear(host().pixel(20, 10), CColor(10, 40, 230)));
    // Once set, the back colour fills the whole box rect from its corner (20, 10) up to its edge;
    // pixel 19 lies outside and keeps the frame colour.
    EXPECT_TRUE(colourNear(host().pixel(19, 10), CColor(90, 0, 0)));
    EXPECT_GT(inkIn(CColor(200, 200, 200)), 20);
    EXPECT_FALSE(view->isDirty());
}

// A label has no listener and tag -1, and takes its text, font, alignment and tooltip from its
// widget.
TEST(TextLabelView, IsBuiltFromItsWidgetAndOnlyShowsItsText) {
    EngineEditor editor;
    editor.open(200, 60);
    editor.getFrame()->setBackgroundColor(CColor(90, 0, 0));
    std::unique_ptr<CKVSViewContainerWrapper> container(editor.makeShownContainer(KVSRect{0, 0, 200, 60}));
    auto* widget = new TestLabelWidget(KVSRect{10, 10, 190, 50}, "Hall", gFontArial12, kAlignRight);
    widget->setTooltip("A label");
    ASSERT_TRUE(container->addControl(widget));
    auto* view = dynamic_cast<CKVSTextLabelWrapper*>(widget->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getText(), "Hall");
    EXPECT_EQ(view->getFontColor(), CColor(200, 210, 220, 255));
    EXPECT_EQ(view->getFont(), Korvalis::toolkitFontOf(gFontArial12));
    EXPECT_EQ(view->getHoriAlign(), kRightText);
    EXPECT_EQ(view->getListener(), nullptr);
    EXPECT_EQ(view->getTag(), -1);
    EXPECT_EQ(Korvalis::copyTooltipText(view), "A label");

    // A back colour is kept but never drawn: only the text shows.
    KVSEngineTextEdit* face = view;
    face->setBackColour(KVSColour{10, 40, 230, 255});
    EXPECT_EQ(view->getBackColor(), CColor(10, 40, 230, 255));
    editor.host->paintAll();
    EXPECT_TRUE(colourNear(editor.host->pixel(15, 15), CColor(90, 0, 0)));
    // Pixels not near the frame colour count as ink. With right alignment the text ends near 190,
    // the right edge of the rect.
    const CRect ink = inkBounds(200, 60, 0, [&](int x, int y) {
        return colourNear(editor.host->pixel(x, y), CColor(90, 0, 0), 10) ? 0 : 255;
    });
    EXPECT_NEAR(ink.right, 190, 2.0); // right-aligned in its rectangle

    // It is never edited and reports nothing.
    CountingListener registered;
    // takeFocus, valueChanged, setEditFlag and setMouseEnabled do nothing on a label. The listener
    // is never told, nothing gains focus and the mouse stays enabled.
    view->registerControlListener(&registered);
    face->takeFocus();
    face->valueChanged();
    face->setEditFlag(false);
    face->setMouseEnabled(false);
    EXPECT_EQ(registered.told, 0);
    EXPECT_EQ(editor.getFrame()->getFocusView(), nullptr);
    EXPECT_TRUE(view->getMouseEnabled());
    EXPECT_FALSE(face->isEditing());
    view->unregisterControlListener(&registered);

    // A new size does not shorten the text again.
    view->setTextTruncateMode(CTextLabel::kTruncateTail);
    face->setText("A rather long preset name that does not fit");
    view->CTextLabel::setViewSize(CRect(10, 10, 60, 50));
    const std::string shortened = view->getTruncatedText();
    ASSERT_FALSE(shortened.empty());
    face->setViewSize(KVSRect{10, 10, 190, 50});
    EXPECT_EQ(view->getTruncatedText(), shortened);
    editor.close();
}

} // namespace
} // namespace ostrel::test
