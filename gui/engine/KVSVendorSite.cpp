/*
 * Cuts a target (null: the maker's address) to 511 bytes and hands it to the platform's open
 * action.
 */
#include "gui/engine/KVSVendorSite.h"

#include <cstring>
#include <string>

#include "platform/ShellOpen.h"

void openVendorSite(const char* target) {
    const char* text = target ? target : kVendorSiteAddress;
    size_t length = strnlen(text, 512);
    if (length > 511) {
        length = 511;
        // Steps back over UTF-8 continuation bytes, so the cut lands at the start of a character.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length == 0)
        return;
    (void)ostrel::platform::openWithSystem(std::string(text, length), 0);
}
