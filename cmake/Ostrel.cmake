# Build-wide settings: language level, floating point, warnings, sanitizers, tests.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(OSTREL_CCACHE ccache)
if(OSTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${OSTREL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${OSTREL_CCACHE})
endif()

# The engine's numbers are defined by the order of its float and double operations:
# no fast-math, no fused multiply-add contraction, SSE2 arithmetic (no x87 excess precision).
add_compile_options(-fno-fast-math -ffp-contract=off -msse2 -mfpmath=sse)

option(OSTREL_WARNINGS "Warnings for our own code" ON)
set(OSTREL_WARNING_FLAGS -Wall -Wextra -Wno-unused-parameter)

# Sanitizer build for the unit tests: ON = address + undefined behaviour.
option(OSTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(OSTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer build for the tests in which two threads really run (label "threads"; the
# target ostrel_thread_tests builds them all). Not together with the address sanitizer.
option(OSTREL_TSAN "Build with ThreadSanitizer" OFF)
if(OSTREL_TSAN)
  if(OSTREL_SANITIZE)
    message(FATAL_ERROR "OSTREL_TSAN and OSTREL_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
endif()

# libFuzzer targets (clang only): fuzz/ folders build only when this is on.
option(OSTREL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# Tests: ctest, GoogleTest and its test discovery.
include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

# ostrel_warnings(target): our warning set on our own targets (SDK code keeps its own).
function(ostrel_warnings target)
  if(OSTREL_WARNINGS)
    target_compile_options(${target} PRIVATE ${OSTREL_WARNING_FLAGS})
  endif()
endfunction()

# ostrel_plugin_module(target NAME file-name EXPORTS map [DIRECTORY dir])
# A plug-in module a host loads: "file-name.so" (in dir when given), exporting only what the version
# script lists, with every symbol resolved at link time and the static libraries' symbols kept inside.
function(ostrel_plugin_module target)
  cmake_parse_arguments(M "" "NAME;EXPORTS;DIRECTORY" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
      OUTPUT_NAME "${M_NAME}"
      PREFIX ""
      SUFFIX ".so"
      CXX_VISIBILITY_PRESET hidden
      VISIBILITY_INLINES_HIDDEN ON
      LINK_DEPENDS "${M_EXPORTS}")
  if(M_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${M_DIRECTORY}")
  endif()
  target_link_options(${target} PRIVATE
      "-Wl,--version-script=${M_EXPORTS}"
      -Wl,--exclude-libs,ALL
      -Wl,-z,defs
      # Once loaded the module stays: its editor's font system (fontconfig, cairo, Pango with the
      # GLib type system under it) lives as long as the process, and a library that registered GLib
      # types must never be unloaded and loaded again.
      -Wl,-z,nodelete)
  ostrel_warnings(${target})
endfunction()

# ostrel_add_aax_variant(variant SOURCE file.cpp LIBS lib ... [OBJECT_LIBS lib ...])
# The AAX build's form of a folder's library: file.cpp compiled again with KVS_AAX_BUILD=1 into
# objects that come first on the link line (so the archive's copy is never pulled in), then LIBS.
# OBJECT_LIBS are what compiling the file needs beyond the source tree.
function(ostrel_add_aax_variant variant)
  cmake_parse_arguments(V "" "SOURCE" "LIBS;OBJECT_LIBS" ${ARGN})
  set(objects ${variant}_objects)
  add_library(${objects} OBJECT ${V_SOURCE})
  target_include_directories(${objects} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${objects} PRIVATE KVS_AAX_BUILD=1)
  if(V_OBJECT_LIBS)
    target_link_libraries(${objects} PRIVATE ${V_OBJECT_LIBS})
  endif()
  ostrel_warnings(${objects})
  add_library(${variant} INTERFACE)
  target_sources(${variant} INTERFACE $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(${variant} INTERFACE ${V_LIBS})
endfunction()

# ostrel_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [THREADS])
# One GoogleTest executable; each TEST becomes its own ctest entry, discovered when ctest runs.
# THREADS: the executable holds suites, named "...Threads", in which an audio or timer thread really
# runs against the user-interface thread. Their tests get the label "threads"; the ThreadSanitizer
# stage of ./test.sh (tools/tsan.sh) builds such executables (target ostrel_thread_tests) and runs
# those tests.
function(ostrel_add_test)
  cmake_parse_arguments(T "THREADS" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(OSTREL_SANITIZE OR OSTREL_TSAN)
    target_sources(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/SanitizerSuppressions.cpp)
  endif()
  if(T_THREADS)
    set_property(GLOBAL APPEND PROPERTY OSTREL_THREAD_TESTS ${T_NAME})
  endif()
  # Test files share the heavy GoogleTest headers: compile them in batches.
  set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # In a batch a test file is no longer the main file, so its anonymous-namespace fixtures
  # would be reported as if a header used them.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ostrel_test_suitehome GTest::gmock GTest::gtest_main)
  ostrel_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  # gtest_discover_tests' PROPERTIES keep only the first element of a list, so the labels are set
  # by a script ctest runs right after the discovery (which lists the tests in <name>_TESTS).
  if(T_LABELS OR T_THREADS)
    set(labels_script "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake")
    set(script "if(${T_NAME}_TESTS)\n")
    if(T_LABELS)
      string(APPEND script "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n")
    endif()
    if(T_THREADS)
      set(thread_labels ${T_LABELS} threads)
      string(APPEND script
             "  foreach(t IN LISTS ${T_NAME}_TESTS)\n"
             "    if(t MATCHES \"^([^./]*/)?[^./]*Threads\\\\.\")\n"
             "      set_tests_properties(\${t} PROPERTIES LABELS \"${thread_labels}\")\n"
             "    endif()\n"
             "  endforeach()\n")
    endif()
    string(APPEND script "endif()\n")
    file(WRITE "${labels_script}" "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_script}")
  endif()
endfunction()

# Where `cmake --install` puts the plug-ins: the per-user folders Linux hosts scan.
set(OSTREL_VST3_DIR "$ENV{HOME}/.vst3" CACHE PATH "Install folder of the VST 3 bundle")
set(OSTREL_VST2_DIR "$ENV{HOME}/.vst" CACHE PATH "Install folder of the VST 2.4 plug-in")
