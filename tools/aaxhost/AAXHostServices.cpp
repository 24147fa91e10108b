/*
 * Keeps every assertion report and trace line the plug-in sends, under one mutex, so calls from
 * several threads each land whole and in the order they took the lock. The readers return copies
 * taken under the same lock. Null strings are stored as empty.
 */
#include "tools/aaxhost/AAXHostServices.h"

namespace ostrel::vst {

AAX_Result AAXHostServices::HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                                std::int32_t flags) {
    std::lock_guard<std::mutex> lock(mutex);
    asserted.push_back({file ? file : "", line, note ? note : "", flags});
    return AAX_SUCCESS;
}

// The priority is not kept; only the message text is recorded.
AAX_Result AAXHostServices::Trace(std::int32_t /*priority*/, const char* message) {
    std::lock_guard<std::mutex> lock(mutex);
    traced.push_back(message ? message : "");
    return AAX_SUCCESS;
}

std::vector<AssertionRecord> AAXHostServices::assertions() const {
    std::lock_guard<std::mutex> lock(mutex);
    return asserted;
}

std::vector<std::string> AAXHostServices::traces() const {
    std::lock_guard<std::mutex> lock(mutex);
    return traced;
}

} // namespace ostrel::vst
