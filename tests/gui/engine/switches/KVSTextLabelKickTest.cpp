// The clickable text label: texts kept (and redrawn) only when they change, fonts counted through
// replacement and zoom, its drawing, and its one-shot press.
#include <gtest/gtest.h>

#include <string>

#include "GuiFakes.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextLabelKick.h"

using namespace ostrel::test;

namespace {

const KVSRect kLabelRect{0, 60, 549, 90};

// Label with tag 41, no bitmap and centred text; redraws() reads the invalidate count of the
// label's fake view, so tests compare it before and after a call.
class Label : public ::testing::Test {
protected:
    Label() {
        label = new KVSTextLabelKick(kLabelRect, 41, nullptr, kAlignCentre);
        container.addControl(label);
    }

    int redraws() { return FakeViewContainer::viewOf(label)->invalidateCount; }

    FakeModuleFonts fonts;
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
    KVSTextLabelKick* label = nullptr;
};

} // namespace

TEST_F(Label, StartsEmptyWhiteInArial12) {
    EXPECT_STREQ(label->getText(), "");
    EXPECT_EQ(label->getColour(), (KVSColour{255, 255, 255, 255}));
    EXPECT_EQ(label->getFont(), gFontArial12);
    EXPECT_EQ(label->getKind(), kKindCustom);
}

TEST_F(Label, SetTextRedrawsOnlyForANewText) {
    const std::string long300(300, 'x');
    struct Case {
        const char* text;
        const char* kept;
        int redraws;
    };
    // Traced in order: the first text redraws once and the same text again does not; null is kept
    // as empty and redraws because it differs from the previous text; empty again does not. 300
    // characters are kept as their first 255, and a second such text equals that cut, so it does
    // not redraw.
    const Case cases[] = {
        {"KVS Ostrel", "KVS Ostrel", 1},
        {"KVS Ostrel", "KVS Ostrel", 0},
        {nullptr, "", 1}, // null is empty
        {"", "", 0},
        {long300.c_str(), nullptr, 1},
        {long300.c_str(), nullptr, 0}, // the same once cut
    };
    for (const Case& c : cases) {
        const int before = redraws();
        label->setText(c.text);
        EXPECT_EQ(redraws() - before, c.redraws) << (c.text ? c.text : "(null)");
        // A null kept value stands for the 255-character prefix of the long text.
        const std::string kept = c.kept ? c.kept : std::string(255, 'x');
        EXPECT_EQ(std::string(label->getText()), kept);
    }
    // Its own text given back is the same text.
    label->setText("by:");
    const int before = redraws();
    // The label is given a pointer into its own stored text; it must keep that text and not count
    // it as a change.
    label->setText(label->getText());
    EXPECT_STREQ(label->getText(), "by:");
    EXPECT_EQ(redraws(), before);
}

TEST_F(Label, LongTextsAreNotCutInsideACharacter) {
    // 254 ASCII bytes then a two-byte character: byte 255 would be half of it.
    std::string text(254, 'a');
    // These two bytes form one character at bytes 255 and 256, so a cut at 255 would split it; the
    // whole character and the tail after it are dropped.
    text += "\xC3\xA9";
    text += "tail";
    label->setText(text.c_str());
    EXPECT_EQ(std::string(label->getText()), std::string(254, 'a'));
}

TEST_F(Label, FontsAreCountedThroughReplacementZoomAndDestruction) {
    // Counts fonts before the label has any font of its own; after deleting the label the count
    // must return here, so each font the label made or referenced is released.
    const int moduleFonts = FakeFont::liveCount();
    KVSFont* big = createFont("Arial", 26, 0);
    label->setFont(big);
    // After this forget the label holds the only reference.
    big->forget(); // the label's reference keeps it
    EXPECT_EQ(static_cast<FakeFont*>(big)->references(), 1);
    const int before = redraws();
    // A null font keeps the previous font but still invalidates.
    label->setFont(nullptr);
    EXPECT_EQ(label->getFont(), big);
    EXPECT_EQ(redraws(), before + 1); // a null font still redraws

    // Zooms scale the font of the first zoom, which survives being replaced.
    label->setZoom(2.0);
    EXPECT_EQ(label->getFont()->getSize(), 52.0);
    label->setZoom(1.5);
    EXPECT_EQ(label->getFont()->getSize(), 39.0);
    EXPECT_STREQ(label->getFont()->getName(), "Arial");
    EXPECT_EQ(label->getRect(), (KVSRect{0, 60, 549 * 1.5, 60 + 30 * 1.5}));

    container.removeControl(label);
    delete label;
    EXPECT_EQ(FakeFont::liveCount(), moduleFonts);
}

TEST_F(Label, ZoomKeepsTheFontWithoutAFactory) {
    // With no font factory no zoomed font can be made, so the font stays gFontArial12 while the
    // rect still scales: right 549 x 2 = 1098.
    setFontFactory(nullptr);
    label->setZoom(2.0);
    EXPECT_EQ(label->getFont(), gFontArial12);
    EXPECT_EQ(label->getRect().right, 1098.0);
}

TEST_F(Label, DrawsItsTextOverItsBackground) {
    label->setText("v.1.0.1");
    label->setColour(KVSColour{240, 240, 240, 255});
    RecordingDrawContext dc;
    label->draw(&dc);
    // The background is a filled rect of transparent black, {0, 0, 0, 0}, over the whole label;
    // the text follows in the label's colour, centred, in Arial 12.
    const DrawCall fill = dc.first(DrawOp::drawRect);
    EXPECT_EQ(fill.rect, kLabelRect);
    EXPECT_EQ(fill.style, kDrawFilled);
    EXPECT_EQ(fill.fillColour, (KVSColour{0, 0, 0, 0}));
    const DrawCall text = dc.first(DrawOp::drawString);
    EXPECT_EQ(text.text, "v.1.0.1");
    EXPECT_EQ(text.rect, kLabelRect);
    EXPECT_EQ(text.align, kAlignCentre);
    EXPECT_EQ(text.fontColour, (KVSColour{240, 240, 240, 255}));
    EXPECT_EQ(text.fontName, "Arial");
    EXPECT_EQ(text.fontSize, 12.0);
}

TEST_F(Label, APressReportsOnceAndFallsBack) {
    struct Case {
        int buttons;
        int changes;
    };
    // Any button, or none, is handled and the value falls back to 0; only the left button reports
    // a single change, of 1.0.
    for (const Case& c : {Case{kButtonLeft, 1}, Case{kButtonRight, 0}, Case{0, 0}}) {
        container.listener().clear();
        KVSPoint p{10, 70};
        KVSButtonState b = c.buttons;
        EXPECT_EQ(label->onMouseDown(p, b), kMouseHandled);
        EXPECT_EQ(label->getValue(), 0.0);
        ASSERT_EQ(container.listener().changeCount(), c.changes);
        if (c.changes) {
            EXPECT_EQ(container.listener().lastChange().value, 1.0);
        }
    }
}
