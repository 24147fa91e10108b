// What a window shows, kept on the X server: only changed pixels are sent, whether the server
// shares memory with us or takes every pixel through the socket in requests of limited length, and
// an expose is repaired from the server's copy without sending a pixel.
#include "gui/toolkit/X11WindowImage.h"
#include "gui/toolkit/CRect.h"
#include "gui/toolkit/X11Windows.h"
#include "tools/vst3host/XvfbServer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ostrel::test {
namespace {

using VSTGUI::CRect;
using VSTGUI::X11WindowImage;

struct Server {
    const char* name;
    std::vector<std::string> arguments;
    bool sharesMemory;
};

// A local server as a desktop has it, and one that does not share memory (as over a remote
// display): every pixel goes through the socket. Their screens hold the largest window below.
const Server kServers[] = {
    {"local", {"-screen", "0", "2200x2200x24"}, true},
    {"remote-like", {"-screen", "0", "2200x2200x24", "-extension", "MIT-SHM"}, false},
};

constexpr int kWidth = 300;
constexpr int kHeight = 300;

class X11WindowImageTest : public ::testing::TestWithParam<Server> {
protected:
    void SetUp() override {
        xvfb = std::make_unique<vst::XvfbServer>(GetParam().arguments);
        if (xvfb->display.empty())
            GTEST_SKIP() << "Xvfb could not be started";
        connection = xcb_connect(xvfb->display.c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        make(kWidth, kHeight);
    }
    // A window of width + 40 x height, our image of that size, shown through a width x height image.
    void make(int width, int height) {
        shown.reset();
        if (image)
            cairo_surface_destroy(image);
        window = xcb_generate_id(connection);
        const std::uint32_t black[] = {screen->black_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                          std::uint16_t(width + 40), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL, black);
        xcb_map_window(connection, window);
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width + 40, height);
        paint(CRect(0, 0, width + 40, height), 0);
        shown = std::make_unique<X11WindowImage>(connection, window,
                                                 VSTGUI::X11Windows::findVisual(screen, screen->root_visual),
                                                 screen->root_depth, width, height);
        sync();
    }
    void TearDown() override {
        shown.reset();
        if (image)
            cairo_surface_destroy(image);
        if (connection)
            xcb_disconnect(connection);
    }

    // Fills area of our image with a pattern that differs from pixel to pixel (seed varies it).
    void paint(const CRect& area, int seed) {
        cairo_surface_flush(image);
        auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = int(area.top); y < int(area.bottom); ++y)
            for (int x = int(area.left); x < int(area.right); ++x) {
                const std::uint32_t pixel = 0xff000000u | std::uint32_t((x * 7 + seed) & 0xff) << 16 |
                                            std::uint32_t((y * 5 + seed) & 0xff) << 8 | std::uint32_t(x ^ y);
                std::memcpy(data + y * stride + x * 4, &pixel, 4);
            }
        cairo_surface_mark_dirty(image);
    }
    void sync() { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }
    // Pixels of an area of the window that differ from our image (colour only).
    int differingPixels(const CRect& area) {
        sync();
        const int left = int(area.left), top = int(area.top);
        const int width = int(area.getWidth()), height = int(area.getHeight());
        auto* reply = xcb_get_image_reply(connection,
                                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                                        std::int16_t(left), std::int16_t(top),
                                                        std::uint16_t(width), std::uint16_t(height), ~0u),
                                          nullptr);
        if (!reply)
            return -1;
        const auto* shownPixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        const auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint32_t ours;
                std::memcpy(&ours, data + (top + y) * stride + (left + x) * 4, 4);
                differing += (shownPixels[y * width + x] & 0xffffff) != (ours & 0xffffff);
            }
        free(reply);
        return differing;
    }

    std::unique_ptr<vst::XvfbServer> xvfb;
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;
    cairo_surface_t* image = nullptr;
    std::unique_ptr<X11WindowImage> shown;
};

TEST_P(X11WindowImageTest, SendsOnlyWhatChangedAndRepairsExposesFromTheServer) {
    EXPECT_EQ(shown->sharesMemory(), GetParam().sharesMemory);
    const CRect all(0, 0, kWidth, kHeight);

    shown->present(image, {all});
    EXPECT_EQ(differingPixels(all), 0);
    EXPECT_EQ(shown->traffic().pixelBytes, std::uint64_t(kWidth) * kHeight * 4);

    // The same pixels again, though the whole image was painted: nothing goes to the server.
    const X11WindowImage::Traffic before = shown->traffic();
    shown->present(image, {all});
    EXPECT_EQ(shown->traffic().pixelBytes, before.pixelBytes);
    EXPECT_EQ(shown->traffic().puts, before.puts);
    EXPECT_EQ(shown->traffic().copies, before.copies);

    // A 20 x 10 change inside a painted rectangle: exactly its pixels go, and one copy shows them.
    paint(CRect(100, 50, 120, 60), 99);
    shown->present(image, {CRect(80, 40, 200, 90)});
    EXPECT_EQ(shown->traffic().pixelBytes - before.pixelBytes, 20u * 10u * 4u);
    EXPECT_EQ(shown->traffic().copies - before.copies, 1);
    EXPECT_EQ(differingPixels(all), 0);

    // An expose is a copy from the server's pixmap: no pixel is sent, the window shows it again.
    const X11WindowImage::Traffic beforeExpose = shown->traffic();
    xcb_clear_area(connection, 0, window, 0, 0, kWidth, kHeight); // the window loses its pixels
    shown->expose(CRect(90, 40, 130, 70));
    EXPECT_EQ(shown->traffic().pixelBytes, beforeExpose.pixelBytes);
    EXPECT_EQ(shown->traffic().copies - beforeExpose.copies, 1);
    EXPECT_EQ(differingPixels(CRect(90, 40, 130, 70)), 0);
    EXPECT_GT(differingPixels(CRect(0, 0, 80, 40)), 0); // not exposed: still cleared
    shown->expose(all);
    EXPECT_EQ(differingPixels(all), 0);
}

TEST_P(X11WindowImageTest, AResizedImageIsShownWhole) {
    shown->present(image, {CRect(0, 0, kWidth, kHeight)});
    const CRect wider(0, 0, kWidth + 40, kHeight);
    shown->resize(kWidth + 40, kHeight);
    paint(wider, 5);
    shown->present(image, {wider});
    EXPECT_EQ(differingPixels(wider), 0);
}

// More pixels than the longest request the server takes (16 MB with BIG-REQUESTS) go in several.
TEST_P(X11WindowImageTest, AnImageLargerThanARequestGoesInPieces) {
    constexpr int kSide = 2100; // 17.6 MB
    make(kSide, kSide);
    const CRect all(0, 0, kSide, kSide);
    shown->present(image, {all});
    EXPECT_EQ(shown->traffic().pixelBytes, std::uint64_t(kSide) * kSide * 4);
    EXPECT_EQ(shown->traffic().puts, GetParam().sharesMemory ? 1 : 2);
    EXPECT_EQ(differingPixels(all), 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, X11WindowImageTest, ::testing::ValuesIn(kServers),
                         [](const ::testing::TestParamInfo<Server>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace ostrel::test
