#pragma once
// What the host's registration collects from the plug-in: its effects and the package they come
// in. Owned by the host.
#include "format/aax/sdk/AAX.h"

class AAX_IEffectDescriptor;

class AAX_ICollection {
public:
    virtual ~AAX_ICollection() {}
    // Null when the host has none to give.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    // The host copies the effect as it is described at this moment.
    virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;
};

// The plug-in's description routine, which the kit's registration calls.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
