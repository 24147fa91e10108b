#pragma once
// The toolkit view of an option menu widget (kind 12): the binding's pop-up menu, bound to its
// widget and owning it, with the widget's KVSEngineOptionMenu operations. A widget's edit reaches
// the listener as a whole gesture (begin, change, end); a choice in the pop-up does the same.
#include "gui/vstgui/CKVSEngineViewWrapper.h"
#include "gui/vstgui/CKVSOptionMenu.h"
#include "gui/vstgui/KVSEngineViewFace.h"

namespace Korvalis {

class CKVSOptionMenuWrapper : public CKVSEngineViewWrapper<CKVSOptionMenu, KVSEngineOptionMenuFace> {
public:
    // Over the widget's rectangle with its tag, the listener and the background bitmap, bound to
    // the widget (which the view owns from now on).
    CKVSOptionMenuWrapper(KVSBaseControl* widget, VSTGUI::IControlListener* listener,
                          VSTGUI::CBitmap* background);
    // Clears the widget's view pointer, then destroys the widget, then the toolkit menu.
    ~CKVSOptionMenuWrapper() override;

    using CKVSOptionMenu::addEntry;

    // --- KVSEngineView (setValue: the menu's value, limited to its entries, whose entry becomes
    // the current one)
    void setBackColour(KVSColour) override {}
    KVSOffscreenContext* createOffscreenContext(double, double, double) override { return nullptr; }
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

    int getNextEntryIndex() const { return nextEntryIndex; }

protected:
    void engineValueChanged() override;

private:
    int nextEntryIndex = 0;
};

} // namespace Korvalis
