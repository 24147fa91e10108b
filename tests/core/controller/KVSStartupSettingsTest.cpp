// Zoom and hints read from the settings when the module loads.
#include <gtest/gtest.h>

#include "TempHome.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"

TEST(StartupSettings, DefaultsWithoutSettings) {
    ostrel::test::TempHome home;
    loadStartupSettings();
    EXPECT_EQ(gZoomPercent, 100);
    EXPECT_EQ(gHintsEnabled, 1);
}

TEST(StartupSettings, StoredZoomAndHints) {
    struct Case {
        double zoom, hints;
        int percent, enabled;
    };
    const Case cases[] = {
        {0.2, 1.0, 200, 1},    {0.5, 0.0, 400, 0},
        {0.05, 0.9, 70, 0},    {0.0005, 1.0, 100, 1}, // a factor at or below 0.01 is no zoom: 100 %, not 70 %
        {0.001, 1.0, 100, 1}, // the floor itself, though the stored float lies a hair above 0.001
        {0.0, 1.0, 100, 1},    {1.5, 1.5, 100, 1}, // outside 0..1: ignored
        {0.125, -0.2, 125, 1},
    };
    for (const Case& c : cases) {
        ostrel::test::TempHome home;
        writeRegistrySetting(75, c.zoom);
        writeRegistrySetting(73, c.hints);
        loadStartupSettings();
        EXPECT_EQ(gZoomPercent, c.percent) << c.zoom;
        EXPECT_EQ(gHintsEnabled, c.enabled) << c.hints;
    }
    gZoomPercent = 100;
    gHintsEnabled = 1;
}
