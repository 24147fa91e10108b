#pragma once
// A deliberately plain model of the reverb engine for the tests: one frame and one sample at a
// time, taps stored as absolute positions and stepped one by one, every step in its documented
// order and precision. The real engine restructures its loops for speed; comparing the two
// bit for bit proves the restructuring changed no number.
#include <cstdint>
#include <vector>

namespace ostrel::test::ref {

struct Biquad {
    double rate = 44100, freq = 1000, q = 1, gain = 0, bias = 1e-14;
    int type = 0;
    double a0 = 1, a1 = 1, a2 = 1, b0 = 1, b1 = 1, b2 = 1;
    double x0 = 0, x1 = 0, x2 = 0, y0 = 0, y1 = 0, y2 = 0;
    void init(double r, int t, double f, double qq, double g);
    void design();
    void reset() { x0 = x1 = x2 = y0 = y1 = y2 = 0; }
    double tick(double x);
};

struct Resampler {
    double rate = 44100, cutoff = 1000;
    int enabled = 1;
    Biquad s[8];
    Resampler();
    void setSampleRate(double hz);
    void design();
    void reset();
    void setCutoff(int hz);
    void processFrame(float* l, float* r);
};

float interpolate(const double* ring, int pos, double x);

class Engine {
public:
    Engine();
    void setSampleRate(double hz);
    void setPower(int v);
    void setAlgorithm(int);
    void setPreDelay(double ms);
    void setDecay(double v);
    void setDiffusion(double v);
    void setDamp(double v);
    void setLowFreq(double v);
    void setLowGain(double v);
    void setHighFreq(double v);
    void setHighGain(double v);
    void setMidFreq(double v);
    void setMidGain(double v);
    void setMix(double v);
    void setOutputGain(double v);
    void setSize(double v);
    void setWidth(double v);
    void setVariation(int v);
    void process(const float* const* in, float* const* out, int frames);
    void processDouble(const double* const* in, double* const* out, int frames);
    double readMeter();

private:
    void prepare();
    void resetAll();
    void clearState();
    void updatePreDelay();
    void block(const float* const* in, float* const* out, int frames);
    void update();
    void run(int n);
    void render(float* const* out, int n, int frames);

    static double clampd(double v, double lo, double hi);

    // settings
    double hostRate = 44100;
    int power = 1, requested = 2;
    float preDelaySec = 0, decayF = 0.5f, diffusionF = 1.0f, dampF = 0.5f;
    float lowFreq = 200, lowGain = 1, highFreq = 4000, highGain = 1, midFreqF = 800;
    float mixTarget = 0.5f, gainTarget = 1.0f;
    double sizeTarget = 1, widthTarget = 1;
    int variationTarget = 0;
    // current
    int algorithm = 0;
    double size = 1;
    int variation = 0;
    float mix = 0, width = 0, gain = 0;
    bool dirty = true;
    int counter = 20000;
    bool pending = true;
    float fade = 0;
    double smoothing = 0;
    // output stage
    float highCoef = 0, lowCoef = 0, makeup = 1;
    float h[2] = {0, 0}, sprev[2] = {0, 0}, hp[2] = {0, 0};
    Biquad mid[2];
    float peak[2] = {0, 0};
    double meter = 0;
    // conversion
    Resampler inRs, outRs;
    double inRing[2][16] = {}, outRing[2][16] = {};
    int inPos = 0, outPos = 0;
    double inPhase = 0, outPhase = 0, step = 1;
    // buffers
    std::vector<float> internal[2], wet[2], dry[2];
    // algorithm 2
    std::vector<float> inRingBuf[2], refl[2], line[24], ap[24], chain[2][3];
    int w = 0, r = 0, p = 0;
    int lineTap[24] = {}, apTap[24] = {}, chainTap[2][3] = {}, reflTap[2][12] = {};
    float lp[24] = {};
    float e[12] = {}, g = 0, fb = 0, dc = 0, m = 0;
    std::uint32_t s1 = 592, s2 = 153768, s3 = 1526;
    float noise = 0;
};

} // namespace ostrel::test::ref
