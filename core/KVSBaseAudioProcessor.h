#pragma once
// What an adapter's audio side calls on the product's processor. Pure interface; the slot order
// is fixed.

class KVSBaseAudioProcessor {
public:
    virtual ~KVSBaseAudioProcessor() {}
    // Element 0 of each array is the left channel, element 1 the right one (may be absent).
    virtual void processFloat(float** inputs, float** outputs, int frames) = 0;
    virtual void processDouble(double** inputs, double** outputs, int frames) = 0;
    virtual void processBypassedFloat(float** inputs, float** outputs, int frames) = 0;
    virtual void processBypassedDouble(double** inputs, double** outputs, int frames) = 0;
    virtual int getLatencySamples() = 0;
    virtual int getTailSamples() = 0;
    // Answers whether the processor was also reset.
    virtual bool setSampleRate(double rate) = 0;
    virtual void reset() = 0;
    virtual bool canProcessFloat() = 0;
    virtual bool canProcessDouble() = 0;
    // A normalised value; on the audio thread, before the block it affects.
    virtual void setParameter(int id, double value) = 0;
    // False when the id has no output value.
    virtual bool getOutputParameter(int id, double* value) = 0;
    virtual bool receiveControllerData(const void* data, int size) = 0;
};
