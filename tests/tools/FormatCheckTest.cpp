// tools/format.sh on a small tree: --check names every file out of style, once, sorted, and no other,
// however many there are and whatever their names; the formatting mode rewrites exactly those files;
// a failure of clang-format itself, or an argument the script does not know, stops it and changes
// nothing.
#include "HouseCheckTree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

// Many lines, each with several faults, so that clang-format has a lot to say about every file.
std::string declarations(bool inStyle) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        text += inStyle ? "int value" + n + " = " + n + ";\n" : "int  value" + n + "=" + n + " ;\n";
    }
    return text;
}

struct MixedTree {
    HouseCheckTree tree;
    std::vector<std::string> outOfStyle, inStyle; // sorted

    MixedTree() {
        const char* folders[] = {"dsp", "core/presets", "gui/engine", "tests/with space", "tools/deep/er"};
        const char* extensions[] = {".cpp", ".h", ".c"};
        for (int i = 0; i < 300; ++i) {
            const std::string folder = folders[i % 5], extension = extensions[i / 5 % 3];
            if (i % 3 == 2)
                inStyle.push_back(folder + (i % 2 ? "/In style " : "/InStyle") + std::to_string(i) +
                                  extension);
            else
                outOfStyle.push_back(folder + (i % 50 == 0 ? "/Grüße " : "/Out of style ") +
                                     std::to_string(i) + extension);
        }
        for (const std::string& name : outOfStyle)
            tree.write(name, declarations(false));
        for (const std::string& name : inStyle)
            tree.write(name, declarations(true));
        // Neither C nor C++, or ignored by git: never named, never changed.
        tree.write("dsp/notes.txt", declarations(false));
        tree.write(".gitignore", "ignored/\n");
        tree.write("ignored/Generated.cpp", declarations(false));
        std::sort(outOfStyle.begin(), outOfStyle.end());
        std::sort(inStyle.begin(), inStyle.end());
    }
};

TEST(FormatCheck, NamesEveryFileOutOfStyleOnceSortedAndNoOther) {
    MixedTree mixed;
    const ScriptRun check = mixed.tree.run("format.sh", {"--check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(linesAfterPrefix(check.output, "  "), mixed.outOfStyle);
    EXPECT_NE(check.output.find("Run tools/format.sh to format them."), std::string::npos) << check.output;
}

TEST(FormatCheck, FormattingRewritesExactlyTheFilesOutOfStyleAfterWhichTheCheckPasses) {
    MixedTree mixed;
    // A file left alone keeps its time stamp, so the build does not recompile it.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    for (const std::string& name : mixed.inStyle)
        ASSERT_EQ(::utimensat(AT_FDCWD, mixed.tree.path(name).c_str(), longAgo, 0), 0);

    const ScriptRun format = mixed.tree.run("format.sh");
    ASSERT_EQ(format.status, 0) << format.output;
    for (const std::string& name : mixed.outOfStyle)
        EXPECT_EQ(mixed.tree.read(name), declarations(true)) << name;
    for (const std::string& name : mixed.inStyle) {
        struct stat st {};
        ASSERT_EQ(::stat(mixed.tree.path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, longAgo[1].tv_sec) << name << " was rewritten";
    }
    EXPECT_EQ(mixed.tree.read("dsp/notes.txt"), declarations(false));
    EXPECT_EQ(mixed.tree.read("ignored/Generated.cpp"), declarations(false));

    const ScriptRun check = mixed.tree.run("format.sh", {"--check"});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(check.output, "");
}

TEST(FormatCheck, AFailureOfClangFormatOrAnUnknownArgumentStopsAndChangesNothing) {
    using Runs = std::vector<std::vector<std::string>>;
    const Runs bothModes = {{"--check"}, {}};
    struct Case {
        const char* what;
        std::function<void(HouseCheckTree&)> spoil;
        const char* says; // clang-format's words, or the usage line
        int status;       // 1: clang-format failed; 2: wrong arguments
        Runs runs;
    };
    // A mistyped --check once formatted the whole tree in place.
    const Runs unknownArguments = {{"--chek"}, {"check"}, {""}, {"--check", "--check"}, {"--check", "dsp"}};
    const std::vector<Case> cases = {
        {"broken .clang-format", [](HouseCheckTree& t) { t.write(".clang-format", "IndentWidth: [\n"); },
         "Could not find closing ]", 1, bothModes},
        {"no .clang-format", [](HouseCheckTree& t) { std::remove(t.path(".clang-format").c_str()); },
         "No such file or directory", 1, bothModes},
        {"a file clang-format refuses (UTF-16)",
         [](HouseCheckTree& t) { t.write("core/Wide.cpp", std::string("\xff\xfe", 2) + "int  x;\n"); },
         "unsupported byte order mark", 1, bothModes},
        {"an unknown argument", [](HouseCheckTree&) {}, "usage: tools/format.sh [--check]", 2,
         unknownArguments},
    };
    for (const Case& c : cases)
        for (const std::vector<std::string>& args : c.runs) {
            std::string call = "format.sh";
            for (const std::string& arg : args)
                call += " '" + arg + "'";
            SCOPED_TRACE(std::string(c.what) + ": " + call);
            HouseCheckTree tree;
            tree.write("dsp/Out of style.cpp", declarations(false));
            tree.write("dsp/InStyle.h", declarations(true));
            c.spoil(tree);
            const ScriptRun run = tree.run("format.sh", args);
            EXPECT_EQ(run.status, c.status) << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
            if (c.status == 1) {
                EXPECT_NE(run.output.find("clang-format failed; nothing was checked or changed"),
                          std::string::npos)
                    << run.output;
            }
            EXPECT_EQ(tree.read("dsp/Out of style.cpp"), declarations(false));
            EXPECT_EQ(tree.read("dsp/InStyle.h"), declarations(true));
        }
}

} // namespace
} // namespace ostrel::test
