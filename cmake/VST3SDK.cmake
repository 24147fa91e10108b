# The VST 3 SDK: Debian's subset of the interfaces and base classes (juce-modules-source-data) plus
# the few pieces the subset lacks, which we write under format/vst3/sdk/. One static library,
# ostrel_vst3sdk; its include paths are SYSTEM so the SDK's warnings stay out of our builds.
# The module entry points are not in it: only the bundle defines and exports them.

set(OSTREL_VST3SDK_DIR
    /usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK
    CACHE PATH "Root of the VST 3 SDK subset (interfaces and base classes)")

if(NOT EXISTS ${OSTREL_VST3SDK_DIR}/pluginterfaces/base/funknown.h)
  message(FATAL_ERROR "VST 3 SDK subset not found in ${OSTREL_VST3SDK_DIR}: "
                      "install the Debian package juce-modules-source-data (tools/setup.sh)")
endif()

set(_sdk ${OSTREL_VST3SDK_DIR})
set(OSTREL_VST3SDK_SOURCES
    ${_sdk}/base/source/baseiids.cpp
    ${_sdk}/base/source/fbuffer.cpp
    ${_sdk}/base/source/fdebug.cpp
    ${_sdk}/base/source/fobject.cpp
    ${_sdk}/base/source/fstreamer.cpp
    ${_sdk}/base/source/fstring.cpp
    ${_sdk}/base/source/updatehandler.cpp
    ${_sdk}/base/thread/source/flock.cpp
    ${_sdk}/pluginterfaces/base/conststringtable.cpp
    ${_sdk}/pluginterfaces/base/coreiids.cpp
    ${_sdk}/pluginterfaces/base/funknown.cpp
    ${_sdk}/pluginterfaces/base/ustring.cpp
    ${_sdk}/public.sdk/source/common/memorystream.cpp
    ${_sdk}/public.sdk/source/common/pluginview.cpp
    ${_sdk}/public.sdk/source/vst/hosting/hostclasses.cpp
    ${_sdk}/public.sdk/source/vst/hosting/pluginterfacesupport.cpp
    ${_sdk}/public.sdk/source/vst/vstbus.cpp
    ${_sdk}/public.sdk/source/vst/vstcomponent.cpp
    ${_sdk}/public.sdk/source/vst/vstcomponentbase.cpp
    ${_sdk}/public.sdk/source/vst/vsteditcontroller.cpp
    ${_sdk}/public.sdk/source/vst/vstinitiids.cpp
    ${_sdk}/public.sdk/source/vst/vstparameters.cpp
    ${_sdk}/public.sdk/source/vst/vstpresetfile.cpp)
set_source_files_properties(${OSTREL_VST3SDK_SOURCES} PROPERTIES COMPILE_OPTIONS -w)
add_library(ostrel_vst3sdk STATIC ${OSTREL_VST3SDK_SOURCES}
    # What the subset lacks, written by us.
    ${PROJECT_SOURCE_DIR}/format/vst3/sdk/AudioEffect.cpp
    ${PROJECT_SOURCE_DIR}/format/vst3/sdk/GuiInterfaceIds.cpp
    ${PROJECT_SOURCE_DIR}/format/vst3/sdk/PluginFactory.cpp)
unset(_sdk)

target_include_directories(ostrel_vst3sdk SYSTEM PUBLIC ${OSTREL_VST3SDK_DIR})
target_include_directories(ostrel_vst3sdk PUBLIC ${PROJECT_SOURCE_DIR})
# The SDK's debug checks stay off in every configuration: they stop the process on a failed check.
target_compile_definitions(ostrel_vst3sdk PUBLIC RELEASE=1)
ostrel_warnings(ostrel_vst3sdk)
# Only a bundle's entry points are exported; everything from the SDK stays inside it.
set_target_properties(ostrel_vst3sdk PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(ostrel_vst3sdk PUBLIC pthread)
