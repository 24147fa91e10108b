#pragma once
// One effect as the host builds it: its names, category, algorithms (components), creation
// procedures, resources and meters. Owned by the host.
#include "format/aax/sdk/AAX.h"

class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

class AAX_IEffectDescriptor {
public:
    virtual ~AAX_IEffectDescriptor() {}
    // Null when the host has none to give.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    // The host copies the component as it is described at this moment.
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(std::uint32_t category) = 0;
    // A creation procedure (AAX_EProcPtrID): it answers a new object, or null.
    virtual AAX_Result AddProcPtr(void* procPtr, AAX_CProcPtrID procID) = 0;
    virtual AAX_Result AddResourceInfo(AAX_EResourceType type, const char* fileName) = 0;
    // Null when the host has none to give.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddMeterDescription(AAX_CTypeID meterID, const char* name,
                                           AAX_IPropertyMap* properties) = 0;
};

// What the creation procedures answer.
class AAX_IEffectParameters;
class AAX_IEffectGUI;
class AAX_IEffectDirectData;
typedef AAX_IEffectParameters*(AAX_CALLBACK* AAX_CCreateEffectParametersProc)();
typedef AAX_IEffectGUI*(AAX_CALLBACK* AAX_CCreateEffectGUIProc)();
typedef AAX_IEffectDirectData*(AAX_CALLBACK* AAX_CCreateEffectDirectDataProc)();
