// Fonts of the binding: made by the factory behind createFont, counted together with their
// toolkit description, and kept by a toolkit view that uses the description.
#include <gtest/gtest.h>

#include <string>

#include "BindingTestSupport.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/toolkit/CTextLabel.h"
#include "gui/vstgui/CKVSFontDesc.h"
#include "gui/vstgui/CKVSFontWrapper.h"

namespace ostrel::test {
namespace {

using Korvalis::CKVSFontWrapper;

TEST(CKVSFontWrapper, CreateFontMakesAToolkitFont) {
    Korvalis::installModuleResources();
    KVSFont* font = createFont("Arial", 26, 0);
    auto* wrapper = dynamic_cast<CKVSFontWrapper*>(font);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_STREQ(font->getName(), "Arial");
    EXPECT_EQ(font->getSize(), 26.0);
    ASSERT_NE(wrapper->getFontDesc(), nullptr);
    EXPECT_EQ(wrapper->getFontDesc()->getStyle(), 0);
    EXPECT_EQ(wrapper->getFontDesc()->getSize(), 26.0);
    font->forget();
}

TEST(CKVSFontWrapper, BothCountsMoveTogether) {
    auto* font = static_cast<CKVSFontWrapper*>(CKVSFontWrapper::create("Arial", 12, 0));
    // An outside reference on the description lets the test watch it after the font is gone.
    SharedPointer<CFontDesc> watch(font->getFontDesc());
    EXPECT_EQ(watch->getNbReference(), 2);
    font->remember();
    EXPECT_EQ(font->getReferenceCount(), 2);
    EXPECT_EQ(watch->getNbReference(), 3);
    font->forget();
    EXPECT_EQ(font->getReferenceCount(), 1);
    EXPECT_EQ(watch->getNbReference(), 2);
    font->forget(); // destroyed
    EXPECT_EQ(watch->getNbReference(), 1);
}

TEST(CKVSFontWrapper, ATextViewKeepsTheDescriptionOfAFontThatIsGone) {
    KVSFont* font = CKVSFontWrapper::create("Comic Sans MS", 32, 0);
    auto label = makeOwned<CTextLabel>(CRect(0, 0, 100, 20));
    label->setFont(Korvalis::toolkitFontOf(font));
    font->forget();
    ASSERT_NE(label->getFont(), nullptr);
    EXPECT_EQ(label->getFont()->getName(), "Comic Sans MS");
    EXPECT_EQ(label->getFont()->getSize(), 32.0);
    EXPECT_EQ(label->getFont()->getNbReference(), 1);
}

TEST(CKVSFontWrapper, WithoutANameThereIsNoDescription) {
    KVSFont* font = CKVSFontWrapper::create(nullptr, 14, 0);
    EXPECT_EQ(font->getName(), nullptr);
    EXPECT_EQ(font->getSize(), 0.0);
    EXPECT_EQ(Korvalis::toolkitFontOf(font), nullptr);
    font->remember();
    font->forget();
    font->forget();
    EXPECT_EQ(Korvalis::toolkitFontOf(nullptr), nullptr);
}

} // namespace
} // namespace ostrel::test
