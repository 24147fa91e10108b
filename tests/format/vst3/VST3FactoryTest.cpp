// The bundle as a host first sees it: its layout and exports, the module entry points, the
// factory and its two classes.
#include "BundleFixture.h"

#include "core/KVSVendor.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

using ostrel::vst::VST3Module;

namespace {

// The defined global symbols of a 64-bit ELF file's dynamic symbol table.
std::set<std::string> exportedSymbols(const std::string& path) {
    // Reads the whole file into memory, so every later offset indexes this one buffer rather than
    // seeking in the stream.
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // A file shorter than an ELF header yields an empty set, which then fails the exact comparison
    // in the layout test below.
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    // e_shoff is the byte offset of the section header table, and e_shnum gives the loop bound
    // over its entries.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        // Only the dynamic symbol table matters: it holds what a loader can resolve, while the
        // full symbol table may be stripped.
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // sh_link of a dynamic symbol section is the index of its string table section, where each
        // symbol's name is stored.
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[i].sh_offset);
        // The entry count follows from the section size, e.g. a 144-byte table of 24-byte
        // Elf64_Sym entries holds 6 symbols.
        const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (size_t s = 0; s < count; ++s) {
            const int bind = ELF64_ST_BIND(symbols[s].st_info);
            // Undefined entries are imports such as libc calls, and the first entry of every
            // symbol table is also undefined, so both drop out here. Local bindings are not
            // visible to a host either.
            if (symbols[s].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK))
                continue;
            // st_name is a byte offset into the string table, and the name is read up to its
            // terminating zero. The set also merges any name that appears twice.
            names.insert(bytes.data() + strings.sh_offset + symbols[s].st_name);
        }
    }
    return names;
}

} // namespace

TEST(VST3Bundle, LinuxLayoutExportsOnlyTheEntryPoints) {
    // binaryPathOf maps the bundle directory to the Linux binary inside it, as the next line
    // spells out.
    const std::string binary = VST3Module::binaryPathOf(OSTREL_VST3_BUNDLE);
    EXPECT_EQ(binary, std::string(OSTREL_VST3_BUNDLE) + "/Contents/x86_64-linux/KVS Ostrel_x64.so");
    const std::set<std::string> expected = {"GetPluginFactory", "ModuleEntry", "ModuleExit", "InitDll",
                                            "ExitDll"};
    // Exact set equality means any extra exported symbol fails the test, not just a missing entry
    // point.
    EXPECT_EQ(exportedSymbols(binary), expected);
}

TEST(VST3Bundle, ModuleEntryAndExitAreCounted) {
    ostrel::test::TempHome home;
    std::string error;
    auto module = VST3Module::load(OSTREL_VST3_BUNDLE, error);
    ASSERT_TRUE(module) << error;
    using EntryFunc = bool (*)(void*);
    using ExitFunc = bool (*)();
    auto entry = reinterpret_cast<EntryFunc>(module->symbol("ModuleEntry"));
    auto exitFunc = reinterpret_cast<ExitFunc>(module->symbol("ModuleExit"));
    auto initDll = reinterpret_cast<ExitFunc>(module->symbol("InitDll"));
    auto exitDll = reinterpret_cast<ExitFunc>(module->symbol("ExitDll"));
    ASSERT_TRUE(entry && exitFunc && initDll && exitDll);
    // The host's own entry is held by the module object: one more pair balances.
    EXPECT_TRUE(entry(nullptr));
    // The counter, starting at 1 from the module object's own entry: entry makes 2, InitDll 3,
    // ExitDll 2, ModuleExit 1. The test treats InitDll and ExitDll as the same count as
    // ModuleEntry and ModuleExit.
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(exitDll());
    EXPECT_TRUE(exitFunc());
    // Leaving more often than entering fails.
    EXPECT_TRUE(exitFunc());
    EXPECT_FALSE(exitFunc());
    EXPECT_FALSE(exitDll());
    // Balance the exit the module object makes when it unloads.
    EXPECT_TRUE(entry(nullptr));
}

TEST_F(BundleTest, FactoryInformation) {
    IPluginFactory* factory = module->factory();
    PFactoryInfo info;
    // kUnicode tells a host that class information can also be read in the UTF-16 form that
    // getClassInfoUnicode returns.
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "KorvalisAudio");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    EXPECT_STREQ(info.url, kVendorSiteAddress);
    EXPECT_STREQ(info.email, kVendorSupportEmail);
    EXPECT_EQ(factory->countClasses(), 2);
    PClassInfo none;
    // Index 2 is one past the two classes, and -1 is negative; both must be answered with an
    // error, not read out of range.
    EXPECT_NE(factory->getClassInfo(2, &none), kResultOk);
    EXPECT_NE(factory->getClassInfo(-1, &none), kResultOk);
}

TEST_F(BundleTest, ClassInformationInAllThreeForms) {
    struct Expected {
        const char* category;
        const char* name;
        uint32 classFlags;
        const char* subCategories;
    };
    const Expected classes[] = {
        {kVstAudioEffectClass, "KVS Ostrel", 1, "Fx|Reverb"},
        {kVstComponentControllerClass, "KVS OstrelController", 0, ""},
    };
    IPluginFactory* factory = module->factory();
    // FUnknownPtr queries the factory for IPluginFactory3, which holds both the extended and the
    // Unicode class queries.
    FUnknownPtr<IPluginFactory3> factory3(factory);
    ASSERT_TRUE(factory3);
    TUID ids[2];
    for (int32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(classes[i].name);
        PClassInfo info1;
        PClassInfo2 info2;
        PClassInfoW infoW;
        ASSERT_EQ(factory->getClassInfo(i, &info1), kResultOk);
        ASSERT_EQ(factory3->getClassInfo2(i, &info2), kResultOk);
        ASSERT_EQ(factory3->getClassInfoUnicode(i, &infoW), kResultOk);
        // The ids are kept to check that the two classes differ and that the processor names the
        // second one as its controller.
        std::memcpy(ids[i], info1.cid, sizeof(TUID));

        EXPECT_STREQ(info1.category, classes[i].category);
        EXPECT_STREQ(info1.name, classes[i].name);
        EXPECT_EQ(info1.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ(std::memcmp(info2.cid, info1.cid, sizeof(TUID)), 0);
        EXPECT_STREQ(info2.name, classes[i].name);
        // classFlags 1 on the processor is the SDK's distributable bit; the controller carries no
        // flags.
        EXPECT_EQ(info2.classFlags, classes[i].classFlags);
        EXPECT_STREQ(info2.subCategories, classes[i].subCategories);
        EXPECT_STREQ(info2.vendor, "");
        EXPECT_STREQ(info2.version, "1.0.1");
        EXPECT_STREQ(info2.sdkVersion, "VST 3.7.8");

        EXPECT_EQ(std::memcmp(infoW.cid, info1.cid, sizeof(TUID)), 0);
        EXPECT_EQ(infoW.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ(infoW.category, classes[i].category);
        EXPECT_EQ(narrow(infoW.name), classes[i].name);
        EXPECT_EQ(infoW.classFlags, classes[i].classFlags);
        EXPECT_STREQ(infoW.subCategories, classes[i].subCategories);
        EXPECT_EQ(narrow(infoW.vendor), "");
        EXPECT_EQ(narrow(infoW.version), "1.0.1");
        EXPECT_EQ(narrow(infoW.sdkVersion), "VST 3.7.8");
    }
    // Identical ids would make a host create the wrong class for one of the two.
    EXPECT_NE(std::memcmp(ids[0], ids[1], sizeof(TUID)), 0);

    // The processor names its controller class.
    TUID controllerId;
    ASSERT_EQ(plugin->component()->getControllerClassId(controllerId), kResultTrue);
    EXPECT_EQ(std::memcmp(controllerId, ids[1], sizeof(TUID)), 0);
}

TEST_F(BundleTest, ClassIdsNeverChange) {
    // Hosts store these in projects.
    const TUID processor = INLINE_UID(0xDA56C4BE, 0x5093468A, 0x8698E6EF, 0x351CBC86);
    const TUID controller = INLINE_UID(0x7A8A3C50, 0x4ADA4D39, 0xB75B1E8A, 0xA8B1BC3A);
    PClassInfo info;
    ASSERT_EQ(module->factory()->getClassInfo(0, &info), kResultOk);
    // Index 0 must be the processor and index 1 the controller, matching the order in the test
    // above.
    EXPECT_EQ(std::memcmp(info.cid, processor, sizeof(TUID)), 0);
    ASSERT_EQ(module->factory()->getClassInfo(1, &info), kResultOk);
    EXPECT_EQ(std::memcmp(info.cid, controller, sizeof(TUID)), 0);
}

TEST_F(BundleTest, GetPluginFactoryHandsOutOneFactoryWithAReferencePerCall) {
    using GetFactoryFunc = IPluginFactory* (*)();
    auto getFactory = reinterpret_cast<GetFactoryFunc>(module->symbol("GetPluginFactory"));
    ASSERT_TRUE(getFactory);
    IPluginFactory* again = getFactory();
    // Each call returns the same object, with a reference added for the caller.
    EXPECT_EQ(again, module->factory());
    // Two references held: the module's and ours. Ours goes, the factory stays usable.
    EXPECT_EQ(again->release(), 1u);
    EXPECT_EQ(module->factory()->countClasses(), 2);
}

TEST_F(BundleTest, CreateInstanceAnswersUnknownClassesAndInterfaces) {
    IPluginFactory* factory = module->factory();
    TUID processorId;
    ASSERT_TRUE(module->findClass(kVstAudioEffectClass, processorId));
    const TUID unknown = INLINE_UID(1, 2, 3, 4);
    // obj is preset to a non-null value so that the check after each failed call proves the
    // factory wrote nullptr into it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_NE(factory->createInstance(unknown, IComponent::iid, &obj), kResultOk);
    EXPECT_EQ(obj, nullptr);
    obj = reinterpret_cast<void*>(1);
    // The class is known but does not offer the requested interface, which is reported as
    // kNoInterface rather than a general failure.
    EXPECT_EQ(factory->createInstance(processorId, IEditController::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);

    // Each create gives an instance with one reference, reachable through its interfaces.
    IAudioProcessor* processor = nullptr;
    ASSERT_EQ(
        factory->createInstance(processorId, IAudioProcessor::iid, reinterpret_cast<void**>(&processor)),
        kResultOk);
    // The query adds a reference and assigning nullptr gives it back, so the final release from 1
    // to 0 destroys the instance.
    FUnknownPtr<IComponent> component(processor);
    EXPECT_TRUE(component);
    component = nullptr;
    EXPECT_EQ(processor->release(), 0u);
}
