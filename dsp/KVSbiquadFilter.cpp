#include "dsp/KVSbiquadFilter.h"

#include <cmath>

KVSbiquadFilter& KVSbiquadFilter::init(double sampleRate, int type, double frequency, double q,
                                       double gainDb) {
    mSampleRate = sampleRate;
    mType = type;
    mFrequency = frequency;
    mQ = q;
    mGain = gainDb;
    mBias = 1e-14;
    reset();
    design();
    return *this;
}

void KVSbiquadFilter::reset() {
    mState = State{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

void KVSbiquadFilter::design() {
    mC.a1 = mC.a2 = mC.b0 = mC.b1 = mC.b2 = 1.0;
    const double w = 2.0 * M_PI * mFrequency / mSampleRate;
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double alpha = s / (2.0 * mQ);
    const double A = std::pow(10.0, mGain / 40.0);
    const double beta = std::sqrt(A) * s / mQ;

    double a0 = 1.0;
    switch (mType) {
        case kHighPass:
            a0 = 1.0 + alpha;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha) / a0;
            mC.b0 = (1.0 + c) / 2.0 / a0;
            mC.b1 = -(1.0 + c) / a0;
            mC.b2 = (1.0 + c) / 2.0 / a0;
            break;
        case kOnePoleCoefficient: a0 = std::pow(0.005, mFrequency / mSampleRate); break;
        case kLowShelf:
            a0 = (A + 1.0) + (A - 1.0) * c + beta;
            mC.a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c) / a0;
            mC.a2 = ((A + 1.0) + (A - 1.0) * c - beta) / a0;
            mC.b0 = A * ((A + 1.0) - (A - 1.0) * c + beta) / a0;
            mC.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / a0;
            mC.b2 = A * ((A + 1.0) - (A - 1.0) * c - beta) / a0;
            break;
        case kPeaking:
            a0 = 1.0 + alpha / A;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha / A) / a0;
            mC.b0 = (1.0 + alpha * A) / a0;
            mC.b1 = -2.0 * c / a0;
            mC.b2 = (1.0 - alpha * A) / a0;
            break;
        case kBandPass:
            a0 = 1.0 + alpha;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha) / a0;
            mC.b0 = alpha / a0;
            mC.b1 = 0.0;
            mC.b2 = -alpha / a0;
            break;
        case kNotch:
            a0 = 1.0 + alpha;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha) / a0;
            mC.b0 = 1.0 / a0;
            mC.b1 = -2.0 * c / a0;
            mC.b2 = 1.0 / a0;
            break;
        case kHighShelf:
            a0 = (A + 1.0) - (A - 1.0) * c + beta;
            mC.a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c) / a0;
            mC.a2 = ((A + 1.0) - (A - 1.0) * c - beta) / a0;
            mC.b0 = A * ((A + 1.0) + (A - 1.0) * c + beta) / a0;
            mC.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / a0;
            mC.b2 = A * ((A + 1.0) + (A - 1.0) * c - beta) / a0;
            break;
        case kLowPass:
            a0 = 1.0 + alpha;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha) / a0;
            mC.b0 = (1.0 - c) / 2.0 / a0;
            mC.b1 = (1.0 - c) / a0;
            mC.b2 = (1.0 - c) / 2.0 / a0;
            // The resampler's low-pass cascade needs the larger bias to stay clear of denormals.
            mBias = 1e-12;
            break;
        case kOnePolePair: {
            const double p = std::pow(0.005, mFrequency / mSampleRate);
            a0 = p;
            mC.a1 = (p + 1.0) * 0.5;
            break;
        }
        case kAllPass:
            a0 = 1.0 + alpha;
            mC.a1 = -2.0 * c / a0;
            mC.a2 = (1.0 - alpha) / a0;
            mC.b0 = (1.0 - alpha) / a0;
            mC.b1 = -2.0 * c / a0;
            mC.b2 = a0 / a0;
            break;
        default: break;
    }
    mC.a0 = a0;
}

void KVSbiquadFilter::setFrequency(double hz) {
    mFrequency = hz;
    design();
}

void KVSbiquadFilter::setGain(double db) {
    mGain = db;
    design();
}

void KVSbiquadFilter::setQ(double q) {
    mQ = q;
    design();
}

void KVSbiquadFilter::setSampleRate(double hz) {
    mSampleRate = hz;
    design();
    reset();
}

void KVSbiquadFilter::setType(int type) {
    mType = type;
    design();
    reset();
}
