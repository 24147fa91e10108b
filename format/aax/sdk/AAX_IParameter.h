#pragma once
// One host parameter of the effect, held by the parameter manager. Non-audio threads.
#include "format/aax/sdk/AAX.h"

class AAX_IAutomationDelegate;

class AAX_IParameter {
public:
    virtual ~AAX_IParameter() {}
    virtual AAX_CParamID Identifier() const = 0;
    virtual const char* Name() const = 0;
    virtual bool Automatable() const = 0;
    // Where SetNormalizedValue, Touch and Release go; null takes values at once.
    virtual void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) = 0;

    // Normalised values lie in 0..1; others are taken as the nearest end (NaN as 0).
    virtual double GetNormalizedValue() const = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    // The plug-in's change: a set request to the automation delegate (the value changes when the
    // host answers), taken at once without one.
    virtual void SetNormalizedValue(double value) = 0;
    // The host's value.
    virtual void UpdateNormalizedValue(double value) = 0;
    virtual void Touch() = 0;
    virtual void Release() = 0;

    // The number of values a discrete parameter has, or the resolution of a continuous one. A
    // count of 0 is refused: the parameter keeps the one it has.
    virtual void SetNumberOfSteps(std::uint32_t steps) = 0;
    virtual std::uint32_t GetNumberOfSteps() const = 0;
    virtual void SetType(AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;

    // The display text of a normalised value: at most maxLength characters and a terminator.
    virtual bool GetNormalizedValueString(double value, std::int32_t maxLength, char* text) const = 0;
    // The current value in the parameter's own type; false for a parameter of another type.
    virtual bool GetValueAsFloat(float* value) const = 0;
    virtual bool GetValueAsBool(bool* value) const = 0;
};
