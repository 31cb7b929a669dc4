# Shared build rules of the project's targets.

set(VESK_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

if(VESK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VESK_FUZZ)
  # Coverage inside the libraries, so the fuzzers can steer into them.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(VESK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Unity (jumbo) builds: each target's .cpp files are compiled in batches, one translation unit
# per batch, which parses the shared headers once per batch instead of once per file. A .cpp file
# in a unity target keeps its file-local names distinctive (they share a unit with the other
# files of its batch), defines no file-scope `using namespace` and #undefs the macros it defines.
# A file that cannot share a unit is named in the target's NO_UNITY list (vesk_library,
# vesk_tests, vesk_unity) and compiled alone. Configure with -DVESK_UNITY=OFF to compile every
# file alone, e.g. to check that each file includes what it uses.
# Before a unity target compiles, cmake/unity_check.py fails its build when two of its files
# define a file-local name alike or a file leaves a macro defined, since such a clash may
# otherwise compile silently (an overload, a macro defined alike) or only surface when files move
# between batches.
option(VESK_UNITY "Compile the targets' sources in batches (unity build)" ON)
set(VESK_UNITY_BATCH 8 CACHE STRING "Default number of .cpp files per unity batch")
find_program(VESK_PYTHON python3)

# Precompiled headers for the test programs: the standard headers and GoogleTest make up most of
# what a test unit parses (the project's own headers are small), so the first test program
# precompiles them and the others reuse that. Only standard and GoogleTest headers go in, so a
# file sees no project name it does not include itself. The libraries have none: with GCC 12 a
# precompiled standard library lets its -O2 false positives (-Warray-bounds inside
# std::string) through as warnings of the including file.
option(VESK_PCH "Precompile the standard and GoogleTest headers of the test programs" ON)
set(VESK_PCH_HEADERS <algorithm> <atomic> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <functional>
  <map> <memory> <mutex> <string> <string_view> <unordered_map> <vector> <gtest/gtest.h>)

function(vesk_tests_pch exe)
  if(NOT VESK_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY VESK_TESTS_PCH_OWNER)
  if(owner)
    target_precompile_headers(${exe} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${exe} PRIVATE ${VESK_PCH_HEADERS})
    set_property(GLOBAL PROPERTY VESK_TESTS_PCH_OWNER ${exe})
  endif()
  # A precompiled header that does not fit a program's flags would otherwise be skipped silently.
  target_compile_options(${exe} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Winvalid-pch>)
endfunction()

set(VESK_TESTS_OPTIMIZE -Og CACHE STRING "Optimization of the test programs' own code in optimized builds")

# vesk_unity(<target> [BATCH <files per unit>] [NO_UNITY <files>...]): makes <target> a unity
# target. NO_UNITY files are paths relative to the current folder; a name that is not one of the
# target's sources stops the configuration, so an exclusion cannot silently stop applying.
function(vesk_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "NO_UNITY" ${ARGN})
  if(NOT VESK_UNITY)
    return()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${VESK_UNITY_BATCH})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
    UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  get_target_property(listed ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(srcs "")
  foreach(file IN LISTS listed)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
    list(APPEND srcs ${abs})
  endforeach()
  foreach(file IN LISTS ARG_NO_UNITY)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE abs)
    if(NOT abs IN_LIST srcs)
      message(FATAL_ERROR "${target}: NO_UNITY names ${file}, which is not one of its sources")
    endif()
    set_source_files_properties(${abs} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    list(REMOVE_ITEM srcs ${abs})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(VESK_PYTHON AND srcs)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.unity-checked)
    set(check ${PROJECT_SOURCE_DIR}/cmake/unity_check.py)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${VESK_PYTHON} ${check} ${stamp} ${target} ${srcs}
      DEPENDS ${check} ${srcs}
      COMMENT "Checking ${target}'s files for names that clash in a unity build" VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
  endif()
endfunction()

# vesk_library(<name> [LINKS <targets or libraries>...] [PRIVATE_LINKS ...] [SOURCES ...]
#              [SUBDIRS ...] [UNITY_BATCH <n>] [NO_UNITY <files>...])
# A shared library made of the .cpp files of the current folder (and SUBDIRS and SOURCES), whose
# folder is its public include folder, built as a unity target (see vesk_unity). Undefined
# symbols fail the link, so a call to a library that is not linked (an upward call) does not
# build.
function(vesk_library name)
  cmake_parse_arguments(ARG "" "UNITY_BATCH" "LINKS;PRIVATE_LINKS;SOURCES;SUBDIRS;NO_UNITY" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    file(GLOB subsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND srcs ${subsrcs})
  endforeach()
  add_library(${name} SHARED ${srcs} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VESK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  if(NOT VESK_SANITIZE AND NOT VESK_TSAN)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  vesk_unity(${name} BATCH ${ARG_UNITY_BATCH} NO_UNITY ${ARG_NO_UNITY})
endfunction()

# vesk_tests(<target> [LINKS ...] [UNITY_BATCH <n>] [NO_UNITY <tests/file.cpp>...]): the
# GoogleTest program of a library, from <folder>/tests/*.cpp, built as a unity target (see
# vesk_unity); its cases are named "<target>.<Suite>.<Case>" in CTest so `ctest -R <target>` runs
# one library.
function(vesk_tests target)
  if(NOT VESK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "UNITY_BATCH" "LINKS;NO_UNITY" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe ${target}_tests)
  add_executable(${exe} ${srcs})
  target_compile_options(${exe} PRIVATE ${VESK_WARNINGS})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${exe} PRIVATE ${target} ${ARG_LINKS} VeskTestSupport GTest::gmock GTest::gtest_main)
  add_dependencies(${exe} resources)
  vesk_unity(${exe} BATCH ${ARG_UNITY_BATCH} NO_UNITY ${ARG_NO_UNITY})
  vesk_tests_pch(${exe})
  # The libraries under test keep the build type's optimization; the test code itself is
  # compiled lighter, which halves its compile time.
  target_compile_options(${exe} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${VESK_TESTS_OPTIMIZE}>)
  if(VESK_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # TEST_F derives a global class from a fixture in an anonymous namespace; GCC warns about that
    # only when the fixture sits in an included file, which every file of a unity batch is.
    target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${exe} TEST_PREFIX "${target}." DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "VESK_SOURCE_DIR=${CMAKE_SOURCE_DIR};VESK_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
