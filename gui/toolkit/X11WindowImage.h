#pragma once
// Our toolkit in VSTGUI's place (not available here); it offers only what the binding uses.
// What a window of ours shows, kept on the X server: a pixmap of the window's size. present() puts
// only the pixels that differ from what the server already has (through MIT-SHM on a local server
// that offers it, else as sub-images within the server's maximum request length) and copies them
// into the window; expose() repairs an area of the window from the pixmap, without painting. An
// image that did not change sends nothing. The frame, its tooltip and its pop-up menu each have one.
#include "gui/toolkit/CRect.h"

#include <cstdint>
#include <vector>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct xcb_visualtype_t xcb_visualtype_t;
typedef struct xcb_format_t xcb_format_t;
typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class X11WindowImage {
public:
    // What went to the server since the image was made, for tests and diagnostics.
    struct Traffic {
        std::uint64_t pixelBytes = 0; // image data put into the pixmap (shared or sent)
        int puts = 0;                 // put requests
        int copies = 0;               // copies from the pixmap into the window
    };

    // window: of depth and visual; allowSharedMemory false always sends the pixels.
    X11WindowImage(xcb_connection_t* connection, std::uint32_t window, xcb_visualtype_t* visual,
                   std::uint8_t depth, int width, int height, bool allowSharedMemory = true);
    ~X11WindowImage();
    X11WindowImage(const X11WindowImage&) = delete;
    X11WindowImage& operator=(const X11WindowImage&) = delete;

    // A pixmap of the new size, black until the next present() (which shows it whole).
    void resize(int width, int height);
    // Shows the rectangles of image (a 32-bit cairo image of the window's size, premultiplied):
    // what changed in them goes to the server and into the window.
    void present(cairo_surface_t* image, const std::vector<CRect>& rects);
    // Repairs area of the window from what was presented last.
    void expose(const CRect& area);

    bool sharesMemory() const { return sharedAddress != nullptr; }
    const Traffic& traffic() const { return sent; }
    int width() const { return w; }
    int height() const { return h; }

private:
    void createPixmap();
    void freePixmap();
    bool attachSharedMemory();
    void detachSharedMemory();
    // The box around the pixels of r that differ between image and what the server has.
    CRect changedBox(const std::uint8_t* image, int stride, const CRect& r) const;
    // Copies box of image into the server's copy and puts it into the pixmap.
    void put(const std::uint8_t* image, int stride, const CRect& box);
    // Without shared memory: the box of the server's copy as sub-images, each within the server's
    // maximum request length.
    void putSubImages(const CRect& box);
    // count pixels of ours as the server's pixmap format has them.
    void packRow(const std::uint8_t* pixels, int count, std::uint8_t* out) const;
    void copyToWindow(const CRect& area);
    // Waits until the server has read what the last shared put left in the segment.
    void awaitSharedPuts();

    xcb_connection_t* connection;
    std::uint32_t window;
    xcb_visualtype_t* visual;
    std::uint8_t depth;
    int w = 0;
    int h = 0;
    std::uint32_t pixmap = 0;
    std::uint32_t gc = 0;
    // The window was not yet drawn from this pixmap: the next present shows it whole.
    bool windowStale = true;
    const xcb_format_t* format = nullptr;
    // Pixels go as they are (32 bits, the server's byte order is ours, masks of cairo's RGB);
    // otherwise each is converted.
    bool directFormat = false;
    std::uint32_t maxRequestBytes = 0;
    bool sharedMemoryAllowed;
    bool sharedMemoryPresent = false;

    // What the server has: the segment shared with it, or a copy of our own. Rows of w pixels.
    std::uint8_t* sharedAddress = nullptr;
    int sharedId = -1;
    std::uint32_t sharedSegment = 0;
    bool fencePending = false;
    unsigned int fenceSequence = 0;
    std::vector<std::uint8_t> ownCopy;
    std::uint8_t* serverCopy = nullptr;
    std::vector<std::uint8_t> rows; // one sub-image being sent
    Traffic sent;
};

} // namespace VSTGUI
