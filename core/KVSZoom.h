#pragma once
// Editor zoom factor (1.0 = 100 %): the clamp shared by the preset manager, the start-up settings
// and the preset bar.

constexpr double kZoomMin = 0.7;
constexpr double kZoomMax = 4.0;
// A factor at or below this is no zoom at all and becomes 1.0.
constexpr double kZoomFloor = 0.01;
// Setting 75 holds the factor times this, as a float (1.0 is stored as 0.1).
constexpr double kZoomSettingScale = 0.1;

// 0.01 or less, NaN and infinities become 1.0; then limited to 0.7..4.0. The floor is compared
// in the precision of the stored setting, so a factor read back from a stored 0.001 (a float a
// hair above 0.001) counts as the floor.
double clampZoom(double factor);
