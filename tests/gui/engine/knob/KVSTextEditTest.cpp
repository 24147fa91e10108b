// The text field: what its view is built from, the text and previous text (cut, never copied onto
// themselves, re-entry from the view), the counted fonts through setFont and zoom, and the tag.
#include <gtest/gtest.h>

#include <string>

#include "GuiFakes.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSTextEdit.h"

using namespace ostrel::test;

namespace {

const KVSRect kFieldRect{34, 302, 89, 312};

class TextField : public ::testing::Test {
protected:
    FakeModuleFonts fonts;
    FakeViewContainer container{KVSRect{0, 0, 549, 454}};
};

// A text view that hands every text it is given straight back to its field, as a toolkit field
// whose own change notice calls back into the widget would.
class EchoingTextView : public FakeTextEditView {
public:
    EchoingTextView(FakeToolkit& toolkit, KVSBaseControl* widget)
        : FakeTextEditView(toolkit, widget, false) {}
    void setText(const char* newText) override {
        FakeTextEditView::setText(newText);
        if (auto* field = dynamic_cast<KVSTextEdit*>(widget()))
            field->setText("echo");
    }
};

} // namespace

TEST_F(TextField, ItsViewIsBuiltFromTheField) {
    auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
    EXPECT_EQ(field->getKind(), kKindTextEdit);
    EXPECT_STREQ(field->getText(), "");
    EXPECT_STREQ(field->getPreviousText(), "");
    EXPECT_EQ(field->getFont(), gFontArial12);
    EXPECT_EQ(field->getFontColour(), (KVSColour{255, 255, 255, 255}));
    EXPECT_EQ(field->getStyle(), 0);

    field->setText("1.00kHz");
    field->setFontColour(KVSColour{200, 200, 200, 255});
    field->setTextInset(KVSPoint{0, 1.5});
    field->setStyle(0x40);
    field->setTooltip("LowFreq");
    ASSERT_TRUE(container.addControl(field));

    FakeTextEditView* view = FakeViewContainer::textViewOf(field);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isLabel);
    EXPECT_EQ(view->text, "1.00kHz");
    EXPECT_EQ(view->font, gFontArial12);
    EXPECT_EQ(view->fontColour, (KVSColour{200, 200, 200, 255}));
    EXPECT_EQ(view->alignment, kAlignCentre);
    EXPECT_EQ(view->textInset, (KVSPoint{0, 1.5}));
    EXPECT_EQ(view->style, 0x40);
    EXPECT_EQ(view->tag, 22);
    EXPECT_EQ(view->tooltip, "LowFreq");
    EXPECT_EQ(view->viewSize, kFieldRect);

    // Later changes reach the view too.
    field->setFontColour(KVSColour{100, 100, 100, 255});
    field->setStyle(0x100);
    field->setTextInset(KVSPoint{0, 0});
    field->ownerMouseDown();
    EXPECT_EQ(view->fontColour, (KVSColour{100, 100, 100, 255}));
    EXPECT_EQ(view->style, 0x100);
    EXPECT_EQ(view->textInset, (KVSPoint{0, 0}));
    EXPECT_EQ(view->ownerMouseDownCount, 1);
}

TEST_F(TextField, KeepsTheTextItShowedBefore) {
    auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
    container.addControl(field);
    FakeTextEditView* view = FakeViewContainer::textViewOf(field);

    struct Step {
        const char* text;
        const char* shown;
        const char* previous;
    };
    const Step steps[] = {
        {"---", "---", ""},
        {"BETATEXT", "BETATEXT", "---"},
        {"250.0ms", "250.0ms", "BETATEXT"},
        {nullptr, "", "250.0ms"}, // a null text is an empty one
        {"", "", ""},
    };
    for (const Step& s : steps) {
        field->setText(s.text);
        EXPECT_STREQ(field->getText(), s.shown) << (s.text ? s.text : "null");
        EXPECT_STREQ(field->getPreviousText(), s.previous) << (s.text ? s.text : "null");
        EXPECT_EQ(view->text, s.shown);
    }
}

TEST_F(TextField, RevertShowsThePreviousTextAgain) {
    auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
    container.addControl(field);
    FakeTextEditView* view = FakeViewContainer::textViewOf(field);

    field->setText("500Hz");
    field->setText("12a"); // a refused entry
    field->revertText();
    EXPECT_STREQ(field->getText(), "500Hz");
    EXPECT_EQ(view->text, "500Hz");
    // Reverting twice changes nothing more.
    field->revertText();
    EXPECT_STREQ(field->getText(), "500Hz");
    EXPECT_EQ(view->text, "500Hz");
}

// Under AddressSanitizer an overlapping copy of a buffer onto itself fails these.
TEST_F(TextField, TextsFromItsOwnBuffersAreTakenWhole) {
    KVSTextEdit field(kFieldRect, 22, nullptr, kAlignCentre);
    field.setText("one");
    field.setText("two");

    field.setText(field.getPreviousText());
    EXPECT_STREQ(field.getText(), "one");
    EXPECT_STREQ(field.getPreviousText(), "two");

    field.setText(field.getText());
    EXPECT_STREQ(field.getText(), "one");
    EXPECT_STREQ(field.getPreviousText(), "one");

    field.setText(field.getText() + 1); // inside its own buffer
    EXPECT_STREQ(field.getText(), "ne");
}

TEST_F(TextField, LongTextsAreCutTo255BytesWithoutHalfACharacter) {
    struct Case {
        std::string text;
        std::string kept;
    };
    const std::string x254(254, 'x');
    const Case cases[] = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(600, 'b'), std::string(255, 'b')},
        // A two-byte character across the limit goes whole.
        {x254 + "\xC3\xA9" + "tail", x254},
        {std::string(253, 'x') + "\xC3\xA9" + "tail", std::string(253, 'x') + "\xC3\xA9"},
        // A three-byte character (the en dash) starting at byte 253.
        {std::string(253, 'x') + "\xE2\x80\x93", std::string(253, 'x')},
        // Bytes that are not UTF-8 are cut as bytes.
        {std::string(300, '\x80'), std::string(255, '\x80')},
    };
    KVSTextEdit field(kFieldRect, 22, nullptr, kAlignCentre);
    for (const Case& c : cases) {
        field.setText(c.text.c_str());
        EXPECT_EQ(std::string(field.getText()), c.kept) << c.text.size();
        // The previous text is the earlier cut text, itself within the limit.
        EXPECT_LE(std::string(field.getPreviousText()).size(), 255u);
    }
}

TEST_F(TextField, ATextHandedBackByTheViewWhileItTakesOneIsIgnored) {
    FakeToolkit toolkit(container.listener(), nullptr);
    auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
    EchoingTextView view(toolkit, field); // owns the field from here on
    view.bindWidget(field);

    field->setText("first");
    EXPECT_STREQ(field->getText(), "first");
    EXPECT_STREQ(field->getPreviousText(), "");
    EXPECT_EQ(view.text, "first");
    // The guard is down again afterwards.
    field->setText("second");
    EXPECT_STREQ(field->getText(), "second");
    EXPECT_STREQ(field->getPreviousText(), "first");
}

TEST_F(TextField, ANewTagGoesToTheViewOnly) {
    auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
    container.addControl(field);
    FakeTextEditView* view = FakeViewContainer::textViewOf(field);

    field->setTag(30);
    EXPECT_EQ(view->tag, 30);
    EXPECT_EQ(field->getTag(), 22);
    field->setTag(-4);
    EXPECT_EQ(view->tag, 30);
}

TEST_F(TextField, ValuesAreLimitedAndEndEditChangesNothing) {
    KVSTextEdit field(kFieldRect, -1, nullptr, kAlignLeft);
    field.setValue(1.7);
    EXPECT_EQ(field.getValue(), 1.0);
    field.beginEdit();
    field.endEdit(); // the field never ends an edit of its own
    EXPECT_TRUE(field.isEditing());
}

TEST_F(TextField, FontsAreCountedThroughSetFontAndDestruction) {
    const int baseline = FakeFont::liveCount();
    auto* font = static_cast<FakeFont*>(createFont("Arial", 11, 0));
    {
        KVSTextEdit field(kFieldRect, 22, nullptr, kAlignCentre);
        EXPECT_EQ(static_cast<FakeFont*>(gFontArial12)->references(), 2);

        field.setFont(nullptr);
        EXPECT_EQ(field.getFont(), gFontArial12);

        field.setFont(font);
        EXPECT_EQ(field.getFont(), font);
        EXPECT_EQ(font->references(), 2);
        EXPECT_EQ(static_cast<FakeFont*>(gFontArial12)->references(), 1);

        // The field holds the only reference; setting the same font again must not lose it.
        font->forget();
        field.setFont(field.getFont());
        EXPECT_EQ(font->references(), 1);
        EXPECT_EQ(FakeFont::liveCount(), baseline + 1);
    }
    EXPECT_EQ(FakeFont::liveCount(), baseline);
}

TEST_F(TextField, ZoomScalesTheFontOfTheFirstZoom) {
    const int baseline = FakeFont::liveCount();
    {
        auto* field = new KVSTextEdit(kFieldRect, 22, nullptr, kAlignCentre);
        container.addControl(field);
        FakeTextEditView* view = FakeViewContainer::textViewOf(field);

        // A font only the field holds: the zoomed fonts replace it, yet it stays the base.
        KVSFont* own = createFont("Arial", 10, 0);
        field->setFont(own);
        own->forget();

        struct Step {
            double scale;
            double size;
            KVSRect rect;
        };
        const Step steps[] = {
            {2.0, 20.0, KVSRect{34, 302, 144, 322}},
            {1.5, 15.0, KVSRect{34, 302, 116.5, 317}},
            {1.0, 10.0, kFieldRect},
        };
        for (const Step& s : steps) {
            field->setZoom(s.scale);
            ASSERT_NE(field->getFont(), nullptr);
            EXPECT_EQ(field->getFont()->getSize(), s.size) << s.scale;
            EXPECT_STREQ(field->getFont()->getName(), "Arial");
            EXPECT_EQ(static_cast<FakeFont*>(field->getFont())->style(), 0);
            EXPECT_EQ(view->font, field->getFont());
            EXPECT_EQ(field->getRect(), s.rect) << s.scale;
        }
        container.destroyToolkitContainer();
    }
    EXPECT_EQ(FakeFont::liveCount(), baseline);
}

TEST_F(TextField, ZoomKeepsTheFontWhenNoneCanBeMade) {
    KVSTextEdit field(kFieldRect, 22, nullptr, kAlignCentre);
    KVSFont* nameless = createFont(nullptr, 0, 0);
    field.setFont(nameless);
    nameless->forget();
    field.setZoom(2.0);
    EXPECT_EQ(field.getFont(), nameless);

    setFontFactory(nullptr); // FakeModuleFonts puts its factory back afterwards
    KVSTextEdit plain(kFieldRect, 22, nullptr, kAlignCentre);
    plain.setZoom(2.0);
    EXPECT_EQ(plain.getFont(), gFontArial12);
    EXPECT_EQ(plain.getRect(), (KVSRect{34, 302, 144, 322}));
}
