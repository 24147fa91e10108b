#pragma once

namespace ostrel::test {

// The zoom menu's eleven entries: a menu as long as the product's longest.
inline const char* const kZoomTitles[] = {"70%",  "85%",  "100%",        "125%",        "150%", "175%",
                                          "200%", "250%", "Increase 5%", "Decrease 5%", "Close"};

} // namespace ostrel::test
