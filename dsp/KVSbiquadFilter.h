#pragma once
// One second-order IIR section in double precision, direct form I, with the Audio EQ Cookbook
// designs. Settings are not validated: the owner passes a frequency between 0 and half the rate
// and a Q above 0. The section is retunable while audio runs (setFrequency, setGain, setQ keep
// the state); setSampleRate and setType clear it.

class KVSbiquadFilter {
public:
    // Design types.
    enum Type {
        kHighPass = 1,
        kOnePoleCoefficient = 2, // publishes p = 0.005^(f/rate) in a0; not meant to be ticked
        kLowShelf = 3,
        kPeaking = 4,
        kBandPass = 5,
        kNotch = 6,
        kHighShelf = 7,
        kLowPass = 8,
        kOnePolePair = 9, // p in a0, (p + 1) / 2 in a1; not meant to be ticked
        kAllPass = 10,
    };

    struct Coefficients {
        double a0, a1, a2, b0, b1, b2;
    };
    struct State {
        double x0, x1, x2, y0, y1, y2;
    };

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
        const double o = -mBias;
        mBias = o;
        const double x0 = x + o;
        const double x1 = mState.x1, x2 = mState.x2, y1 = mState.y1, y2 = mState.y2;
        const double y = mC.b1 * x1 + mC.b0 * x0 + mC.b2 * x2 - mC.a1 * y1 - mC.a2 * y2;
        mState.x0 = x0;
        mState.x2 = x1;
        mState.x1 = x0;
        mState.y2 = y1;
        mState.y0 = y;
        mState.y1 = y + o;
        return y;
    }

    double sampleRate() const { return mSampleRate; }
    int type() const { return mType; }
    double frequency() const { return mFrequency; }
    double q() const { return mQ; }
    double gain() const { return mGain; }
    double bias() const { return mBias; }
    const Coefficients& coefficients() const { return mC; }
    const State& state() const { return mState; }

private:
    friend class KVSbiquadPair; // runs two sections side by side

    double mSampleRate = 44100.0;
    int mType = 0;
    double mFrequency = 1000.0;
    double mQ = 1.0;
    double mGain = 0.0;
    double mBias = 1e-14;
    Coefficients mC{1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    State mState{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};
