/*
 * Drives a VST 2.4 editor through the effect's dispatcher. open needs the editor flag and a
 * positive rectangle before effEditOpen. Only a successful open sets opened, so close does nothing
 * otherwise and the destructor closes just what is open.
 */
#include "tools/vst2host/Vst2Editor.h"

#include "tools/vst2host/Vst2Host.h"

#include <chrono>
#include <thread>

namespace ostrel::vst {

namespace {
constexpr int kIdleIntervalMs = 10;
}

Vst2Editor::~Vst2Editor() {
    close();
}

bool Vst2Editor::open(void* parent, std::string& error) {
    if (!effect || !(effect->flags & effFlagsHasEditor)) {
        error = "the effect announces no editor";
        return false;
    }
    int width = 0, height = 0;
    if (!size(width, height)) {
        error = "the editor gives no rectangle";
        return false;
    }
    // A zero answer is a refusal; opened stays false, so the destructor sends no second
    // effEditClose.
    if (dispatch(effect, effEditOpen, 0, 0, parent) == 0) {
        error = "the editor does not open";
        // Hosts close what they tried to open.
        dispatch(effect, effEditClose);
        return false;
    }
    opened = true;
    return true;
}

void Vst2Editor::close() {
    if (!opened)
        return;
    opened = false;
    dispatch(effect, effEditClose);
}

bool Vst2Editor::size(int& width, int& height) {
    ERect* rect = nullptr;
    // The plug-in hands back a pointer to its own ERect; for example, left 0 and right 400 give
    // width 400.
    if (dispatch(effect, effEditGetRect, 0, 0, &rect) == 0 || !rect)
        return false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    return width > 0 && height > 0;
}

void Vst2Editor::idle() {
    dispatch(effect, effEditIdle);
}

void Vst2Editor::runFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Being a do-while, even ms of 0 or less gives one idle and one 10 ms sleep.
    do {
        idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(kIdleIntervalMs));
    } while (std::chrono::steady_clock::now() < end);
}

} // namespace ostrel::vst
