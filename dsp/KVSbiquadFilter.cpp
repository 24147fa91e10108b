/*
 * Designs the coefficients of one biquad section and keeps them current as its settings change.
 * init stores every setting, clears the state and then designs; each setter stores one setting and
 * calls design again. setSampleRate and setType also clear the history after designing, while
 * setFrequency, setGain and setQ keep it. design divides every coefficient by a0 and then stores
 * a0 itself, which tick never reads.
 */
#include "dsp/KVSbiquadFilter.h"

#include <cmath>

KVSbiquadFilter& KVSbiquadFilter::init(double sampleRate, int type, double frequency, double q,
                                       double gainDb) {
    rateHz = sampleRate;
    designType = type;
    frequencyHz = frequency;
    qFactor = q;
    gainDecibels = gainDb;
    // init sets this small bias again each time, because design raises it to 1e-12 for the
    // low-pass type.
    biasOffset = 1e-14;
    reset();
    design();
    return *this;
}

void KVSbiquadFilter::reset() {
    filterState = State{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
}

void KVSbiquadFilter::design() {
    // Types that set no coefficients (the two one-pole types, unknown types) keep 1.0 in each of
    // these fields.
    coeffs.a1 = coeffs.a2 = coeffs.b0 = coeffs.b1 = coeffs.b2 = 1.0;
    const double w = 2.0 * M_PI * frequencyHz / rateHz;
    const double s = std::sin(w);
    const double c = std::cos(w);
    const double alpha = s / (2.0 * qFactor);
    // Amplitude square root of the gain: 6 dB gives A = 10^0.15, about 1.413. Only the shelf and
    // peaking designs use A and beta.
    const double A = std::pow(10.0, gainDecibels / 40.0);
    const double beta = std::sqrt(A) * s / qFactor;

    double a0 = 1.0;
    switch (designType) {
        case kHighPass:
            a0 = 1.0 + alpha;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha) / a0;
            coeffs.b0 = (1.0 + c) / 2.0 / a0;
            coeffs.b1 = -(1.0 + c) / a0;
            coeffs.b2 = (1.0 + c) / 2.0 / a0;
            break;
        // Only publishes the coefficient. For 1000 Hz at 44100 Hz, 0.005^0.02268 is about 0.887.
        case kOnePoleCoefficient: a0 = onePoleCoefficient(frequencyHz, rateHz); break;
        case kLowShelf:
            a0 = (A + 1.0) + (A - 1.0) * c + beta;
            coeffs.a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c) / a0;
            coeffs.a2 = ((A + 1.0) + (A - 1.0) * c - beta) / a0;
            coeffs.b0 = A * ((A + 1.0) - (A - 1.0) * c + beta) / a0;
            coeffs.b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c) / a0;
            coeffs.b2 = A * ((A + 1.0) - (A - 1.0) * c - beta) / a0;
            break;
        case kPeaking:
            a0 = 1.0 + alpha / A;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha / A) / a0;
            coeffs.b0 = (1.0 + alpha * A) / a0;
            coeffs.b1 = -2.0 * c / a0;
            coeffs.b2 = (1.0 - alpha * A) / a0;
            break;
        case kBandPass:
            a0 = 1.0 + alpha;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha) / a0;
            coeffs.b0 = alpha / a0;
            coeffs.b1 = 0.0;
            coeffs.b2 = -alpha / a0;
            break;
        case kNotch:
            a0 = 1.0 + alpha;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha) / a0;
            coeffs.b0 = 1.0 / a0;
            coeffs.b1 = -2.0 * c / a0;
            coeffs.b2 = 1.0 / a0;
            break;
        case kHighShelf:
            a0 = (A + 1.0) - (A - 1.0) * c + beta;
            coeffs.a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c) / a0;
            coeffs.a2 = ((A + 1.0) - (A - 1.0) * c - beta) / a0;
            coeffs.b0 = A * ((A + 1.0) + (A - 1.0) * c + beta) / a0;
            coeffs.b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c) / a0;
            coeffs.b2 = A * ((A + 1.0) + (A - 1.0) * c - beta) / a0;
            break;
        case kLowPass:
            a0 = 1.0 + alpha;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha) / a0;
            coeffs.b0 = (1.0 - c) / 2.0 / a0;
            coeffs.b1 = (1.0 - c) / a0;
            coeffs.b2 = (1.0 - c) / 2.0 / a0;
            // The resampler's low-pass cascade needs the larger bias to stay clear of denormals.
            biasOffset = 1e-12;
            break;
        case kOnePolePair: {
            const double p = onePoleCoefficient(frequencyHz, rateHz);
            a0 = p;
            // With p about 0.887, a1 is about 0.943, halfway between p and 1.
            coeffs.a1 = (p + 1.0) * 0.5;
            break;
        }
        case kAllPass:
            a0 = 1.0 + alpha;
            coeffs.a1 = -2.0 * c / a0;
            coeffs.a2 = (1.0 - alpha) / a0;
            coeffs.b0 = (1.0 - alpha) / a0;
            coeffs.b1 = -2.0 * c / a0;
            // Evaluates to exactly 1, since the all-pass numerator mirrors the denominator.
            coeffs.b2 = a0 / a0;
            break;
        default: break;
    }
    // For the cookbook types this is the divisor already applied to the others. For the one-pole
    // types it is the published coefficient.
    coeffs.a0 = a0;
}

void KVSbiquadFilter::setFrequency(double hz) {
    frequencyHz = hz;
    design();
}

void KVSbiquadFilter::setGain(double db) {
    gainDecibels = db;
    design();
}

void KVSbiquadFilter::setQ(double q) {
    qFactor = q;
    design();
}

void KVSbiquadFilter::setSampleRate(double hz) {
    rateHz = hz;
    design();
    // Clears the history after redesigning, so no samples taken at the old rate feed the new
    // coefficients.
    reset();
}

void KVSbiquadFilter::setType(int type) {
    designType = type;
    design();
    reset();
}
