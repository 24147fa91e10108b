/*
 * Forwards the widget text cut to the shared UTF-8 cut in core.
 */
#include "gui/engine/KVSTextCut.h"

#include "core/KVSUtf8Cut.h"

void copyTextCut(char* out, const char* text, size_t bufferSize) {
    copyUtf8Cut(out, text, bufferSize);
}
