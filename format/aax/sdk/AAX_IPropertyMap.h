#pragma once
// A set of properties (AAX_EProperty) the host reads with a process procedure or a meter. The host
// owns the map; the descriptor that handed it out keeps it alive.
#include "format/aax/sdk/AAX.h"

class AAX_IPropertyMap {
public:
    virtual ~AAX_IPropertyMap() {}
    virtual AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) = 0;
    // False when the property was not added.
    virtual bool GetProperty(AAX_EProperty property, AAX_CPropertyValue* value) const = 0;
};
