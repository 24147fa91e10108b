/*
 * Implements the module's class factory over a vector of class entries, each holding the 8-bit
 * class information, a 16-bit copy derived from it, a creation function and that function's
 * context. registerClass appends entries, and every index a host passes in is the order of
 * registration. createInstance finds an entry by class id and returns the interface asked for. The
 * object starts with one reference and deletes itself when release brings the count to zero; its
 * destructor also clears gPluginFactory if that still points at it.
 */
#include "format/vst3/sdk/PluginFactory.h"

#include <cstring>

namespace Steinberg {

CPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

// Another factory may have replaced the global, so it is cleared only while it still names this
// one.
CPluginFactory::~CPluginFactory() {
    if (gPluginFactory == this)
        gPluginFactory = nullptr;
}

// The info is copied, so the caller's structure need not outlive the call. A repeated class id is
// stored too, but createInstance only ever reaches the first entry with that id.
bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context) {
    if (!info || !createFunc)
        return false;
    ClassEntry entry{};
    entry.info8 = *info;
    entry.info16.fromAscii(*info);
    entry.createFunc = createFunc;
    entry.context = context;
    classes.push_back(entry);
    return true;
}

// Returns null for any index outside 0..count-1, negatives included; every caller turns that null
// into kInvalidArgument.
const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const {
    if (index < 0 || index >= static_cast<int32>(classes.size()))
        return nullptr;
    return &classes[static_cast<size_t>(index)];
}

// A request for FUnknown is answered with the IPluginFactory view of the same object, and each
// matching line returns from inside the macro.
tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory2::iid, IPluginFactory2)
    QUERY_INTERFACE(iid, obj, IPluginFactory3::iid, IPluginFactory3)
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef() {
    return ++refCount;
}

uint32 PLUGIN_API CPluginFactory::release() {
    const uint32 left = --refCount;
    if (left == 0)
        delete this;
    return left;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses() {
    return static_cast<int32>(classes.size());
}

// The older structure is zeroed first and then given only the fields it shares with PClassInfo2;
// category and name are copies bounded by their field sizes.
tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = PClassInfo();
    std::memcpy(info->cid, entry->info8.cid, sizeof(TUID));
    info->cardinality = entry->info8.cardinality;
    strncpy8(info->category, entry->info8.category, PClassInfo::kCategorySize);
    strncpy8(info->name, entry->info8.name, PClassInfo::kNameSize);
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = entry->info8;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
    const ClassEntry* entry = entryAt(index);
    if (!info || !entry)
        return kInvalidArgument;
    *info = entry->info16;
    return kResultOk;
}

// Clearing obj first leaves it null on every failure below. A class id that no entry carries gives
// kInvalidArgument, and a null from the creation function gives kOutOfMemory.
tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;

    for (const ClassEntry& entry : classes) {
        if (std::memcmp(entry.info8.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = entry.createFunc(entry.context);
        if (!instance)
            return kOutOfMemory;
        // The new object's own reference goes; the caller keeps the one queryInterface added.
        const tresult result = instance->queryInterface(iid, obj);
        instance->release();
        if (result != kResultOk) {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    return kInvalidArgument;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/) {
    return kNotImplemented;
}

} // namespace Steinberg
