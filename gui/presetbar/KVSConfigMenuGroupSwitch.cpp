#include "gui/presetbar/KVSConfigMenuGroupSwitch.h"

namespace {

const char* const kPageTitles[] = {"Global settings", "Plugin information"};
// Only switches drawn from an image use it.
constexpr int kFilmStripFrames = 3;

} // namespace

KVSConfigMenuGroupSwitch::KVSConfigMenuGroupSwitch(const KVSRect& rect, int tag)
    : KVSGroupSwitch(rect, tag, kPageTitles, 2) {
    setFrameCount(kFilmStripFrames);
}
