// In-place text editing: opening, typing, caret, commit on Return or focus loss, Escape, the length
// limit, and the editor drawn over the field.
#include "ToolkitTestSupport.h"

#include "gui/toolkit/CTextEdit.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// Records the committed text on each valueChanged; the static_cast assumes only CTextEdit fields
// report to this listener.
struct Listener : IControlListener {
    void valueChanged(CControl* c) override { texts.push_back(static_cast<CTextEdit*>(c)->getText()); }
    std::vector<std::string> texts;
};

// Builds a key event: a virt of 0 with a character stands for a typed character, and a virt code
// stands for an editing or navigation key.
VstKeyCode key(std::uint8_t virt, std::uint8_t modifier = 0, std::int32_t character = 0) {
    VstKeyCode k;
    k.virt = virt;
    k.modifier = modifier;
    k.character = character;
    return k;
}

// Puts the field at x 20..120, y 10..30, beside a ProbeView at x 150..200 that the tests press to
// move the focus off the field.
struct EditFixture : ::testing::Test {
    EditFixture() {
        field = new CTextEdit(CRect(20, 10, 120, 30), &listener, 19, "12.5 ms");
        t.frame->addView(new ProbeView(CRect(150, 0, 200, 50)));
        t.frame->addView(field);
    }
    // Members are destroyed in reverse order, so t, whose destructor closes the frame, goes before
    // the listener the field reports to.
    Listener listener; // outlives the frame
    TestFrame t;
    CTextEdit* field;
};

// The press at (30, 15) lies inside the field; the selection ends at 7, the length of "12.5 ms",
// so the whole text is selected, and the host is asked for the keyboard once.
TEST_F(EditFixture, PressOnTheFieldOpensItWithTheTextSelected) {
    t.host->mouseDown(CPoint(30, 15));
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(t.frame->getFocusView(), field);
    EXPECT_EQ(field->getEditText(), "12.5 ms");
    EXPECT_EQ(field->getSelectionStart(), 0u);
    EXPECT_EQ(field->getSelectionEnd(), 7u);
    EXPECT_EQ(t.host->keyboardFocusRequests, 1);
}

// The whole text is selected on opening, so the typed "300" replaces all of it, and nothing
// reaches the listener until Return.
TEST_F(EditFixture, TypingReplacesTheSelectionAndReturnCommits) {
    field->takeFocus();
    t.host->typeText("300");
    EXPECT_EQ(field->getEditText(), "300");
    EXPECT_EQ(field->getText(), "12.5 ms"); // not yet
    EXPECT_TRUE(listener.texts.empty());
    // A return of 1 from keyDown means the field handled the key.
    EXPECT_EQ(t.host->keyDown(key(VKEY_RETURN)), 1);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(t.frame->getFocusView(), nullptr);
    EXPECT_EQ(field->getText(), "300");
    EXPECT_EQ(listener.texts, std::vector<std::string>{"300"});
    EXPECT_EQ(t.host->keyboardFocusReleases, 1); // the keyboard goes back to the host
}

// Enter commits like Return and notifies even though the text did not change, unlike the loss of
// focus below.
TEST_F(EditFixture, ReturnCommitsAnUnchangedTextToo) {
    field->takeFocus();
    t.host->keyDown(key(VKEY_ENTER));
    EXPECT_EQ(listener.texts, std::vector<std::string>{"12.5 ms"});
}

TEST_F(EditFixture, EscapeCancelsAndTellsNobody) {
    field->takeFocus();
    t.host->typeText("abc");
    t.host->keyDown(key(VKEY_ESCAPE));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->getText(), "12.5 ms");
    EXPECT_TRUE(listener.texts.empty());
}

// (160, 10) lies in the ProbeView, so the press moves the focus away; the first round changes
// nothing and must notify nobody, while the second must deliver the typed "7".
TEST_F(EditFixture, LosingTheFocusCommitsOnlyAChangedText) {
    field->takeFocus();
    t.host->mouseDown(CPoint(160, 10)); // elsewhere
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(listener.texts.empty());

    field->takeFocus();
    t.host->typeText("7");
    t.host->mouseDown(CPoint(160, 10));
    EXPECT_EQ(listener.texts, std::vector<std::string>{"7"});
    EXPECT_EQ(field->getText(), "7");
}

// Each step presses one key and checks the text and caret after it; the steps depend on their
// order.
TEST_F(EditFixture, CaretKeysAndDeletion) {
    struct Step {
        VstKeyCode key;
        const char* text;
        std::size_t caret;
    };
    field->setText("abcd");
    field->takeFocus();
    // Trace: Home 0, Right 1, Delete removes b, Back removes a, and a second Back at 0 does
    // nothing. End 2, x 3, and two Shift+Left select from 3 back to 1, so Z replaces "dx". Ctrl+a
    // leaves the caret at 2 but selects all, shown by Back emptying the text. The 0xe9 character
    // adds two bytes, so the caret, which counts bytes, goes from 1 to 3, and Left and Delete then
    // act on both bytes together.
    const Step steps[] = {
        {key(VKEY_HOME), "abcd", 0},
        {key(VKEY_RIGHT), "abcd", 1},
        {key(VKEY_DELETE), "acd", 1},
        {key(VKEY_BACK), "cd", 0},
        {key(VKEY_BACK), "cd", 0},
        {key(VKEY_END), "cd", 2},
        {key(0, 0, 'x'), "cdx", 3},
        {key(VKEY_LEFT, MODIFIER_SHIFT), "cdx", 2},
        {key(VKEY_LEFT, MODIFIER_SHIFT), "cdx", 1},
        {key(0, 0, 'Z'), "cZ", 2},
        {key(0, MODIFIER_CONTROL, 'a'), "cZ", 2},
        {key(VKEY_BACK), "", 0},
        {key(VKEY_SPACE), " ", 1},
        {key(0, 0, 0xe9), " \xc3\xa9", 3},
        {key(VKEY_LEFT), " \xc3\xa9", 1},
        {key(VKEY_DELETE), " ", 1},
    };
    // Every step must return 1 (handled), or the host would pass the key on.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        VstKeyCode k = s.key;
        EXPECT_EQ(t.host->keyDown(k), 1);
        EXPECT_EQ(field->getEditText(), s.text);
        EXPECT_EQ(field->getCaret(), s.caret);
    }
    // -1 marks a key the field lets through, whether unknown (Up) or an unbound Ctrl combination.
    EXPECT_EQ(t.host->keyDown(key(VKEY_UP)), -1); // not an editing key
    EXPECT_EQ(t.host->keyDown(key(0, MODIFIER_CONTROL, 'q')), -1);
}

// 300 typed characters stop at kMaxLength. End and Back then free exactly one byte, and the wider
// character is refused whole, not cut to fit.
TEST_F(EditFixture, TextStopsAtTheLengthLimit) {
    field->takeFocus();
    t.host->typeText(std::string(300, 'x').c_str());
    EXPECT_EQ(field->getEditText().size(), CTextEdit::kMaxLength);
    t.host->keyDown(key(VKEY_END));
    t.host->keyDown(key(VKEY_BACK));
    t.host->keyDown(key(0, 0, 0x20ac)); // a 3-byte character does not fit into 1 byte left
    EXPECT_EQ(field->getEditText().size(), CTextEdit::kMaxLength - 1);
}

// Left alignment makes the x position of each character predictable from the font widths.
TEST_F(EditFixture, PressInsideTheOpenFieldPlacesTheCaret) {
    field->setHoriAlign(kLeftText);
    field->setText("WWWW");
    field->takeFocus();
    // A press inside goes to the open editor, not through the tree.
    const double w = field->getFont()->getStringWidth("WW");
    // The field's left edge is 20, and the text starts 2 pixels further in.
    const double innerLeft = 20 + 2;
    // One pixel past the width of "WW" lands just after the second W, so the caret goes to 2 with
    // an empty selection.
    t.host->mouseDown(CPoint(innerLeft + w + 1, 20));
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->getCaret(), 2u);
    EXPECT_EQ(field->getSelectionStart(), field->getSelectionEnd());
    // A double click near the start selects all 4 bytes of "WWWW".
    t.host->mouseDown(CPoint(innerLeft + 1, 20), CButtonState(kLButton | kDoubleClick));
    EXPECT_EQ(field->getSelectionEnd() - field->getSelectionStart(), 4u);
}

// The field's own back colour is fully transparent, so only the open editor can paint opaque black
// at (22, 12).
TEST_F(EditFixture, TheOpenEditorIsDrawnOverTheField) {
    field->setBackColor(CColor(0, 0, 0, 0));
    field->setFontColor(CColor(200, 200, 200));
    t.frame->setBackgroundColor(CColor(90, 0, 0));
    t.host->paint();
    EXPECT_TRUE(colourNear(t.host->pixel(22, 12), CColor(90, 0, 0))); // transparent field: background shows
    field->takeFocus();
    t.host->paint();
    EXPECT_TRUE(colourNear(t.host->pixel(22, 12), CColor(0, 0, 0))); // opaque editor box
    // x 19 is one pixel left of the field's edge at 20, so the editor box must not reach past the
    // field.
    EXPECT_TRUE(colourNear(t.host->pixel(19, 12), CColor(90, 0, 0)));
    t.host->keyDown(key(VKEY_ESCAPE));
    t.host->paint();
    EXPECT_TRUE(colourNear(t.host->pixel(22, 12), CColor(90, 0, 0)));
}

// A field leaves the frame when its editor closes the window: a commit then would reach an editor
// that is going, so the typed text is dropped as with Escape.
TEST_F(EditFixture, RemovingTheOpenFieldCancelsTheEditing) {
    // remember keeps the field alive after removeView so its state can still be read; forget at
    // the end balances it.
    field->takeFocus();
    t.host->typeText("1");
    field->remember();
    t.frame->removeView(field);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(t.frame->getFocusView(), nullptr);
    EXPECT_EQ(field->getText(), "12.5 ms");
    EXPECT_TRUE(listener.texts.empty());
    EXPECT_EQ(t.host->keyboardFocusReleases, 1);
    field->forget();
}

// Runs once with the field directly on the frame and once inside a container, so cancelling must
// work at either depth.
TEST(TextEdit, ClosingTheFrameCancelsTheEditing) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "in a container" : "on the frame");
        Listener listener;
        TestFrame t;
        auto* field = new CTextEdit(CRect(0, 0, 100, 20), &listener, 20, "old");
        auto* sibling = new ProbeView(CRect(100, 0, 150, 20));
        CViewContainer* parent = t.frame;
        if (nested) {
            parent = new CViewContainer(CRect(0, 40, 200, 100));
            t.frame->addView(parent);
        }
        parent->addView(field);
        parent->addView(sibling);
        field->takeFocus();
        t.host->typeText("9");
        parent->removeView(sibling); // a view beside the field leaving changes nothing
        EXPECT_TRUE(field->isEditing());
        field->remember();
        // t.frame is cleared after close so TestFrame's destructor does not close the frame a
        // second time.
        t.frame->close();
        t.frame = nullptr;
        EXPECT_FALSE(field->isEditing());
        EXPECT_EQ(field->getText(), "old");
        EXPECT_TRUE(listener.texts.empty());
        field->forget();
    }
}

// Setting the style must not change whether the reserved bit is present. Built without it, the set
// 0x1c0 comes back as 0x140, so setStyle drops that one bit.
TEST(TextEdit, StyleKeepsTheReservedBit) {
    CTextEdit with(CRect(0, 0, 10, 10), nullptr, 1, nullptr, nullptr, CTextEdit::kReservedStyle);
    with.setStyle(CTextEdit::kDoubleClickStyle);
    EXPECT_EQ(with.getStyle(), 0x180);
    CTextEdit without(CRect(0, 0, 10, 10), nullptr, 1);
    without.setStyle(0x1c0);
    EXPECT_EQ(without.getStyle(), 0x140);
}

// paint clears the invalid area, so any invalidation after it comes from the setters. Setters
// given the values already in place must not invalidate anything.
TEST(TextEdit, UnchangedLookCausesNoRedraw) {
    TestFrame t;
    auto* field = new CTextEdit(CRect(0, 0, 50, 20), nullptr, 1, "x");
    t.frame->addView(field);
    field->setFontColor(CColor(1, 2, 3));
    t.host->paint();
    field->setFontColor(CColor(1, 2, 3));
    field->setBackColor(field->getBackColor());
    field->setText("x");
    EXPECT_FALSE(t.host->hasInvalid());
    field->setFontColor(CColor(4, 5, 6));
    EXPECT_TRUE(t.host->hasInvalid());
}

// Two references are the test's own and the field's. Replacing the font must release the old one,
// dropping its count back to 1.
TEST(TextEdit, FieldHoldsItsOwnFontReference) {
    auto font = makeOwned<CFontDesc>("Arial", 11.0);
    {
        CTextEdit field(CRect(0, 0, 10, 10), nullptr, 1);
        field.setFont(font);
        EXPECT_EQ(font->getNbReference(), 2);
        auto other = makeOwned<CFontDesc>("Arial", 12.0);
        field.setFont(other);
        EXPECT_EQ(font->getNbReference(), 1);
    }
}

// Without a truncate mode the truncated text stays empty. In tail mode it ends in ".." and fits
// the 60-pixel width, and it is empty again once the label is wide enough for the whole name.
TEST(TextLabel, TruncatedTextFitsTheLabel) {
    CTextLabel label(CRect(0, 0, 60, 20), "A rather long preset name");
    EXPECT_TRUE(label.getTruncatedText().empty());
    label.setTextTruncateMode(CTextLabel::kTruncateTail);
    const std::string tail = label.getTruncatedText();
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.substr(tail.size() - 2), "..");
    EXPECT_LE(label.getFont()->getStringWidth(tail.c_str()), 60.0);
    label.setViewSize(CRect(0, 0, 400, 20));
    EXPECT_TRUE(label.getTruncatedText().empty());
}

} // namespace
} // namespace ostrel::test
