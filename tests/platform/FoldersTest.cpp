/*
 * Checks the platform folder helpers against a temporary home. It covers how the home and config
 * folders follow HOME and XDG_CONFIG_HOME, how the documents folder is read from a user-dirs.dirs
 * file in the config folder, how createFolders builds nested paths, and how listFolder reports
 * names with a folder flag.
 */
#include "platform/Folders.h"

#include "TempHome.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

using namespace ostrel::platform;
using ostrel::test::TempHome;

namespace {

TEST(Folders, HomeAndConfigFollowTheEnvironment) {
    TempHome t;
    EXPECT_EQ(homeFolder(), t.home());
    EXPECT_EQ(configFolder(), t.config());
    ::unsetenv("XDG_CONFIG_HOME");
    // Once XDG_CONFIG_HOME is unset, the config folder falls back to .config under the home
    // folder.
    EXPECT_EQ(configFolder(), t.home() + "/.config");
    // Without a usable HOME the password database answers.
    ::setenv("HOME", "not/absolute", 1);
    EXPECT_FALSE(homeFolder().empty());
    EXPECT_EQ(homeFolder()[0], '/');
}

struct DocumentsCase {
    const char* what;
    const char* userDirs; // nullptr: no user-dirs.dirs file
    const char* expected; // relative to the home folder when it starts without '/'
};

class DocumentsFolder : public ::testing::TestWithParam<DocumentsCase> {};

// Any user-dirs.dirs text is written into the config folder before the lookup. A relative expected
// value is joined to the home folder, so "Documents" means the home folder's Documents.
TEST_P(DocumentsFolder, IsTheXdgDocumentsFolder) {
    TempHome t;
    const DocumentsCase& c = GetParam();
    if (c.userDirs)
        TempHome::writeText(t.config() + "/user-dirs.dirs", c.userDirs);
    const std::string expected = c.expected[0] == '/' ? std::string(c.expected) : t.home() + "/" + c.expected;
    EXPECT_EQ(documentsFolder(), expected) << c.what;
}

// Only an absolute path or one starting with $HOME and a slash is used, and a backslash escapes a
// quote. A relative value, an unclosed quote or a longer variable such as $HOMEX all fall back to
// Documents.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentsFolder,
    ::testing::Values(DocumentsCase{"no file", nullptr, "Documents"},
                      DocumentsCase{"home relative",
                                    "# c\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                    "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
                                    "Dokumente"},
                      DocumentsCase{"absolute with escapes", "  XDG_DOCUMENTS_DIR=\"/srv/d\\\"q\"\n",
                                    "/srv/d\"q"},
                      DocumentsCase{"relative is ignored", "XDG_DOCUMENTS_DIR=\"docs\"\n", "Documents"},
                      DocumentsCase{"unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/x\n", "Documents"},
                      DocumentsCase{"other user's $HOMEX", "XDG_DOCUMENTS_DIR=\"$HOMEX/d\"\n", "Documents"}));

// An existing folder counts as success, even with a trailing slash. An empty path fails, and so
// does a path with a regular file as one of its levels.
TEST(Folders, CreateFoldersMakesEveryMissingLevel) {
    TempHome t;
    const std::string deep = t.home() + "/Documents/KorvalisAudio/User Presets/KVS Ostrel";
    EXPECT_TRUE(createFolders(deep));
    EXPECT_TRUE(isFolder(deep));
    EXPECT_TRUE(createFolders(deep + "/")) << "existing folder, trailing slash";
    TempHome::writeText(t.home() + "/file", "x");
    EXPECT_TRUE(isFile(t.home() + "/file"));
    EXPECT_FALSE(createFolders(t.home() + "/file/below"));
    EXPECT_FALSE(createFolders(""));
}

TEST(Folders, ListFolderGivesNamesAndKinds) {
    TempHome t;
    const std::string root = t.home() + "/presets";
    createFolders(root + "/Sub");
    createFolders(t.home() + "/elsewhere");
    TempHome::writeText(root + "/a.kvs", "x");
    // A link to a folder must be reported as a folder.
    ASSERT_EQ(::symlink((t.home() + "/elsewhere").c_str(), (root + "/Linked").c_str()), 0);

    std::vector<FolderEntry> entries;
    ASSERT_TRUE(listFolder(root, entries));
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& e : entries)
        seen.emplace_back(e.name, e.isFolder);
    // The listing order is not relied on, so the pairs are sorted before comparing. The "." and
    // ".." entries are kept.
    std::sort(seen.begin(), seen.end());
    const std::vector<std::pair<std::string, bool>> expected = {
        {".", true}, {"..", true}, {"Linked", true}, {"Sub", true}, {"a.kvs", false}};
    EXPECT_EQ(seen, expected);

    // The third argument caps the entry count. A folder that cannot be listed returns false and
    // leaves the vector empty.
    ASSERT_TRUE(listFolder(root, entries, 2));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_FALSE(listFolder(root + "/missing", entries));
    EXPECT_TRUE(entries.empty());
}

} // namespace
