/*
 * Tests ostrel::artwork::writePng in a temporary folder. A written image must start with the PNG
 * signature and be the only file left. A failed write must keep the earlier content and leave no
 * temporary file. A device or symlink at the output path must stay in place. Surface supplies a
 * small painted cairo image for each case.
 */
#include "tools/artwork/PngFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace ostrel::test;

namespace {

namespace fs = std::filesystem;

// Owns a 4x3 ARGB32 surface painted in one colour at the given alpha and destroys it at scope end.
// Its opacity is the only thing the cases vary.
struct Surface {
    Surface(double alpha) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3)) {
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, alpha);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    ~Surface() { cairo_surface_destroy(s); }
    cairo_surface_t* s;
};

} // namespace

TEST(WritePng, AWrittenImageIsAPngAndNothingElseIsLeft) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    Surface opaque(1.0);
    std::string error;
    ASSERT_TRUE(
        ostrel::artwork::writePng(opaque.s, dir.file("a.png"), ostrel::artwork::PngChannels::RGB, &error))
        << error;
    // The listing puts a space after each name, so "a.png " means no other file, such as a
    // temporary, was left.
    EXPECT_EQ(dir.listing(), "a.png ");
    std::ifstream in(dir.file("a.png"), std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // Bytes 1 to 3 of the PNG signature spell PNG. Byte 0 is not ASCII, so the check starts at
    // byte 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A failed write keeps what was there and leaves no temporary file behind.
TEST(WritePng, AFailedWriteLeavesNoPartialFile) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    fs::create_directory(dir.file("taken.png")); // the rename onto a folder fails
    {
        std::ofstream old(dir.file("keep.png"));
        old << "old";
    }
    Surface opaque(1.0), seeThrough(0.5);
    // Both writes must fail. taken.png fails at the rename onto a folder. keep.png is written as
    // RGB from a half-transparent surface, and the test expects that to be refused too.
    const struct {
        const char* name;
        cairo_surface_t* surface;
        ostrel::artwork::PngChannels channels;
    } cases[] = {
        {"taken.png", opaque.s, ostrel::artwork::PngChannels::RGBA},
        {"keep.png", seeThrough.s, ostrel::artwork::PngChannels::RGB},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ostrel::artwork::writePng(c.surface, dir.file(c.name), c.channels, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    // Three bytes is the "old" text, which shows the failed write did not touch the existing file.
    EXPECT_EQ(fs::file_size(dir.file("keep.png")), 3u);
    EXPECT_TRUE(fs::is_directory(dir.file("taken.png")));
    EXPECT_EQ(dir.listing(), "keep.png taken.png ") << "no temporary file left";
}

// A device or a link at the output is kept: the image goes into the device or through the link.
TEST(WritePng, ANodeOrLinkAtTheOutputIsKept) {
    TempDir dir;
    Surface opaque(1.0);
    std::string error;
    const std::string device = dir.nullDevice();
    // nullDevice may come back empty, and then the device half of the test is skipped.
    if (!device.empty()) {
        EXPECT_TRUE(ostrel::artwork::writePng(opaque.s, device, ostrel::artwork::PngChannels::RGB, &error))
            << error;
        EXPECT_TRUE(fs::is_character_file(device));
    }
    // real.png does not exist yet. After the write, the link must still be a link and real.png
    // must hold more than the 8 signature bytes.
    fs::create_symlink("real.png", dir.file("link.png"));
    ASSERT_TRUE(
        ostrel::artwork::writePng(opaque.s, dir.file("link.png"), ostrel::artwork::PngChannels::RGB, &error))
        << error;
    EXPECT_TRUE(fs::is_symlink(dir.file("link.png")));
    EXPECT_GT(fs::file_size(dir.file("real.png")), 8u);
}
