/*
 * Stores the value in real units of type T and converts it through the owned taper clone for every
 * normalised read or write, and through the owned display clone for text. A set goes to the
 * automation delegate when one is attached, and the value then changes only when the host answers
 * through UpdateNormalizedValue. Without a delegate, the set writes the value at once. For each of
 * the two types, exactly one of GetValueAsFloat and GetValueAsBool answers true, which the packet
 * dispatcher relies on.
 */
#pragma once
// A host parameter of type T (bool or float) with its taper and display delegates.
#include "format/aax/sdk/AAX_IAutomationDelegate.h"
#include "format/aax/sdk/AAX_IDisplayDelegate.h"
#include "format/aax/sdk/AAX_IParameter.h"
#include "format/aax/sdk/AAX_ITaperDelegate.h"

#include <memory>
#include <string>
#include <type_traits>

template <typename T>
class AAX_CParameter : public AAX_IParameter {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float>, "bool and float parameters only");

public:
    // A boolean parameter starts as two discrete steps, a float one as 128 continuous steps.
    AAX_CParameter(AAX_CParamID identifier, const char* name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                   bool automatable)
        : identifier(identifier ? identifier : ""), name(name ? name : ""), taper(taper.Clone()),
          display(display.Clone()), automatable(automatable) {
        // The default goes through the taper both ways, so value and defaultNormalized agree with
        // what the taper can represent rather than with the raw argument.
        defaultNormalized = this->taper->RealToNormalized(defaultValue);
        value = this->taper->NormalizedToReal(defaultNormalized);
        if constexpr (std::is_same_v<T, bool>) {
            steps = 2;
            type = AAX_eParameterType_Discrete;
        }
    }
    AAX_CParameter(const AAX_CParameter&) = delete;
    AAX_CParameter& operator=(const AAX_CParameter&) = delete;

    AAX_CParamID Identifier() const override { return identifier.c_str(); }
    const char* Name() const override { return name.c_str(); }
    bool Automatable() const override { return automatable; }
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override { automation = delegate; }

    // Computed from the stored real value on every call, so it reads back what the taper made of
    // the last normalised value, not that value itself.
    double GetNormalizedValue() const override { return taper->RealToNormalized(value); }
    double GetNormalizedDefaultValue() const override { return defaultNormalized; }
    void SetNormalizedValue(double normalized) override {
        // Only requests from the plug-in pass through AAX_ClampNormalized; UpdateNormalizedValue
        // takes the host's value unchanged.
        const double clean = AAX_ClampNormalized(normalized);
        if (automation)
            automation->PostSetValueRequest(Identifier(), clean);
        else
            value = taper->NormalizedToReal(clean);
    }
    void UpdateNormalizedValue(double normalized) override { value = taper->NormalizedToReal(normalized); }
    void Touch() override {
        if (automation)
            automation->PostTouchRequest(Identifier());
    }
    void Release() override {
        if (automation)
            automation->PostReleaseRequest(Identifier());
    }

    void SetNumberOfSteps(std::uint32_t count) override {
        // A count of 0 is ignored, so steps stays at least 1, starting from 2 or 128 as the
        // constructor set it.
        if (count > 0)
            steps = count;
    }
    std::uint32_t GetNumberOfSteps() const override { return steps; }
    void SetType(AAX_EParameterType parameterType) override { type = parameterType; }
    AAX_EParameterType GetType() const override { return type; }

    bool GetNormalizedValueString(double normalized, std::int32_t maxLength, char* text) const override {
        // A null text answers false without calling the display delegate; otherwise the normalised
        // value is turned back into a real value before display.
        return text && display->ValueToString(taper->NormalizedToReal(normalized), maxLength, text);
    }
    bool GetValueAsFloat(float* out) const override {
        if constexpr (std::is_same_v<T, float>) {
            *out = value;
            return true;
        }
        return false;
    }
    bool GetValueAsBool(bool* out) const override {
        if constexpr (std::is_same_v<T, bool>) {
            *out = value;
            return true;
        }
        return false;
    }

private:
    std::string identifier;
    std::string name;
    std::unique_ptr<AAX_ITaperDelegate<T>> taper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> display;
    bool automatable;
    AAX_IAutomationDelegate* automation = nullptr;
    T value{};
    double defaultNormalized = 0.0;
    std::uint32_t steps = 128;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
};
