// Zoom and hints read from the settings when the module loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

#include "EnvironmentVariable.h"
#include "SuiteHome.h"
#include "TempHome.h"
#include "core/KVSSettingsStore.h"
#include "core/KVSStartupSettings.h"
#include "platform/SettingsStore.h"
#include "process/ChildProcess.h"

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

// A test process started from a home whose settings hold a zoom and the hints off (a user who has
// used the plug-in) runs in a home of its own: it starts from the defaults, and the given home's
// settings file stays as it was.
TEST(StartupSettings, TestProcessesNeverReadTheUsersSettings) {
    ostrel::test::TempHome user;
    writeRegistrySetting(75, 0.125);
    writeRegistrySetting(73, 0.0);
    const std::string settingsFile = user.config() + "/Korvalis-works/KVSOstrel.settings";
    const std::string before = ostrel::test::TempHome::readText(settingsFile);
    ASSERT_FALSE(before.empty());

    ostrel::test::EnvironmentVariable given("OSTREL_TEST_GIVEN_HOME");
    given.set(user.home().c_str());
    ostrel::process::ChildProcess child;
    ASSERT_TRUE(ostrel::process::spawnChild({"/proc/self/exe",
                                             "--gtest_filter=StartupSettings.DISABLED_ChildOfTheUsersHome",
                                             "--gtest_also_run_disabled_tests"},
                                            false, child));
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    EXPECT_EQ(ostrel::test::TempHome::readText(settingsFile), before);
}

// Run by the test above in a child process.
TEST(StartupSettings, DISABLED_ChildOfTheUsersHome) {
    EXPECT_EQ(gZoomPercent, 100);
    EXPECT_EQ(gHintsEnabled, 1);
    const char* given = std::getenv("OSTREL_TEST_GIVEN_HOME");
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(home, ostrel::test::suiteHome());
    if (given) {
        EXPECT_NE(home, given);
    }
    // Whatever a test then writes lands in the process's own home.
    ASSERT_EQ(writeRegistrySetting(75, 0.2), 0);
    EXPECT_EQ(ostrel::platform::userSettingsPath().rfind(home, 0), 0u);
}
