#pragma once
// One second-order IIR section in double precision, direct form I, with the Audio EQ Cookbook
// designs. Settings are not validated: the owner passes a frequency between 0 and half the rate
// and a Q above 0. The section is retunable while audio runs (setFrequency, setGain, setQ keep
// the state); setSampleRate and setType clear it.
#include <cmath>

class KVSbiquadFilter {
public:
    // Design types.
    enum Type {
        kHighPass = 1,
        kOnePoleCoefficient = 2, // publishes onePoleCoefficient in a0; not meant to be ticked
        kLowShelf = 3,
        kPeaking = 4,
        kBandPass = 5,
        kNotch = 6,
        kHighShelf = 7,
        kLowPass = 8,
        kOnePolePair = 9, // onePoleCoefficient p in a0, (p + 1) / 2 in a1; not meant to be ticked
        kAllPass = 10,
    };

    struct Coefficients {
        double a0, a1, a2, b0, b1, b2;
    };
    struct State {
        double x0, x1, x2, y0, y1, y2;
    };

    // The coefficient of a one-pole low-pass with its corner at frequency: kOnePoleBase^(frequency/rate).
    static double onePoleCoefficient(double frequency, double rate) {
        return std::pow(kOnePoleBase, frequency / rate);
    }

    KVSbiquadFilter& init(double sampleRate, int type, double frequency, double q, double gainDb);
    void reset();
    void design();
    void setFrequency(double hz);
    void setGain(double db);
    void setQ(double q);
    void setSampleRate(double hz);
    void setType(int type);

    double tick(double x) {
        // The bias flips sign on every sample: it keeps the recursion out of denormal numbers
        // without a lasting DC offset.
        const double o = -biasOffset;
        biasOffset = o;
        const double x0 = x + o;
        const double x1 = filterState.x1, x2 = filterState.x2, y1 = filterState.y1, y2 = filterState.y2;
        const double y = coeffs.b1 * x1 + coeffs.b0 * x0 + coeffs.b2 * x2 - coeffs.a1 * y1 - coeffs.a2 * y2;
        filterState.x0 = x0;
        filterState.x2 = x1;
        filterState.x1 = x0;
        filterState.y2 = y1;
        filterState.y0 = y;
        filterState.y1 = y + o;
        return y;
    }

    double sampleRate() const { return rateHz; }
    int type() const { return designType; }
    double frequency() const { return frequencyHz; }
    double q() const { return qFactor; }
    double gain() const { return gainDecibels; }
    double bias() const { return biasOffset; }
    const Coefficients& coefficients() const { return coeffs; }
    const State& state() const { return filterState; }

private:
    friend class KVSbiquadPair; // runs two sections side by side

    static constexpr double kOnePoleBase = 0.005;

    double rateHz = 44100.0;
    int designType = 0;
    double frequencyHz = 1000.0;
    double qFactor = 1.0;
    double gainDecibels = 0.0;
    double biasOffset = 1e-14;
    Coefficients coeffs{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    State filterState{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};
