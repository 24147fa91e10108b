// tools/check-layering.sh on a small tree: it names every include against the dependency direction,
// whichever form it takes (quotes or brackets, a path relative to the including file) and whatever file
// holds it, and none that the direction allows.
#include "HouseCheckTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

// One line placed in one file of the test tree, with the exact line the check must print for it.
struct Include {
    const char* file;
    const char* line;
    const char* report; // what the check says of it; nullptr when the include is allowed
};

const std::vector<Include> kIncludes = {
    // allowed
    {"dsp/Filter.cpp", "#include \"Filter.h\"", nullptr},
    {"dsp/Filter.cpp", "#include <vector>", nullptr},
    {"dsp/Filter.cpp", "// #include \"core/Params.h\" was here once", nullptr},
    {"core/Model.cpp", "#include \"dsp/Filter.h\"", nullptr},
    {"core/Model.cpp", "#include \"platform/Folders.h\"", nullptr},
    {"core/Model.cpp", "#include \"presets/PresetFile.h\"", nullptr},
    {"core/Model.cpp", "#include <cairo/cairo.h>", nullptr},
    {"core/presets/PresetFile.cpp", "#include \"../Params.h\"", nullptr},
    {"platform/Folders.cpp", "#include \"process/Spawn.h\"", nullptr},
    {"gui/editor/Panel.cpp", "#include \"../engine/Widget.h\"", nullptr},
    {"gui/vstgui/Wrapper.cpp", "#include \"gui/toolkit/View.h\"", nullptr},
    {"gui/vstgui/Wrapper.cpp", "#include <resources/Images.h>", nullptr},
    {"format/aax/Entry.cpp", "#include \"gui/vstgui/Wrapper.h\"", nullptr},
    {"tests/dsp/FilterTest.cpp", "#include \"format/vst3/Entry.h\"", nullptr},
    {"tools/render/Render.cpp", "#include \"gui/toolkit/View.h\"", nullptr},
    // against the direction
    {"dsp/Filter.cpp", "#include \"core/Params.h\"",
     "dsp/Filter.cpp includes core/Params.h: dsp may not use core"},
    {"dsp/Filter.cpp", "#include <gui/engine/Widget.h>",
     "dsp/Filter.cpp includes gui/engine/Widget.h: dsp may not use gui/engine"},
    {"dsp/sub/Deep.h", "#include \"../../core/Params.h\"",
     "dsp/sub/Deep.h includes ../../core/Params.h: dsp may not use core"},
    {"dsp/Legacy.c", "#include \"core/Params.h\"",
     "dsp/Legacy.c includes core/Params.h: dsp may not use core"},
    {"dsp/With space.h", "#include \"core/Params.h\"",
     "dsp/With space.h includes core/Params.h: dsp may not use core"},
    {"core/Model.cpp", "#include \"gui/editor/Panel.h\"",
     "core/Model.cpp includes gui/editor/Panel.h: core may not use gui/editor"},
    {"core/Grüße.cpp", "#include \"gui/engine/Widget.h\"",
     "core/Grüße.cpp includes gui/engine/Widget.h: core may not use gui/engine"},
    {"core/presets/PresetFile.cpp", "  #  include \"gui/presetbar/Bar.h\"",
     "core/presets/PresetFile.cpp includes gui/presetbar/Bar.h: core may not use gui/presetbar"},
    {"platform/Folders.cpp", "#include \"core/Params.h\"",
     "platform/Folders.cpp includes core/Params.h: platform may not use core"},
    {"process/Spawn.cpp", "#include\t\"platform/Folders.h\"",
     "process/Spawn.cpp includes platform/Folders.h: process may not use platform"},
    {"gui/engine/Widget.cpp", "#include \"platform/Folders.h\"",
     "gui/engine/Widget.cpp includes platform/Folders.h: gui/engine may not use platform"},
    {"gui/engine/Widget.cpp", "#include \"gui/toolkit/View.h\"",
     "gui/engine/Widget.cpp includes gui/toolkit/View.h: gui/engine may not use gui/toolkit"},
    {"gui/editor/Panel.cpp", "#include \"../presetbar/Bar.h\"",
     "gui/editor/Panel.cpp includes ../presetbar/Bar.h: gui/editor may not use gui/presetbar"},
    {"gui/presetbar/Bar.cpp", "#include \"gui/toolkit/View.h\"",
     "gui/presetbar/Bar.cpp includes gui/toolkit/View.h: gui/presetbar may not use gui/toolkit"},
    {"gui/toolkit/View.cpp", "#include \"gui/vstgui/Wrapper.h\"",
     "gui/toolkit/View.cpp includes gui/vstgui/Wrapper.h: gui/toolkit may not use gui/vstgui"},
    {"gui/vstgui/Wrapper.cpp", "#include\"format/vst3/Entry.h\"",
     "gui/vstgui/Wrapper.cpp includes format/vst3/Entry.h: gui/vstgui may not use format/vst3"},
    {"resources/Table.cpp.in", "#include \"dsp/Filter.h\"",
     "resources/Table.cpp.in includes dsp/Filter.h: resources may not use dsp"},
    {"format/vst3/Entry.cpp", "#include \"format/vst2/Entry.h\"",
     "format/vst3/Entry.cpp includes format/vst2/Entry.h: format/vst3 may not use format/vst2"},
    {"format/aax/Entry.cpp", "#include <process/Spawn.h>",
     "format/aax/Entry.cpp includes process/Spawn.h: format/aax may not use process"},
};

// The headers the includes name, so that relative ones resolve as the compiler resolves them.
const char* const kHeaders[] = {"dsp/Filter.h",         "core/Params.h",       "core/presets/PresetFile.h",
                                "platform/Folders.h",   "process/Spawn.h",     "gui/engine/Widget.h",
                                "gui/editor/Panel.h",   "gui/presetbar/Bar.h", "gui/toolkit/View.h",
                                "gui/vstgui/Wrapper.h", "resources/Images.h",  "format/vst2/Entry.h",
                                "format/vst3/Entry.h"};

// Writes the tree with the includes of the table (all of them, or only the allowed ones) and returns
// what the check should report, sorted.
std::vector<std::string> writeTree(HouseCheckTree& tree, bool withFaults) {
    std::map<std::string, std::string> files;
    for (const char* header : kHeaders)
        files[header] = "#pragma once\n";
    std::vector<std::string> reports;
    for (const Include& include : kIncludes) {
        // Without faults, each row that carries a report is skipped, so the tree holds only
        // allowed includes and the expected list stays empty.
        if (include.report && !withFaults)
            continue;
        files[include.file] += std::string(include.line) + "\n";
        if (include.report)
            reports.push_back(include.report);
    }
    for (const auto& [name, text] : files)
        tree.write(name, text);
    // Sorting here and in sortedReports makes the comparison ignore the order in which the script
    // walks the files.
    std::sort(reports.begin(), reports.end());
    return reports;
}

// Only lines containing " includes " count, so any other line the script prints does not disturb
// the comparison.
std::vector<std::string> sortedReports(const std::string& output) {
    std::vector<std::string> reports;
    for (const std::string& line : linesAfterPrefix(output, ""))
        if (line.find(" includes ") != std::string::npos)
            reports.push_back(line);
    std::sort(reports.begin(), reports.end());
    return reports;
}

// With faults present, the check must exit with 1 and print exactly one report per forbidden row.
TEST(LayeringCheck, NamesEveryIncludeAgainstTheDirectionAndNoOther) {
    HouseCheckTree tree;
    const std::vector<std::string> expected = writeTree(tree, true);
    const ScriptRun check = tree.run("check-layering.sh");
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(sortedReports(check.output), expected) << check.output;
}

// A tree holding only allowed includes must make the check exit 0 with no output at all.
TEST(LayeringCheck, PassesWhenEveryIncludeFollowsTheDirection) {
    HouseCheckTree tree;
    writeTree(tree, false);
    const ScriptRun check = tree.run("check-layering.sh");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
}

} // namespace
} // namespace ostrel::test
