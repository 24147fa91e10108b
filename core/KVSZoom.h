#pragma once
// Editor zoom factor (1.0 = 100 %): the clamp shared by the preset manager, the start-up settings
// and the preset bar.

constexpr double kZoomMin = 0.7;
constexpr double kZoomMax = 4.0;

// 0.01 or less (and NaN) becomes 1.0; then limited to 0.7..4.0.
double clampZoom(double factor);
