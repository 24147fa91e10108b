#include "core/KVSZoom.h"

#include <cmath>

double clampZoom(double factor) {
    if (!std::isfinite(factor))
        return 1.0;
    if (factor > kZoomMax)
        return kZoomMax;
    // Also compared as the stored float: 0.001f widened and multiplied by 10 lands just above 0.01.
    if (factor <= kZoomFloor ||
        static_cast<float>(factor * kZoomSettingScale) <= static_cast<float>(kZoomFloor * kZoomSettingScale))
        return 1.0;
    if (factor < kZoomMin)
        return kZoomMin;
    return factor;
}
