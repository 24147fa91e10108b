#pragma once
// The preset bar on the GUI fakes: a bar whose host services are the test's (as the editor view
// implements them: the zoom rule, overlays from the fake engine, messages and dialogs recorded),
// and a fixture with a temporary home, a preset manager of its own and the editor's engine.
//
//   BarFixture: bar built over a 549 x 454 product editor, widgets reporting to bar.controlChanged,
//   the notices 109 and 110 echoed back to the bar as the host does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GuiFakes.h"
#include "PresetTestSupport.h"
#include "core/presets/KVSPresetLists.h"
#include "gui/presetbar/KVSPresetBarEditor.h"

namespace ostrel::test {

class TestPresetBar : public KVSPresetBarEditor {
public:
    // The product editor's size; the frame is 52 units higher.
    TestPresetBar(FakeEngine& engine, int editorWidth = 549, int editorHeight = 454);

    void setHintsEnabled(bool on) override { hints.push_back(on); }
    bool chooseFileToOpen(const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    bool chooseFileToSave(const char* title, const char* initialFolder, const char* defaultFileName,
                          const char* filterDescription, const char* extension, char* pathOut) override;
    // The editor view's rule: clamp, shownZoom, effectiveZoom to whole pixels of the frame height.
    void setZoom(double factor) override;
    KVSViewContainer* createOverlay(const KVSRect& rect) override { return engine.createOverlay(rect); }
    void showMessage(const char* title, const char* text) override { messages.emplace_back(title, text); }
    bool confirmReplaceFile(const char* path) override {
        confirmations.push_back(path);
        return replaceAnswer;
    }

    // Widget changes reach the bar, and notices 109 and 110 come back from the host.
    void connect();
    void build() { buildBar(editorWidth, editorHeight); }

    FakeEngine& engine;
    int editorWidth, editorHeight;

    // Answers.
    std::optional<std::string> saveAnswer; // the chosen path; none: the dialog is cancelled
    bool replaceAnswer = false;

    // Records.
    struct SaveDialog {
        std::string title, folder, defaultName, filter, extension;
    };
    std::vector<SaveDialog> saveDialogs;
    std::vector<std::pair<std::string, std::string>> messages; // title, text
    std::vector<std::string> confirmations;
    std::vector<bool> hints;
    std::vector<double> zooms; // factors given to setZoom
};

// Sets the module's user preset folder for the length of the scope and restores it.
class UserFolderPath {
public:
    explicit UserFolderPath(const std::string& path);
    ~UserFolderPath();
    UserFolderPath(const UserFolderPath&) = delete;
    UserFolderPath& operator=(const UserFolderPath&) = delete;

private:
    char saved[kUserPresetFolderSize];
};

// A bar built on an open fake engine, with a preset manager of its own.
class BarFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Notices the bar sent through the engine, in order.
    std::vector<int> notices() const;
    // A widget's press (and release) with the left button, at its middle unless a point is given.
    int click(KVSBaseControl* widget, int buttons = kButtonLeft);
    int clickAt(KVSBaseControl* widget, KVSPoint point, int buttons = kButtonLeft);
    KVSPresetManager& m() { return *host.manager; }

    FakeModuleFonts fonts;
    PresetHome home;
    ManualTickClock clock;
    FakeMasterController host;
    FakeEngine engine;
    std::unique_ptr<TestPresetBar> bar;
};

} // namespace ostrel::test
