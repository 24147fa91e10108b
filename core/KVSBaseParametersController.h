#pragma once
// What an adapter's controller side calls on the product's controller. Pure interface; slot
// order fixed.

class KVSBaseParametersController {
public:
    virtual ~KVSBaseParametersController() {}
    virtual void parameterChanged(int id, double value) = 0;
    // *data receives a buffer the controller owns; the result is its size (0 when none).
    virtual int getState(void** data) = 0;
    virtual void setState(const void* data, int size) = 0;
    virtual bool receiveProcessorData(const void* data, int size) = 0;
    virtual void idle() = 0;
};
