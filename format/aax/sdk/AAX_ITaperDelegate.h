#pragma once
// How a parameter maps its normalised value to its own type and back.
#include <cmath>

// A normalised value taken into 0..1: outside it the nearest end, NaN as 0.
inline double AAX_ClampNormalized(double value) {
    if (!(value >= 0.0))
        return 0.0;
    return value > 1.0 ? 1.0 : value;
}

template <typename T>
class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() {}
    virtual AAX_ITaperDelegate* Clone() const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T real) const = 0;
};

// A straight line from minValue (0) to maxValue (1).
template <typename T>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T> {
public:
    AAX_CLinearTaperDelegate(T minValue, T maxValue) : minValue(minValue), maxValue(maxValue) {}
    AAX_ITaperDelegate<T>* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T NormalizedToReal(double normalized) const override {
        const double n = AAX_ClampNormalized(normalized);
        return static_cast<T>(minValue + n * (static_cast<double>(maxValue) - minValue));
    }
    double RealToNormalized(T real) const override {
        const double span = static_cast<double>(maxValue) - minValue;
        return span == 0.0 ? 0.0 : AAX_ClampNormalized((real - static_cast<double>(minValue)) / span);
    }

private:
    T minValue;
    T maxValue;
};

// Off below one half, on from one half.
template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T> {
public:
    AAX_ITaperDelegate<T>* Clone() const override { return new AAX_CBinaryTaperDelegate(*this); }
    T NormalizedToReal(double normalized) const override {
        return static_cast<T>(AAX_ClampNormalized(normalized) >= 0.5);
    }
    double RealToNormalized(T real) const override { return real ? 1.0 : 0.0; }
};
