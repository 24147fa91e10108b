#pragma once
// One environment variable that a test sets, restored (or removed again) when the object goes.
#include <cstdlib>
#include <string>

namespace ostrel::test {

class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* variable) : name(variable) {
        if (const char* value = std::getenv(variable))
            old = value, had = true;
    }
    ~EnvironmentVariable() {
        if (had)
            ::setenv(name, old.c_str(), 1);
        else
            ::unsetenv(name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    // nullptr removes the variable.
    void set(const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::string old;
    bool had = false;
};

} // namespace ostrel::test
