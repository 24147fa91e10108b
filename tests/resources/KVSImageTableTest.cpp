/*
 * Checks the PNG images that getEmbeddedImage returns against a table of what the editor expects
 * of each. Each image is checked raw, through its PNG signature, IHDR fields and closing IEND
 * chunk, and decoded through cairo into premultiplied ARGB words. Pixel predicates then count
 * accent-coloured, lit or opaque pixels inside frame cells placed by frameCell. The tests use
 * these counts to check that knob strips rise frame by frame, that switch, power and meter frames
 * light the expected area and that list-button states differ.
 */
#include "resources/KVSImageTable.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What the editor needs of each image: pixel size, alpha channel, and how its frames are laid out
// (frame size in pixels, frame count, columns; a single picture is one frame).
struct ImageNeeds {
    int id;
    int width, height;
    bool alpha;
    int frameWidth, frameHeight, frames, columns;
};

// Frame sizes times frames per column match each pixel size. 12133 is 19 frames of 134 rows (19 ×
// 134 = 2546). The 301-frame knob strips use 17 columns of 18, so 17 × 140 = 2380 by 18 × 140 =
// 2520.
const ImageNeeds kImages[] = {
    {12100, 1098, 908, true, 1098, 908, 1, 1}, {12101, 1098, 908, true, 1098, 908, 1, 1},
    {12104, 218, 700, true, 218, 700, 1, 1},   {12105, 122, 234, true, 122, 78, 3, 1},
    {12106, 118, 234, true, 118, 78, 3, 1},    {12108, 242, 320, true, 242, 320, 1, 1},
    {12110, 70, 240, true, 70, 60, 4, 1},      {12111, 70, 240, true, 70, 60, 4, 1},
    {12112, 70, 240, true, 70, 60, 4, 1},      {12113, 70, 240, true, 70, 60, 4, 1},
    {12120, 828, 782, true, 828, 782, 1, 1},   {12132, 128, 464, true, 128, 232, 2, 1},
    {12133, 56, 2546, true, 56, 134, 19, 1},   {12171, 2380, 2520, true, 140, 140, 301, 17},
    {12172, 140, 1260, true, 140, 1260, 1, 1}, {12177, 1870, 1980, true, 110, 110, 301, 17},
    {90001, 240, 240, true, 240, 240, 1, 1},   {90005, 240, 240, true, 240, 240, 1, 1},
    {90035, 240, 240, false, 240, 240, 1, 1},  {99990, 58, 104, true, 58, 104, 1, 1},
};

// Throws for an id missing from the table, so a test naming an unknown image fails instead of
// reading another entry.
const ImageNeeds& needsOf(int id) {
    for (const ImageNeeds& n : kImages)
        if (n.id == id)
            return n;
    throw std::runtime_error("no such image in the test table");
}

// PNG stores its header integers most significant byte first.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A decoded image as cairo gives it (premultiplied ARGB).
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    // Row-major: pixel (x, y) sits at y × width + x, with no bounds check.
    uint32_t at(int x, int y) const { return argb[size_t(y) * width + x]; }
};

// Source for cairo's PNG stream reader: the embedded bytes and how far reading has got.
struct ByteReader {
    const unsigned char* data;
    unsigned size;
    unsigned offset;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned length) {
    auto* r = static_cast<ByteReader*>(closure);
    // Compared against the bytes left (offset never exceeds size); asking for more than remains
    // fails the read, and cairo then reports an error status.
    if (length > r->size - r->offset)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->offset, length);
    r->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Gives an empty Pixels (zero size, no pixels) when the id has no image or cairo cannot decode it;
// the tests catch that with their empty checks.
Pixels decode(int id) {
    unsigned size = 0;
    const unsigned char* bytes = getEmbeddedImage(id, &size);
    Pixels p;
    if (!bytes)
        return p;
    ByteReader reader{bytes, size, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        // Flushes pending drawing so the data pointer shows the finished pixels.
        cairo_surface_flush(s);
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // RGB24 leaves the top byte undefined, so opaque images have their alpha forced to 255;
        // ARGB32 words are copied unchanged.
        const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
        p.argb.resize(size_t(p.width) * p.height);
        for (int y = 0; y < p.height; ++y) {
            // Rows are stride bytes apart, which may exceed width × 4, so each row is addressed on
            // its own.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < p.width; ++x)
                p.argb[size_t(y) * p.width + x] = opaque ? (row[x] | 0xff000000u) : row[x];
        }
    }
    cairo_surface_destroy(s);
    return p;
}

int alphaOf(uint32_t argb) {
    return int(argb >> 24);
}
int redOf(uint32_t argb) {
    return int((argb >> 16) & 0xff);
}
int greenOf(uint32_t argb) {
    return int((argb >> 8) & 0xff);
}
int blueOf(uint32_t argb) {
    return int(argb & 0xff);
}

// The lit parts of the controls (value arcs, chosen switch rows, the power lamp) are the blue accent.
bool isAccent(uint32_t argb) {
    // Channels are compared as stored, premultiplied. Alpha 255, red 40, blue 230 counts (230 >
    // 170, 230 − 40 = 190 > 60), while grey 200/200/200 fails the blue-minus-red test.
    return alphaOf(argb) > 200 && blueOf(argb) > 170 && blueOf(argb) - redOf(argb) > 60;
}

// Lit meter segments: strongly coloured, bright.
bool isLitSegment(uint32_t argb) {
    const int r = redOf(argb), g = greenOf(argb), b = blueOf(argb);
    // hi − lo measures how coloured a pixel is: white 255/255/255 gives 0 and is not lit, while
    // 220/40/30 gives 190 and is.
    const int hi = std::max(r, std::max(g, b)), lo = std::min(r, std::min(g, b));
    return alphaOf(argb) > 200 && hi > 150 && hi - lo > 60;
}

struct Cell {
    int left, top, width, height;
};

// Frame i of an image laid out in columns: top to bottom, then the next column to the right.
Cell frameCell(const ImageNeeds& n, int frame) {
    // Frames per column, rounded up. 301 frames in 17 columns give 18 per column, so with
    // 140-pixel frames frame 20 sits in column 1, row 2, at left 140 and top 280.
    const int perColumn = (n.frames + n.columns - 1) / n.columns;
    return Cell{(frame / perColumn) * n.frameWidth, (frame % perColumn) * n.frameHeight, n.frameWidth,
                n.frameHeight};
}

template <typename Pred>
int countIn(const Pixels& p, Cell c, Pred pred) {
    int count = 0;
    // Cells are not clipped, so every cell passed in must lie inside the image.
    for (int y = c.top; y < c.top + c.height; ++y)
        for (int x = c.left; x < c.left + c.width; ++x)
            if (pred(p.at(x, y)))
                ++count;
    return count;
}

TEST(EmbeddedImages, EveryImageIsACompletePngOfItsSizeAndChannels) {
    for (const ImageNeeds& n : kImages) {
        SCOPED_TRACE("image " + std::to_string(n.id));
        unsigned size = 0;
        const unsigned char* bytes = getEmbeddedImage(n.id, &size);
        ASSERT_NE(bytes, nullptr);
        // Guards the fixed offsets read below, up to the IEND chunk at size − 8.
        ASSERT_GT(size, 57u);
        EXPECT_EQ(std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8), 0);
        // IHDR: width, height, bit depth 8, colour type 6 (RGBA) or 2 (RGB).
        EXPECT_EQ(std::memcmp(bytes + 12, "IHDR", 4), 0);
        EXPECT_EQ(bigEndian32(bytes + 16), uint32_t(n.width));
        EXPECT_EQ(bigEndian32(bytes + 20), uint32_t(n.height));
        EXPECT_EQ(bytes[24], 8);
        EXPECT_EQ(bytes[25], n.alpha ? 6 : 2);
        // The byte count ends exactly after the closing IEND chunk.
        EXPECT_EQ(std::memcmp(bytes + size - 8, "IEND\xae\x42\x60\x82", 8), 0);

        // Decoding through cairo confirms that the bytes form a readable PNG of the stated size,
        // beyond the header fields.
        const Pixels p = decode(n.id);
        EXPECT_EQ(p.width, n.width);
        EXPECT_EQ(p.height, n.height);
    }
}

TEST(EmbeddedImages, IdsOutsideTheTableGiveNoBytes) {
    // Ids just beside table entries, zero and a negative id must all miss; size starts at 77 to
    // show it is cleared to 0 on a miss.
    for (int id : {12102, 12200, 19003, 99992, 12099, 0, -1, 99991}) {
        SCOPED_TRACE(id);
        unsigned size = 77;
        EXPECT_EQ(getEmbeddedImage(id, &size), nullptr);
        EXPECT_EQ(size, 0u);
    }
    // A null size pointer is expected to work for both a hit and a miss.
    EXPECT_NE(getEmbeddedImage(99990, nullptr), nullptr);
    EXPECT_EQ(getEmbeddedImage(12102, nullptr), nullptr);
}

TEST(EmbeddedImages, PanelsAreOpaqueEverywhere) {
    for (int id : {12100, 12101}) {
        SCOPED_TRACE(id);
        const Pixels p = decode(id);
        ASSERT_FALSE(p.argb.empty());
        // Any pixel with alpha below 255 is counted, and the count must be zero.
        EXPECT_EQ(countIn(p, Cell{0, 0, p.width, p.height}, [](uint32_t c) { return alphaOf(c) != 255; }), 0);
    }
}

// Each knob frame lights more of its arc than the one before; frames out of order (rows before
// columns, or a shifted cell) break the rise. The cells after frame 300 stay empty.
TEST(EmbeddedImages, KnobStripsRiseFrameByFrameInColumnOrder) {
    for (int id : {12171, 12177}) {
        SCOPED_TRACE(id);
        const ImageNeeds& n = needsOf(id);
        const Pixels p = decode(id);
        ASSERT_FALSE(p.argb.empty());
        std::vector<int> lit;
        for (int frame = 0; frame < n.frames; ++frame) {
            const Cell c = frameCell(n, frame);
            lit.push_back(countIn(p, c, isAccent));
            // More than a quarter of each frame must be fully opaque, so an empty or shifted cell
            // is caught even where no arc is lit.
            EXPECT_GT(countIn(p, c, [](uint32_t v) { return alphaOf(v) == 255; }), c.width * c.height / 4)
                << "frame " << frame;
        }
        // Frame 0 is the knob at its minimum, with no arc lit.
        EXPECT_EQ(lit[0], 0);
        // A frame lights a few more pixels than the one before; edge pixels may flicker by one or
        // two, so the rise is checked over three frames.
        for (int frame = 1; frame < n.frames; ++frame) {
            // Neighbouring frames may drop by up to four pixels; three frames apart the count must
            // strictly rise.
            EXPECT_GE(lit[frame], lit[frame - 1] - 4) << "frame " << frame;
            if (frame >= 3) {
                EXPECT_GT(lit[frame], lit[frame - 3]) << "frame " << frame;
            }
        }
        // The middle frame must light between a third and two thirds of frame 300's count, so the
        // arc grows roughly evenly.
        EXPECT_GT(lit[150], lit[300] / 3);
        EXPECT_LT(lit[150], lit[300] * 2 / 3);
        // The 18 × 17 = 306 cells of the grid leave cells 301 to 305 after the last frame, and
        // these must be fully transparent.
        for (int frame = n.frames; frame < 18 * 17; ++frame)
            EXPECT_EQ(countIn(p, frameCell(n, frame), [](uint32_t v) { return v != 0; }), 0)
                << "cell " << frame;
    }
}

TEST(EmbeddedImages, SwitchesLightTheRowOfTheirFrameFromTheTop) {
    for (int id : {12105, 12106}) {
        SCOPED_TRACE(id);
        const ImageNeeds& n = needsOf(id);
        const Pixels p = decode(id);
        ASSERT_FALSE(p.argb.empty());
        // Each frame is split into three rows, and frame k must light only row k, so the chosen
        // position moves down from the top.
        const int rowHeight = n.frameHeight / 3;
        for (int frame = 0; frame < 3; ++frame) {
            for (int row = 0; row < 3; ++row) {
                // For 12105, frames are 78 high and rows 26, so frame 1 row 2 spans y 130 to 155.
                const Cell c{0, frame * n.frameHeight + row * rowHeight, n.frameWidth, rowHeight};
                const int lit = countIn(p, c, isAccent);
                if (row == frame) {
                    EXPECT_GT(lit, 10) << "frame " << frame << " row " << row;
                } else {
                    EXPECT_EQ(lit, 0) << "frame " << frame << " row " << row;
                }
            }
        }
    }
}

TEST(EmbeddedImages, PowerSwitchIsOffOnTopAndOnBelow) {
    const ImageNeeds& n = needsOf(12132);
    const Pixels p = decode(12132);
    ASSERT_FALSE(p.argb.empty());
    // Both frames sit in one column, so frameCell puts frame 1 directly below frame 0, at top 232.
    EXPECT_EQ(countIn(p, frameCell(n, 0), isAccent), 0);
    EXPECT_GT(countIn(p, frameCell(n, 1), isAccent), 20);
}

TEST(EmbeddedImages, MeterLightsOneMoreSegmentPerFrame) {
    const ImageNeeds& n = needsOf(12133);
    const Pixels p = decode(12133);
    ASSERT_FALSE(p.argb.empty());
    std::vector<int> lit;
    for (int frame = 0; frame < n.frames; ++frame)
        lit.push_back(countIn(p, frameCell(n, frame), isLitSegment));
    EXPECT_EQ(lit[0], 0);
    // Every step lights about the same area: one segment.
    const int segment = lit[1];
    EXPECT_GT(segment, 20);
    for (int frame = 1; frame < n.frames; ++frame) {
        // Each step may differ from one segment by a quarter: with segment 40, it may add 30 to 50
        // pixels.
        EXPECT_NEAR(lit[frame] - lit[frame - 1], segment, segment / 4) << "frame " << frame;
    }
}

TEST(EmbeddedImages, ListButtonsShowThreeDistinctStates) {
    for (int id : {12110, 12111, 12112, 12113}) {
        SCOPED_TRACE(id);
        const ImageNeeds& n = needsOf(id);
        const Pixels p = decode(id);
        ASSERT_FALSE(p.argb.empty());
        // Normal, hovered, pressed (and the spare fourth) each differ in many pixels from the others.
        for (int a = 0; a < n.frames; ++a) {
            for (int b = a + 1; b < n.frames; ++b) {
                const Cell ca = frameCell(n, a), cb = frameCell(n, b);
                int differing = 0;
                for (int y = 0; y < n.frameHeight; ++y)
                    for (int x = 0; x < n.frameWidth; ++x)
                        if (p.at(ca.left + x, ca.top + y) != p.at(cb.left + x, cb.top + y))
                            ++differing;
                EXPECT_GT(differing, n.frameWidth * n.frameHeight / 10) << "frames " << a << " and " << b;
            }
        }
    }
}

} // namespace
