#pragma once
// The toolkit view of an option menu widget (kind 12): the binding's pop-up menu, bound to its
// widget and owning it, with the widget's KVSEngineOptionMenu operations. A widget's edit reaches
// the listener as a whole gesture (begin, change, end); a choice in the pop-up does the same.
#include "gui/vstgui/CKVSOptionMenu.h"
#include "gui/vstgui/KVSEngineViewFace.h"

class KVSBaseControl;

namespace Korvalis {

class CKVSOptionMenuWrapper : public CKVSOptionMenu, public KVSEngineOptionMenuFace {
public:
    // Over the widget's rectangle with its tag, the listener and the background bitmap, bound to
    // the widget (which the view owns from now on).
    CKVSOptionMenuWrapper(KVSBaseControl* widget, VSTGUI::IControlListener* listener,
                          VSTGUI::CBitmap* background);
    // Clears the widget's view pointer, then destroys the widget, then the toolkit menu.
    ~CKVSOptionMenuWrapper() override;

    using CKVSOptionMenu::addEntry;
    using CKVSOptionMenu::setMouseableArea;
    using CKVSOptionMenu::setValue;
    using CKVSOptionMenu::setViewSize;

    VSTGUI::CView* newCopy() const override { return nullptr; }

    // --- KVSEngineView
    void invalidate() override;
    void setTooltipText(const char* text) override;
    void setBackColour(KVSColour) override {}
    // The menu's value (limited to its entries; its entry becomes the current one); redrawn.
    void setValue(double value) override;
    void setViewSize(const KVSRect& rect) override;
    bool isAttached() override;
    KVSOffscreenContext* createOffscreenContext(double width, double height, double scale) override;
    // Also the toolkit's setTag: a negative tag is ignored; the listener hears before and after.
    void setTag(int tag) override;
    int getTag() override;
    void setMouseableArea(const KVSRect&) override {}

    // --- KVSEngineOptionMenu
    // An index below 0 takes the next index of this view's own count (which only grows); type 1 is
    // a title, 2 a separator, anything else a normal entry; an index beyond the entries appends.
    void addEntry(const char* title, int index, int type) override;
    void setEntryTitle(const char* title, int index) override;
    // An entry in range becomes current and the value follows; the listener is not told.
    void setCurrent(int index) override;
    // The value rounded (plus 0.5, truncated).
    int getCurrent() override;
    const char* getEntryTitle(int index) override;
    int getNbEntries() override;
    bool removeEntry(int index) override;
    void removeAllEntries() override;
    int isPopupOpen() override;
    bool popup() override;
    void reservedOptionMenu() override {}

    int getNextEntryIndex() const { return nextEntryIndex_; }

protected:
    void engineValueChanged() override;

private:
    int nextEntryIndex_ = 0;
};

} // namespace Korvalis
