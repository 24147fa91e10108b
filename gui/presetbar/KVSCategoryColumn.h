#pragma once
// The preset menu's folder column: the folders of one preset list ("All" first), one cell each.
// It also decides which designer the photo panel below it shows.
#include "gui/presetbar/KVSPresetCustomMenu.h"

class KVSDesignerLogo;

class KVSCategoryColumn : public KVSPresetCustomMenu {
public:
    KVSCategoryColumn(const KVSRect& rect, int tag);

    // The folders of the list of that mode.
    void fillCells() override;
    // The folder's name.
    void getCellText(int i, char out[kCellTextSize]) override;

    // Then updates the photo.
    void setListMode(int mode) override;
    // The preset selected in the shown folder (for the photo).
    void setPreset(int index) { preset = index; }
    int getPreset() const { return preset; }
    void setPhoto(KVSDesignerLogo* logo) { photo = logo; }

    // The designer for the shown position: in the user list none; by category the designer of
    // the selected preset; by designer the folder's own (folder f shows designer f - 1), and in
    // "All" the selected preset's. -1 for none.
    int designerForPosition() const;
    // Gives the photo panel that designer (it redraws when it changes).
    void updateDesignerPhoto();

private:
    int preset = 0;
    KVSDesignerLogo* photo = nullptr;
};
