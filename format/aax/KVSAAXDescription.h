#pragma once
// The effect the plug-in describes to the host: names, category, the three components (mono to
// mono, stereo to stereo, mono to stereo) with their context fields, ports, private data and
// process procedures, the creation procedures, the page-table resource and 66 meters. The kit's
// registration calls GetEffectDescriptions (AAX_ICollection.h), defined here.
#include "format/aax/sdk/AAX.h"

namespace Korvalis {

// The identifier the effect is added to the collection under.
inline constexpr char kAAXEffectIdentifier[] = "com.korvalis.aax.ostrel";
inline constexpr char kAAXEffectName[] = "KVS Ostrel";
// The page tables for control surfaces, a resource of the bundle.
inline constexpr char kAAXPageTableFile[] = "KVSOstrelPageTables.xml";
constexpr std::uint32_t kAAXPackageVersion = 0x10001;

} // namespace Korvalis
