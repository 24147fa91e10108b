#pragma once
// Every test, benchmark and fuzz process runs in a home of its own (SuiteHome.cpp, linked into each
// of them): HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR point into a fresh temporary folder before
// any static initialiser runs, so the module's start-up settings, the settings file and the preset
// folders are never the user's, whether or not a test asks for a TempHome. The folder goes when the
// process exits.
#include <string>

namespace ostrel::test {

// The process's own home folder (what HOME was set to).
std::string suiteHome();

} // namespace ostrel::test
