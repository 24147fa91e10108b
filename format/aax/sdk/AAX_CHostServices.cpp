/*
 * Keeps the host-services pointer in one atomic, so every static call reads whatever ACFStartup or
 * ACFShutdown last stored. Assertions and traces are forwarded to the host only while that pointer
 * is non-null. Result codes are mapped to their names for such messages.
 */
#include "format/aax/sdk/AAX_CHostServices.h"

#include "format/aax/sdk/AAX_IHostServices.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Atomic so that a Set on one thread and a Get on another never see a torn pointer; it is null
// until ACFStartup stores the host.
std::atomic<AAX_IHostServices*> hostServices{nullptr};
} // namespace

void AAX_CHostServices::Set(AAX_IHostServices* services) {
    hostServices.store(services);
}

AAX_IHostServices* AAX_CHostServices::Get() {
    return hostServices.load();
}

void AAX_CHostServices::HandleAssertFailure(const char* file, std::int32_t line, const char* note,
                                            std::int32_t flags) {
    if (AAX_IHostServices* host = Get())
        host->HandleAssertFailure(file, line, note, flags);
}

void AAX_CHostServices::Trace(std::int32_t priority, const char* format, ...) {
    AAX_IHostServices* host = Get();
    // Returns before any formatting, so a trace without a host or without a format costs no
    // vsnprintf call.
    if (!host || !format)
        return;
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf writes at most 255 characters plus the terminator, so a 300-character message
    // reaches the host cut to 255 and never runs past text.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    host->Trace(priority, text);
}

const char* AAX_ResultName(AAX_Result result) {
    switch (result) {
        case AAX_SUCCESS: return "AAX_SUCCESS";
        case AAX_ERROR_INVALID_PARAMETER_ID: return "AAX_ERROR_INVALID_PARAMETER_ID";
        case AAX_ERROR_NULL_OBJECT: return "AAX_ERROR_NULL_OBJECT";
        case AAX_ERROR_INVALID_CHUNK_INDEX: return "AAX_ERROR_INVALID_CHUNK_INDEX";
        case AAX_ERROR_INVALID_CHUNK_ID: return "AAX_ERROR_INVALID_CHUNK_ID";
        case AAX_ERROR_INCORRECT_CHUNK_SIZE: return "AAX_ERROR_INCORRECT_CHUNK_SIZE";
        case AAX_ERROR_UNIMPLEMENTED: return "AAX_ERROR_UNIMPLEMENTED";
        case AAX_ERROR_NOT_INITIALIZED: return "AAX_ERROR_NOT_INITIALIZED";
        case AAX_ERROR_PORT_ID_OUT_OF_RANGE: return "AAX_ERROR_PORT_ID_OUT_OF_RANGE";
        case AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS: return "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS";
        default: return "unknown AAX result";
    }
}
