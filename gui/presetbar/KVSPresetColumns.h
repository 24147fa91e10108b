#pragma once
// The preset menu's preset cells: the entries of one folder of one preset list, numbered from 00.
// A double click on a cell marks the selection to close the menu once it is loaded.
#include "gui/presetbar/KVSPresetCustomMenu.h"

class KVSPresetColumns : public KVSPresetCustomMenu {
public:
    static constexpr int kNameBytes = 32; // of an entry's name in its cell

    KVSPresetColumns(const KVSRect& rect, int tag);

    // A double click inside the cells' area sets the close-after-selection mark first.
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    // The entries of the shown folder (none for a folder that does not exist).
    void fillCells() override;
    // "00. " ... "09. ", "10. " ..., then the entry's name (at most 32 bytes of it).
    void getCellText(int i, char out[kCellTextSize]) override;

    bool getCloseAfterSelection() const { return closeAfterSelection; }
    void clearCloseAfterSelection() { closeAfterSelection = false; }

private:
    bool closeAfterSelection = false;
};
