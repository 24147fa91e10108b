#include "core/KVSZoom.h"

double clampZoom(double factor) {
    if (!(factor > 0.01)) // NaN too
        return 1.0;
    if (factor < kZoomMin)
        return kZoomMin;
    if (factor > kZoomMax)
        return kZoomMax;
    return factor;
}
