#pragma once
// The host's module-wide services: it records every assertion the plug-in reports and every trace
// line, from any thread.
#include "format/aax/sdk/AAX_IHostServices.h"

#include <mutex>
#include <string>
#include <vector>

namespace ostrel::vst {

struct AssertionRecord {
    std::string file;
    std::int32_t line;
    std::string note;
    std::int32_t flags;
};

class AAXHostServices : public AAX_IHostServices {
public:
    AAX_Result HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                   std::int32_t flags) override;
    AAX_Result Trace(std::int32_t priority, const char* message) override;

    std::vector<AssertionRecord> assertions() const;
    std::vector<std::string> traces() const;

private:
    mutable std::mutex mutex;
    std::vector<AssertionRecord> asserted;
    std::vector<std::string> traced;
};

} // namespace ostrel::vst
