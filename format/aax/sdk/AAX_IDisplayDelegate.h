#pragma once
// How a parameter shows its value as text.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Copies at most maxLength characters of text into out and terminates it (out holds maxLength + 1
// bytes; a negative maxLength counts as 0).
inline void AAX_CopyCut(char* out, std::int32_t maxLength, const char* text) {
    if (!out)
        return;
    const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    const std::size_t length = text ? strnlen(text, limit) : 0;
    if (length > 0)
        std::memcpy(out, text, length);
    out[length] = '\0';
}

template <typename T>
class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() {}
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    // At most maxLength characters and a terminator into text.
    virtual bool ValueToString(T value, std::int32_t maxLength, char* text) const = 0;
};

// The number with `precision` decimals.
template <typename T, int precision = 2>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
    AAX_IDisplayDelegate<T>* Clone() const override { return new AAX_CNumberDisplayDelegate(*this); }
    bool ValueToString(T value, std::int32_t maxLength, char* text) const override {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", precision, static_cast<double>(value));
        AAX_CopyCut(text, maxLength, buffer);
        return true;
    }
};

// One text for off, one for on.
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T> {
public:
    AAX_CBinaryDisplayDelegate(const char* falseString, const char* trueString)
        : falseString(falseString), trueString(trueString) {}
    AAX_IDisplayDelegate<T>* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }
    bool ValueToString(T value, std::int32_t maxLength, char* text) const override {
        AAX_CopyCut(text, maxLength, value ? trueString.c_str() : falseString.c_str());
        return true;
    }

private:
    std::string falseString;
    std::string trueString;
};
