/*
 * Implements the preset bar's test host services and the fixture that builds it. UserFolderPath
 * swaps the module's user preset folder buffer for the length of a scope. TestPresetBar answers
 * dialogs from values the test sets and records what it was asked. BarFixture resets module
 * settings, creates the product objects, then gives the bar the host's manager, connects it and
 * builds it, tearing down in the reverse order.
 */
#include "PresetBarTestSupport.h"

#include <cstring>

#include "core/KVSParameterIds.h"
#include "core/KVSPresetManager.h"
#include "core/KVSStartupSettings.h"
#include "core/KVSZoom.h"
#include "gui/engine/KVSBaseControl.h"

namespace ostrel::test {

UserFolderPath::UserFolderPath(const std::string& path) {
    // The whole buffer is kept so the destructor restores it byte for byte.
    std::memcpy(saved, userPresetFolder, sizeof saved);
    // Zeroing first supplies the terminator, since memcpy copies only path.size() bytes.
    std::memset(userPresetFolder, 0, sizeof userPresetFolder);
    std::memcpy(userPresetFolder, path.data(), path.size());
}

UserFolderPath::~UserFolderPath() {
    std::memcpy(userPresetFolder, saved, sizeof saved);
}

TestPresetBar::TestPresetBar(FakeEngine& e, int width, int height)
    : KVSPresetBarEditor(&e), engine(e), editorWidth(width), editorHeight(height) {}

bool TestPresetBar::chooseFileToSave(const char* title, const char* initialFolder,
                                     const char* defaultFileName, const char* filterDescription,
                                     const char* extension, char* pathOut) {
    saveDialogs.push_back({title, initialFolder, defaultFileName, filterDescription, extension});
    if (!saveAnswer)
        return false;
    // As the view copies a chosen path: never past the caller's buffer.
    std::strncpy(pathOut, saveAnswer->c_str(), kPathSize - 1);
    pathOut[kPathSize - 1] = '\0';
    return true;
}

void TestPresetBar::setZoom(double factor) {
    const double a = clampZoom(factor);
    const double h = editorHeight + kBarHeight;
    shownZoom = a;
    // Rounds the scaled frame height down to whole pixels: with h = 506 and a = 1.25, int(632.5) =
    // 632, so effectiveZoom is 632 / 506 ≈ 1.2490.
    effectiveZoom = clampZoom(int(h * a) / h);
    // Records the clamped factor, not the requested one.
    zooms.push_back(a);
}

void TestPresetBar::connect() {
    engine.beforeEditor = [this](int tag, double value) {
        controlChanged(tag, value);
    };
    engine.onEditParameter = [this](int id, double value) {
        // Only these two notices are echoed back; every other edit stays only in the engine's
        // record.
        if (id == kParamShowAbout || id == kParamHideAbout)
            parameterChanged(id, value);
    };
}

void BarFixture::SetUp() {
    // The module's settings as a fresh load leaves them; earlier tests may have changed them.
    gZoomPercent = 100;
    gHintsEnabled = 1;
    host.createProductObjects(false, true);
    bar = std::make_unique<TestPresetBar>(engine);
    // The manager must be set before build, which is the last step.
    bar->manager = host.manager;
    bar->connect();
    bar->build();
}

void BarFixture::TearDown() {
    // The bar goes first, as it points at the host's manager.
    bar.reset();
    host.destroyProductObjects();
}

std::vector<int> BarFixture::notices() const {
    std::vector<int> ids;
    for (const auto& e : engine.editedParameters)
        ids.push_back(e.first);
    return ids;
}

int BarFixture::click(KVSBaseControl* widget, int buttons) {
    const KVSRect& r = widget->getRect();
    return clickAt(widget, KVSPoint{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0}, buttons);
}

int BarFixture::clickAt(KVSBaseControl* widget, KVSPoint point, int buttons) {
    FakeView* view = FakeViewContainer::viewOf(widget);
    // EXPECT_NE does not stop the test, so the null check below still returns.
    EXPECT_NE(view, nullptr);
    if (!view)
        return 0;
    const int result = view->toolkitMouseDown(point, buttons);
    // The widget may be gone after its press (a menu that closed the editor); release only a live one.
    if (FakeViewContainer::viewOf(widget) == view)
        view->toolkitMouseUp(point, 0);
    return result;
}

} // namespace ostrel::test
