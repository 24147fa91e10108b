// The module entry points the SDK subset lacks. Linux hosts call ModuleEntry with the library
// handle after loading and ModuleExit before unloading; InitDll and ExitDll are the same pair
// under the names Windows hosts use. Calls are counted: only the first entry and the last exit
// take effect, and an exit without an entry fails.
#include "pluginterfaces/base/fplatform.h"

namespace {
int entryCount = 0;
void* moduleHandle = nullptr;

bool enter(void* handle) {
    if (entryCount++ == 0)
        moduleHandle = handle;
    return true;
}

bool leave() {
    if (entryCount == 0)
        return false;
    if (--entryCount == 0)
        moduleHandle = nullptr;
    return true;
}
} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* sharedLibraryHandle) {
    return enter(sharedLibraryHandle);
}

SMTG_EXPORT_SYMBOL bool ModuleExit() {
    return leave();
}

SMTG_EXPORT_SYMBOL bool InitDll() {
    return enter(moduleHandle);
}

SMTG_EXPORT_SYMBOL bool ExitDll() {
    return leave();
}

} // extern "C"
