#pragma once
// The maker's name and addresses, written once: the About box's site link and what it opens, the maker's
// entry in the designer list and the VST 3 factory's information all show these. The site
// address is kept short enough to fit the 200-unit site link in Arial 14.

inline constexpr char kVendorName[] = "KorvalisAudio";
inline constexpr char kVendorSiteAddress[] = "https://korvalis.example";
inline constexpr char kVendorSupportEmail[] = "support@korvalis.example";
