#pragma once
// The maker's web site, and opening a document or address with the desktop's "open" action
// (through the platform layer; the widgets themselves never see it).
#include "core/KVSVendor.h"

// Opens the target (null: the maker's site) in the user's preferred application; the result of
// the request is not reported and nothing waits for it. Targets are cut to 511 bytes without
// splitting a character.
void openVendorSite(const char* target = nullptr);
