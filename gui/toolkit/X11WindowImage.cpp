/*
 * Keeps a window's picture in a server-side pixmap and sends only the pixels that differ from a
 * local mirror of that pixmap (serverCopy). The constructor decides once whether cairo's ARGB32
 * rows can go unchanged and whether MIT-SHM is usable, then creates the GC and a zero-filled
 * pixmap. present() clips each rectangle, shrinks it with changedBox against serverCopy, writes
 * the box through put() (into the shared segment, or into ownCopy and then putSubImages), and
 * copies the boxes into the window. expose() only copies from the pixmap. With shared memory, a
 * round-trip fence must be awaited before the segment is written again.
 */
#include "gui/toolkit/X11WindowImage.h"

#include <cairo.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace VSTGUI {

namespace {

constexpr int kBytesPerPixel = 4; // cairo's 32-bit pixels, and ours in the server's copy
// Subtracted from the maximum request length so that a PutImage request's fixed part plus its
// pixel data fit in one request.
constexpr std::uint32_t kPutImageHeader = 24;

// Reads the first byte in memory of the integer 1. It is 1 only on a little-endian host, and the
// constructor compares this with the server's LSB-first image order.
bool littleEndian() {
    const std::uint32_t one = 1;
    std::uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// Shared memory is only shared with a server on this machine.
bool localConnection(xcb_connection_t* c) {
    // The connection's socket is asked for its own address; only an AF_UNIX socket counts as
    // local, so a TCP connection to this same machine is treated as remote.
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    return ::getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.ss_family == AF_UNIX;
}

// Returns the first pixmap format listed in the server's setup for the given depth, or null when
// none matches; bits_per_pixel and scanline_pad come from it.
const xcb_format_t* pixmapFormat(xcb_connection_t* c, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth)
            return it.data;
    return nullptr;
}

// A channel of cairo's 8 bits into a mask of the server's pixel.
std::uint32_t placeChannel(std::uint32_t value, std::uint32_t mask) {
    if (!mask)
        return 0;
    // shift is the position of the mask's lowest set bit and bits the run of set bits from there.
    // For example, mask 0xf800 gives shift 11 and bits 5, so 0xff >> 3 = 0x1f and 0x1f << 11 =
    // 0xf800. A run wider than 8 shifts left, leaving its low bits zero.
    int shift = 0;
    while (!((mask >> shift) & 1u))
        ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1u)
        ++bits;
    const std::uint32_t scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

} // namespace

// A width or height below 1 becomes 1, since X rejects a zero-sized pixmap.
X11WindowImage::X11WindowImage(xcb_connection_t* c, std::uint32_t win, xcb_visualtype_t* v, std::uint8_t d,
                               int width, int height, bool allowSharedMemory)
    : connection(c), window(win), visual(v), depth(d), w(std::max(1, width)), h(std::max(1, height)),
      sharedMemoryAllowed(allowSharedMemory) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    format = pixmapFormat(connection, depth);
    // True when the server wants image bytes in the host's order, so the 32-bit words cairo writes
    // can be sent as they are.
    const bool ourByteOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == littleEndian();
    directFormat = format && format->bits_per_pixel == 32 && ourByteOrder && visual &&
                   visual->red_mask == 0xff0000u && visual->green_mask == 0xff00u &&
                   visual->blue_mask == 0xffu;
    // The server reports its limit in 4-byte units.
    maxRequestBytes = xcb_get_maximum_request_length(connection) * 4u;
    // Shared memory is tried only when it is allowed, the pixels need no conversion (the segment
    // itself is the server's copy) and the socket is local. The extension must then also be
    // present on the server.
    sharedMemoryPresent = sharedMemoryAllowed && directFormat && localConnection(connection);
    if (sharedMemoryPresent) {
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
        sharedMemoryPresent = shm && shm->present;
    }
    gc = xcb_generate_id(connection);
    // No exposure events for copies: the pixmap is always complete.
    const std::uint32_t values[] = {0u, 0u};
    // createPixmap uses foreground 0 to clear a new pixmap. The values follow the mask bits in
    // ascending order, as xcb requires.
    xcb_create_gc(connection, gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    createPixmap();
}

X11WindowImage::~X11WindowImage() {
    // On a broken connection no request is sent; only this process's mapping of the segment is
    // released.
    if (xcb_connection_has_error(connection)) {
        if (sharedAddress)
            ::shmdt(sharedAddress);
        return;
    }
    // A fence reply that was never waited for is discarded, so it does not stay queued in xcb.
    if (fencePending)
        xcb_discard_reply(connection, fenceSequence);
    freePixmap();
    xcb_free_gc(connection, gc);
    xcb_flush(connection);
}

void X11WindowImage::createPixmap() {
    pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, window, static_cast<std::uint16_t>(w),
                      static_cast<std::uint16_t>(h));
    // Black, as the server's copy starts: zeros.
    const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
    // Filling with the GC's zero foreground makes the pixmap match serverCopy, which starts as all
    // zeros (a new segment or ownCopy), so changedBox compares against what the pixmap really
    // holds.
    xcb_poly_fill_rectangle(connection, pixmap, gc, 1, &all);
    // Without shared memory, or when attaching fails, ownCopy mirrors the pixmap and the pixels go
    // out through putSubImages.
    if (!(sharedMemoryPresent && attachSharedMemory())) {
        ownCopy.assign(static_cast<std::size_t>(w) * h * kBytesPerPixel, 0);
        serverCopy = ownCopy.data();
    }
    // The window still shows the old pixmap's pixels, so the next present copies the whole new
    // pixmap.
    windowStale = true;
}

void X11WindowImage::freePixmap() {
    // Detaching first also drops a pending fence, which belongs to the segment.
    detachSharedMemory();
    ownCopy.clear();
    ownCopy.shrink_to_fit();
    serverCopy = nullptr;
    xcb_free_pixmap(connection, pixmap);
    pixmap = 0;
}

bool X11WindowImage::attachSharedMemory() {
    const std::size_t size = static_cast<std::size_t>(w) * h * kBytesPerPixel;
    // Creates a private segment of exactly one pixmap's bytes, readable and writable only by this
    // user.
    const int id = ::shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = ::shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        ::shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(connection);
    // The checked attach waits for the server's answer, so a refusal is known before any shared
    // put relies on the segment.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_shm_attach_checked(connection, segment, static_cast<std::uint32_t>(id), 0));
    // The segment goes once both sides let go of it, even when the process dies.
    ::shmctl(id, IPC_RMID, nullptr);
    if (error) {
        free(error);
        ::shmdt(address);
        // Refused once (another host, another namespace): the server will not take it later either.
        sharedMemoryPresent = false;
        return false;
    }
    sharedAddress = static_cast<std::uint8_t*>(address); // zeros, like a new segment is
    sharedSegment = segment;
    // From here on, put() writes straight into memory the server reads.
    serverCopy = sharedAddress;
    return true;
}

void X11WindowImage::detachSharedMemory() {
    if (!sharedAddress)
        return;
    // The server handles the detach after every put that read the segment.
    xcb_shm_detach(connection, sharedSegment);
    ::shmdt(sharedAddress);
    sharedAddress = nullptr;
    sharedSegment = 0;
    if (fencePending) {
        xcb_discard_reply(connection, fenceSequence);
        fencePending = false;
    }
}

void X11WindowImage::resize(int width, int height) {
    // Clamped as in the constructor, so asking twice for 0 x 0 does nothing the second time.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == w && height == h)
        return;
    // The old pixmap's contents are not kept: the new one is black and marked stale.
    freePixmap();
    w = width;
    h = height;
    createPixmap();
    xcb_flush(connection);
}

// Works on an r already bounded to both the image and the pixmap. Rows that are equal across r's
// width are trimmed from the top, then from the bottom; when every row is equal, the result is
// empty.
CRect X11WindowImage::changedBox(const std::uint8_t* image, int stride, const CRect& r) const {
    const int left = static_cast<int>(r.left), right = static_cast<int>(r.right);
    int top = static_cast<int>(r.top), bottom = static_cast<int>(r.bottom);
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * kBytesPerPixel;
    const auto ours = [&](int y) {
        return image + static_cast<std::size_t>(y) * stride + left * kBytesPerPixel;
    };
    const auto theirs = [&](int y) {
        return serverCopy + (static_cast<std::size_t>(y) * w + left) * kBytesPerPixel;
    };
    while (top < bottom && std::memcmp(ours(top), theirs(top), rowBytes) == 0)
        ++top;
    while (bottom > top && std::memcmp(ours(bottom - 1), theirs(bottom - 1), rowBytes) == 0)
        --bottom;
    if (top == bottom)
        return CRect();
    // On each remaining row, columns are trimmed from both sides. first only decreases and last
    // only increases, so a row is scanned no further than the columns already known to change. For
    // example, with r = [10,20) and changes in relative columns 3 to 5 and 7, first is 3 and last
    // is 8, giving the box [13,18).
    int first = right - left, last = 0; // changed columns [first, last), relative to left
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* a = ours(y);
        const std::uint8_t* b = theirs(y);
        int x = 0;
        while (x < first && std::memcmp(a + x * kBytesPerPixel, b + x * kBytesPerPixel, kBytesPerPixel) == 0)
            ++x;
        first = std::min(first, x);
        int end = right - left;
        while (end > last && std::memcmp(a + (end - 1) * kBytesPerPixel, b + (end - 1) * kBytesPerPixel,
                                         kBytesPerPixel) == 0)
            --end;
        last = std::max(last, end);
    }
    return CRect(left + first, top, left + last, bottom);
}

// Only ARGB32 is accepted, because changedBox, put and packRow treat each pixel as four bytes in
// cairo's layout.
void X11WindowImage::present(cairo_surface_t* image, const std::vector<CRect>& rects) {
    if (!image || !pixmap || xcb_connection_has_error(connection) ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return;
    // Makes cairo finish pending drawing before its memory is read.
    cairo_surface_flush(image);
    const std::uint8_t* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Rectangles are clipped to the part that both the image and the pixmap cover, so an image of
    // another size is read only within its own bounds.
    const CRect bounds(0, 0, std::min(w, cairo_image_surface_get_width(image)),
                       std::min(h, cairo_image_surface_get_height(image)));
    std::vector<CRect> boxes;
    for (CRect r : rects) {
        r.normalize().roundOut().bound(bounds);
        if (r.isEmpty())
            continue;
        const CRect box = changedBox(data, stride, r);
        if (!box.isEmpty())
            boxes.push_back(box);
    }
    // When nothing changed and the window already shows the pixmap, no request is sent at all.
    if (boxes.empty() && !windowStale)
        return;
    if (!boxes.empty()) {
        // The server may still be reading the segment for the previous puts. put() writes into the
        // segment, so the fence is awaited first; otherwise the server could pick up pixels of the
        // new frame mid-read.
        awaitSharedPuts();
        for (const auto& box : boxes)
            put(data, stride, box);
        if (sharedAddress) {
            // A reply to this says the server has read the segment for every put before it.
            fenceSequence = xcb_get_input_focus(connection).sequence;
            fencePending = true;
        }
    }
    // A stale window gets the whole pixmap once, which also covers the boxes just put.
    if (windowStale) {
        copyToWindow(CRect(0, 0, w, h));
        windowStale = false;
    } else {
        for (const auto& box : boxes)
            copyToWindow(box);
    }
    xcb_flush(connection);
}

void X11WindowImage::expose(const CRect& area) {
    CRect r = area;
    // The area is cut to the pixmap. Nothing is painted, only copied, so the window shows what the
    // last present put.
    r.normalize().roundOut().bound(CRect(0, 0, w, h));
    if (r.isEmpty() || !pixmap || xcb_connection_has_error(connection))
        return;
    copyToWindow(r);
    xcb_flush(connection);
}

void X11WindowImage::awaitSharedPuts() {
    if (!fencePending)
        return;
    // Cleared before waiting, so a failed reply (a null pointer, which free accepts) does not
    // leave the fence set.
    fencePending = false;
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus_cookie_t{fenceSequence}, nullptr));
}

void X11WindowImage::put(const std::uint8_t* image, int stride, const CRect& box) {
    const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
    const int bw = static_cast<int>(box.getWidth()), bh = static_cast<int>(box.getHeight());
    // serverCopy is updated first. It is what changedBox compares with and, with shared memory,
    // the very memory the server reads.
    for (int y = top; y < top + bh; ++y)
        std::memcpy(serverCopy + (static_cast<std::size_t>(y) * w + left) * kBytesPerPixel,
                    image + static_cast<std::size_t>(y) * stride + left * kBytesPerPixel,
                    static_cast<std::size_t>(bw) * kBytesPerPixel);
    if (sharedAddress) {
        // The segment is described as the whole w x h image, and the box uses the same offsets at
        // the source and the destination.
        xcb_shm_put_image(
            connection, pixmap, gc, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h),
            static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top), static_cast<std::uint16_t>(bw),
            static_cast<std::uint16_t>(bh), static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
            depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, sharedSegment, 0);
        ++sent.puts;
        sent.pixelBytes += static_cast<std::uint64_t>(bw) * bh * kBytesPerPixel;
        return;
    }
    putSubImages(box);
}

void X11WindowImage::putSubImages(const CRect& box) {
    // directFormat means 32 bits with a 32-bit pad. Otherwise the pad is at least 8 bits, so every
    // row is a whole number of bytes.
    const int bitsPerPixel = directFormat ? 32 : format->bits_per_pixel;
    const int pad = directFormat ? 32 : std::max<int>(8, format->scanline_pad);
    // Bytes in a row of the given width, padded up to the scanline pad. For example, 10 pixels at
    // 24 bits with a 32-bit pad is 240 bits, rounded up to 256 bits, which is 32 bytes.
    const auto rowBytesOf = [&](int width) {
        return static_cast<std::uint32_t>((width * bitsPerPixel + pad - 1) / pad * pad / 8);
    };
    const std::uint32_t room = maxRequestBytes > kPutImageHeader ? maxRequestBytes - kPutImageHeader : 0;
    const int bw = static_cast<int>(box.getWidth()), bh = static_cast<int>(box.getHeight());
    // As many whole rows as a request holds; a row longer than that goes in pieces.
    int pieceWidth = bw;
    // The piece width is halved, rounding up, until one row fits in a request or the width is down
    // to a single pixel.
    while (pieceWidth > 1 && rowBytesOf(pieceWidth) > room)
        pieceWidth = (pieceWidth + 1) / 2;
    // At least one row goes per request, even when room is 0.
    const int pieceRows = std::max<int>(1, static_cast<int>(room / std::max(1u, rowBytesOf(pieceWidth))));
    for (int y0 = 0; y0 < bh; y0 += pieceRows) {
        const int ph = std::min(pieceRows, bh - y0);
        for (int x0 = 0; x0 < bw; x0 += pieceWidth) {
            const int pw = std::min(pieceWidth, bw - x0);
            const int x = static_cast<int>(box.left) + x0, y = static_cast<int>(box.top) + y0;
            const std::uint32_t rowBytes = rowBytesOf(pw);
            // rows is reused across pieces; assign also zeroes the padding at the end of each row.
            rows.assign(static_cast<std::size_t>(rowBytes) * ph, 0);
            // Pixels are packed from serverCopy, which put() has just updated, not from the cairo
            // image.
            for (int row = 0; row < ph; ++row)
                packRow(serverCopy + (static_cast<std::size_t>(y + row) * w + x) * kBytesPerPixel, pw,
                        rows.data() + static_cast<std::size_t>(row) * rowBytes);
            xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(pw),
                          static_cast<std::uint16_t>(ph), static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), 0, depth, static_cast<std::uint32_t>(rows.size()),
                          rows.data());
            ++sent.puts;
            sent.pixelBytes += rows.size();
        }
    }
}

void X11WindowImage::packRow(const std::uint8_t* pixels, int count, std::uint8_t* out) const {
    if (directFormat) {
        std::memcpy(out, pixels, static_cast<std::size_t>(count) * kBytesPerPixel);
        return;
    }
    // Any other true-colour format: each channel into its mask, in the server's byte order.
    const int bytes = format->bits_per_pixel / 8;
    const bool msbFirst = xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    const std::uint32_t colourMasks = visual->red_mask | visual->green_mask | visual->blue_mask;
    for (int i = 0; i < count; ++i) {
        std::uint32_t argb;
        std::memcpy(&argb, pixels + i * kBytesPerPixel, kBytesPerPixel);
        std::uint32_t value = placeChannel((argb >> 16) & 0xffu, visual->red_mask) |
                              placeChannel((argb >> 8) & 0xffu, visual->green_mask) |
                              placeChannel(argb & 0xffu, visual->blue_mask);
        // Only at depth 32 does alpha go, into the bits not taken by red, green or blue.
        if (depth == 32)
            value |= placeChannel(argb >> 24, ~colourMasks);
        // The value's bytes are written in the server's image byte order: with 2 bytes and MSB
        // first, 0xf800 gives 0xf8 then 0x00.
        for (int b = 0; b < bytes; ++b) {
            const int shift = 8 * (msbFirst ? bytes - 1 - b : b);
            out[i * bytes + b] = static_cast<std::uint8_t>(value >> shift);
        }
    }
}

void X11WindowImage::copyToWindow(const CRect& area) {
    const auto x = static_cast<std::int16_t>(area.left), y = static_cast<std::int16_t>(area.top);
    // Source and destination coordinates are the same, because the pixmap maps the window one to
    // one.
    xcb_copy_area(connection, pixmap, window, gc, x, y, x, y, static_cast<std::uint16_t>(area.getWidth()),
                  static_cast<std::uint16_t>(area.getHeight()));
    ++sent.copies;
}

} // namespace VSTGUI
