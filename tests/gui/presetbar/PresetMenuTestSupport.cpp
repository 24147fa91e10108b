/*
 * Builds the fixture shared by the preset menu tests: the constructor makes the temporary user
 * folder, userFile and userFolder fill it, and start() then creates the product objects and the
 * manager, gives that manager to the bar, makes the overlay through the bar and shows it on the
 * fake engine, and builds the menu into it. Files must be written before start(), because the
 * manager scans the folder when it is created. After start(), the engine's beforeEditor hook
 * passes each widget change to the menu. The other helpers read the manager's undo ring, a
 * column's cell texts and press points, and the current program name.
 */
#include "PresetMenuTestSupport.h"

#include <filesystem>

#include "core/KVSPresetManager.h"
#include "gui/presetbar/KVSPresetCustomMenu.h"
#include "gui/presetbar/PresetBarPresetMenu.h"

namespace ostrel::test {

// All sixteen values are 0.5 except index 3, so two files made here differ only in that value and
// in their name.
std::vector<uint8_t> presetFileBytes(const char* name, float value3) {
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = 0.5f;
    values[3] = value3;
    return ChunkBytes().programChunk(name, values).bytes;
}

PresetMenuTest::PresetMenuTest() {
    std::filesystem::create_directories(home.userFolder());
}

PresetMenuTest::~PresetMenuTest() {
    // The bar deletes the menu; the manager goes before the lists it built.
    bar.manager = nullptr;
    host.destroyProductObjects();
}

void PresetMenuTest::userFile(const std::string& relative, float value3) {
    PresetHome::writeBytes(home.userFolder() + "/" + relative, presetFileBytes("in file", value3));
}

void PresetMenuTest::userFolder(const std::string& relative) {
    std::filesystem::create_directories(home.userFolder() + "/" + relative);
}

void PresetMenuTest::start() {
    host.createProductObjects(false, true);
    // The manager goes to the bar before the menu is constructed with the bar.
    bar.manager = host.manager;
    const KVSRect overlayRect{0, 52, kWidth, kHeight + 52};
    // The cast holds because the fixture's overlay maker for the bar returns engine.createOverlay.
    overlay = static_cast<FakeViewContainer*>(bar.createOverlay(overlayRect));
    engine.addViewContainer(overlay);
    menu = new PresetBarPresetMenu(&bar);
    bar.presetMenu = menu;
    // The menu is laid out with the same rectangle as the overlay before its widgets are built
    // into it.
    menu->layout(overlayRect);
    menu->build(overlay);
    // The editor view hands every widget change to the bar, whose preset-menu tags go to the menu.
    engine.beforeEditor = [this](int tag, double value) {
        menu->controlChanged(tag, value);
    };
}

int PresetMenuTest::undoSteps() const {
    const KVSUndoRing& ring = host.manager->undoRing;
    // The mask keeps the count right after the cursor wraps past the end of the ring: with a mask
    // of 15, tail 14 and cursor 2 give (2 - 14) & 15 = 4 steps.
    return (ring.cursor - ring.tail) & kUndoRingMask;
}

std::vector<std::string> PresetMenuTest::cellTexts(KVSPresetCustomMenu* column) {
    std::vector<std::string> texts;
    // getCellText fills this fixed buffer, and each text is copied into the vector before the next
    // cell overwrites it.
    char text[KVSPresetCustomMenu::kCellTextSize];
    for (int i = 0; i < column->getCellCount(); ++i) {
        column->getCellText(i, text);
        texts.emplace_back(text);
    }
    return texts;
}

KVSPoint PresetMenuTest::cellCentre(const KVSPresetCustomMenu* column, int cell) {
    const KVSRect& r = column->getCell(cell).rect;
    // The column's vertical offset is added so that the point follows where the cell is drawn, not
    // its unshifted rectangle.
    return KVSPoint{(r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5 + column->getOffsetY()};
}

const char* PresetMenuTest::programName() const {
    // Valid only after start(), once host.manager exists.
    return host.manager->currentProgram->name;
}

} // namespace ostrel::test
