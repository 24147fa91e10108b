#pragma once
// The bar's undo and redo arrows: the left glyph reports 0 (undo), the right one 1 (redo). Each
// glyph is a circle open on its outer side with an arrowhead.
#include "gui/presetbar/PresetBarArrowPairControl.h"

class PresetBarUndoRedoControl : public PresetBarArrowPairControl {
public:
    PresetBarUndoRedoControl(const KVSRect& rect, int tag);

    void draw(KVSDrawContext* context) override;

    const KVSRect& getUndoGlyphRect() const { return undoGlyph; }
    const KVSRect& getRedoGlyphRect() const { return redoGlyph; }

protected:
    void layoutFigures() override;

private:
    void drawGlyph(KVSDrawContext* context, const KVSRect& glyph, bool redo);

    KVSRect undoGlyph;
    KVSRect redoGlyph;
};
