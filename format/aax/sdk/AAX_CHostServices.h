#pragma once
// The module's link to the host's services (set by ACFStartup, cleared by ACFShutdown), the
// assertion macro that reports to it, and the count of live objects ACFCanUnloadNow answers from.
// Without a host the calls do nothing.
#include "format/aax/sdk/AAX.h"

#include <atomic>

class AAX_IHostServices;

class AAX_CHostServices {
public:
    static void Set(AAX_IHostServices* services);
    static AAX_IHostServices* Get();
    static void HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                    std::int32_t flags = AAX_eAssertFlags_Log);
    // printf-style; the text is cut at 255 characters.
    static void Trace(std::int32_t priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// The name of a result code ("AAX_ERROR_NULL_OBJECT"), "AAX_SUCCESS", or "unknown AAX result".
const char* AAX_ResultName(AAX_Result result);

// Reports a condition that does not hold to the host, with this file, line and the condition's
// text; execution goes on.
#define AAX_ASSERT(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            AAX_CHostServices::HandleAssertFailure(__FILE__, __LINE__, #condition, AAX_eAssertFlags_Log);    \
    } while (false)

// A member of every object the creation procedures make: counts those alive in the module.
class AAX_CLiveObject {
public:
    AAX_CLiveObject() { live.fetch_add(1); }
    AAX_CLiveObject(const AAX_CLiveObject&) { live.fetch_add(1); }
    AAX_CLiveObject& operator=(const AAX_CLiveObject&) = default;
    ~AAX_CLiveObject() { live.fetch_sub(1); }
    static int Count() { return live.load(); }

private:
    static inline std::atomic<int> live{0};
};
