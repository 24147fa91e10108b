#include "gui/engine/KVSWidgetDefaults.h"

#include "core/KVSFactoryPresets.h"
#include "core/KVSParameterTable.h"

namespace {

// Factory preset 0's values, read once for every widget of the module.
const double* defaultProgramValues() {
    static const struct Values {
        double v[16] = {};
        Values() { getFactoryPreset(0, v, nullptr, nullptr); }
    } values;
    return values.v;
}

} // namespace

double widgetInitialValue(int tag) {
    if (tag >= 0 && tag < 16)
        return defaultProgramValues()[tag];
    return getParameterDefault(tag);
}

double widgetDefaultValue(int tag) {
    return getParameterDefault(tag);
}
