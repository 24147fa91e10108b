#pragma once
// The preset menu on the GUI fakes: a bar with test host services, a preset manager over a
// temporary user preset folder, and the menu built into an open 549 x 454 overlay whose widget
// changes reach the menu as the editor view passes them on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuiFakes.h"
#include "PresetTestSupport.h"
#include "gui/presetbar/KVSPresetBarEditor.h"

class KVSPresetCustomMenu;
class PresetBarPresetMenu;

namespace ostrel::test {

// The bar with the editor view's host services answered by the test: overlays from a maker of the
// test (kept until the bar goes), messages recorded, no dialogs.
class MenuTestBar : public KVSPresetBarEditor {
public:
    using OverlayMaker = std::function<KVSViewContainer*(const KVSRect& rect)>;

    MenuTestBar(KVSMasterGraphicalEngine* view, OverlayMaker maker)
        : KVSPresetBarEditor(view), makeOverlay(std::move(maker)) {}

    void setHintsEnabled(bool) override {}
    bool chooseFileToOpen(const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    bool chooseFileToSave(const char*, const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    void setZoom(double) override {}
    KVSViewContainer* createOverlay(const KVSRect& rect) override {
        overlays.emplace_back(makeOverlay(rect));
        return overlays.back().get();
    }
    void showMessage(const char* title, const char* text) override { messages.emplace_back(title, text); }

    OverlayMaker makeOverlay;
    std::vector<std::unique_ptr<KVSViewContainer>> overlays;
    std::vector<std::pair<std::string, std::string>> messages; // title, text
};

// One preset file whose value 3 tells it apart.
std::vector<uint8_t> presetFileBytes(const char* name, float value3);

class PresetMenuTest : public ::testing::Test {
protected:
    static constexpr double kWidth = 549;
    static constexpr double kHeight = 454;

    PresetMenuTest();
    ~PresetMenuTest() override;

    // A preset file under the user preset folder (a path relative to it).
    void userFile(const std::string& relative, float value3 = 0.6f);
    void userFolder(const std::string& relative);
    // The manager (which scans the user folder) and the menu built into the overlay.
    void start();
    // The number of steps undo can walk back.
    int undoSteps() const;
    // Cells of a column as their texts.
    static std::vector<std::string> cellTexts(KVSPresetCustomMenu* column);
    // The press point of a column's cell (its centre as shown), in the overlay.
    static KVSPoint cellCentre(const KVSPresetCustomMenu* column, int cell);
    const char* programName() const;

    FakeModuleFonts fonts;
    PresetHome home;
    FakeMasterController host;
    FakeEngine engine;
    MenuTestBar bar{&engine, [this](const KVSRect& rect) {
                        return engine.createOverlay(rect);
                    }};
    FakeViewContainer* overlay = nullptr;
    PresetBarPresetMenu* menu = nullptr;
};

} // namespace ostrel::test
