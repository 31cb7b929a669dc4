# Shared build rules of the project's targets.

set(VESK_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# scripts/test and the sanitizer trees turn this on, so a new warning stops the build where it is made.
option(VESK_WERROR "Compiler warnings fail the build" OFF)
if(VESK_WERROR)
  list(APPEND VESK_WARNINGS -Werror)
endif()

# mold links the project's many shared libraries and test programs in a fraction of the system
# linker's time; the system linker stays the fallback where it is not installed.
find_program(VESK_MOLD mold)
if(VESK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(VESK_ASAN_COMPILE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
if(VESK_SANITIZE)
  add_compile_options(${VESK_ASAN_COMPILE_FLAGS} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

set(VESK_FUZZ_COMPILE_FLAGS -fsanitize=fuzzer-no-link)
if(VESK_FUZZ)
  # Coverage inside the libraries, so the fuzzers can steer into them.
  add_compile_options(${VESK_FUZZ_COMPILE_FLAGS})
endif()

# In the AddressSanitizer tree the test programs' own code is compiled without the sanitizers
# or the fuzzers' coverage: the faults looked for are in the libraries, which stay instrumented,
# and instrumenting the tests' macro-heavy code with both sanitizers nearly triples its compile
# time. The programs still link the sanitizers' runtime, so every library call is checked as
# before. Unchecked, that code gains nothing from the optimizer either (-O0 halves its compile
# time).
function(vesk_uninstrumented target)
  if(NOT VESK_SANITIZE)
    return()
  endif()
  get_target_property(opts ${target} COMPILE_OPTIONS)
  if(opts)
    list(REMOVE_ITEM opts ${VESK_ASAN_COMPILE_FLAGS} ${VESK_FUZZ_COMPILE_FLAGS})
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${opts}")
  endif()
  target_compile_options(${target} PRIVATE -O0)
endfunction()
if(VESK_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(VESK_SANITIZE AND VESK_TSAN)
  message(FATAL_ERROR "VESK_SANITIZE and VESK_TSAN need build folders of their own")
elseif(VESK_SANITIZE)
  set(VESK_SANITIZER_KIND asan)
elseif(VESK_TSAN)
  set(VESK_SANITIZER_KIND tsan)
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
# Thirty-two files a unit: the shared headers are a large part of each unit's compile, and a clean
# build (what CI does) takes about a tenth less CPU with sixteen than with eight, and 8% less
# again with thirty-two (1,126 CPU-s against 1,223; the sanitizer trees' test programs 275
# against 296 with AddressSanitizer, 294 against 319 with ThreadSanitizer).
set(VESK_UNITY_BATCH 32 CACHE STRING "Default number of .cpp files per unity batch")
find_program(VESK_PYTHON python3)

# Precompiled headers. What every unit parses again is the standard library and the platform
# layer's core headers (types, strings, last error, geometry, messages, windows, handles, time,
# sync, GDI): measured with -H over all units, three of four units include them and they make up
# about half of a unit's parse. Every target that uses the platform layer gets them precompiled
# (vesk_precompile_all at the end of the top-level list reaches targets made anywhere, so a new
# library or program needs no line of its own); test programs add GoogleTest. A precompiled
# header only fits units compiled with the same code-generation flags, so each kind of target
# (library, test program, other program) has one owner that precompiles and the others reuse it.
# A file still includes what it uses: configure with -DVESK_PCH=OFF -DVESK_UNITY=OFF to check.
option(VESK_PCH "Precompile the standard library's and the platform layer's core headers" ON)
set(VESK_PCH_HEADERS <algorithm> <array> <atomic> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <functional> <list> <map> <memory> <mutex> <set> <string> <string_view> <unordered_map> <vector>
  <platform/WinTypes.h> <platform/CString.h> <platform/LastError.h> <platform/Geometry.h>
  <platform/Messages.h> <platform/WindowApi.h> <platform/Wnd.h> <platform/Handle.h> <platform/Time.h>
  <platform/Sync.h> <platform/Gdi.h>)
set(VESK_PCH_TEST_HEADERS <gtest/gtest.h>)
set(VESK_PCH_QUIET -Wno-array-bounds -Wno-stringop-overflow)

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
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A class with a member of a type in an anonymous namespace (TEST_F deriving from a fixture
    # there) is fine in its own file; GCC warns
    # about it when the file is included, which every file of a unity batch is.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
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
  # The check reads only the sources, which the sanitizer trees share with the main build, where
  # it runs: there it would only repeat the same verdict.
  if(VESK_PYTHON AND srcs AND NOT VESK_SANITIZER_KIND)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.unity-checked)
    set(check ${PROJECT_SOURCE_DIR}/cmake/unity_check.py)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${VESK_PYTHON} ${check} --headers ${PROJECT_SOURCE_DIR} ${stamp} ${target} ${srcs}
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

# vesk_tests(<target> [LINKS ...] [UNITY_BATCH <n>] [NO_UNITY <tests/file.cpp>...]
#            [SANITIZE <asan|tsan>...] [SANITIZE_SUITES <regular expression>]): the GoogleTest
# program of a library, from <folder>/tests/*.cpp, built as a unity target (see vesk_unity); its
# suites are named "<target>.<Suite>" in CTest (see vesk_suite_tests) so `ctest -R <target>` runs one library.
# SANITIZE names the sanitizer trees the program also runs in (asan: AddressSanitizer with
# UndefinedBehaviorSanitizer; tsan: ThreadSanitizer), SANITIZE_SUITES narrows those runs to the
# suites it matches. A sanitizer tree builds only the programs named for it.
function(vesk_tests target)
  if(NOT VESK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "UNITY_BATCH;SANITIZE_SUITES" "LINKS;NO_UNITY;SANITIZE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(exe ${target}_tests)
  if(VESK_SANITIZER_KIND)
    if(NOT VESK_SANITIZER_KIND IN_LIST ARG_SANITIZE)
      return()
    endif()
    set(cases ".*")
    if(ARG_SANITIZE_SUITES)
      set(cases "(${ARG_SANITIZE_SUITES})$")
    endif()
    set_property(GLOBAL APPEND PROPERTY VESK_SANITIZED_PROGRAMS ${exe})
    set_property(GLOBAL APPEND PROPERTY VESK_SANITIZED_TESTS "^${target}\\.${cases}")
  endif()
  add_executable(${exe} ${srcs})
  vesk_test_program(${exe})
  target_compile_options(${exe} PRIVATE ${VESK_WARNINGS})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${exe} PRIVATE ${target} ${ARG_LINKS} VeskTestSupport GTest::gmock GTest::gtest_main)
  # Tests above the data library may look into its quote-server link (PSC/), displays may not.
  if(TARGET VeskDataLibInternals)
    target_link_libraries(${exe} PRIVATE VeskDataLibInternals)
  endif()
  add_dependencies(${exe} resources)
  vesk_unity(${exe} BATCH ${ARG_UNITY_BATCH} NO_UNITY ${ARG_NO_UNITY})
  vesk_suite_tests(${exe} "${target}.")
endfunction()

# vesk_test_program(<program>): what every GoogleTest program's own code is compiled with: the
# test programs' precompiled headers, and lighter than the libraries under test, which keep the
# build type's optimization (it halves the tests' compile time); uninstrumented in the
# AddressSanitizer tree (see vesk_uninstrumented).
function(vesk_test_program exe)
  vesk_uninstrumented(${exe})
  set_target_properties(${exe} PROPERTIES VESK_TEST_PROGRAM ON)
  target_compile_options(${exe} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${VESK_TESTS_OPTIMIZE}>)
endfunction()

# vesk_suite_tests(<program> <prefix> [CASE_COST <n>]): CTest runs the GoogleTest program one
# suite a test, "<prefix><Suite>" (see cmake/VeskSuiteTests.cmake), in the folder of the
# programs, with the source and build folders in its environment. A test per case started the
# program and its libraries once per case, which cost more than most cases themselves.
# CASE_COST (default 1) weighs a case against the others' when CTest has no timings yet, so that
# programs whose cases start whole programs and servers begin first.
function(vesk_suite_tests exe prefix)
  cmake_parse_arguments(ARG "" "CASE_COST" "" ${ARGN})
  if(NOT ARG_CASE_COST)
    set(ARG_CASE_COST 1)
  endif()
  set(env "VESK_SOURCE_DIR=${CMAKE_SOURCE_DIR};VESK_BUILD_DIR=${CMAKE_BINARY_DIR}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/VeskSuiteTests.cmake]==])
vesk_suite_tests_list([==[$<TARGET_FILE:${exe}>]==] [==[${prefix}]==] [==[${list_file}]==]
  [==[${CMAKE_BINARY_DIR}/bin]==] [==[${env}]==] ${ARG_CASE_COST})
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# vesk_sanitized_set(): in a sanitizer tree (VESK_SANITIZE or VESK_TSAN), the target
# vesk_sanitized_tests builds every test program named for the tree (vesk_tests SANITIZE) with
# what it links and nothing else, and sanitized-tests.regex beside the build lists the CTest names
# of their cases for scripts/sanitize-check.
function(vesk_sanitized_set)
  if(NOT VESK_SANITIZER_KIND OR NOT VESK_TESTS)
    return()
  endif()
  get_property(programs GLOBAL PROPERTY VESK_SANITIZED_PROGRAMS)
  get_property(tests GLOBAL PROPERTY VESK_SANITIZED_TESTS)
  if(NOT programs)
    message(FATAL_ERROR "No test program is named for the ${VESK_SANITIZER_KIND} tree")
  endif()
  add_custom_target(vesk_sanitized_tests)
  add_dependencies(vesk_sanitized_tests ${programs})
  list(JOIN tests "|" regex)
  file(WRITE ${CMAKE_BINARY_DIR}/sanitized-tests.regex "${regex}\n")
endfunction()

# The targets made in <dir> and the folders below it.
function(vesk_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vesk_targets_below(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether <target> links the platform layer, directly or through the targets it links.
function(vesk_uses_platform target out)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(t STREQUAL "platform")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(links ${t} LINK_LIBRARIES)
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links interface)
      if(l AND NOT l MATCHES "^\\$<" AND TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# The target that precompiles the headers for one kind of target (see vesk_precompile_all): an
# empty unit with exactly the flags that kind shares, made on first use.
function(vesk_pch_owner kind out)
  set(owner vesk_pch_${kind})
  set(${out} ${owner} PARENT_SCOPE)
  if(TARGET ${owner})
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/vesk_pch/empty.cpp)
  if(NOT EXISTS ${empty})
    file(WRITE ${empty} "// The unit that precompiled headers are made with.\n")
  endif()
  set(headers ${VESK_PCH_HEADERS})
  add_library(${owner} OBJECT EXCLUDE_FROM_ALL ${empty})
  target_link_libraries(${owner} PRIVATE platform)
  if(kind MATCHES "^(tests|program)")
    # Executables' units are position-independent for an executable (-fPIE).
    set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${owner} PRIVATE -fPIE)
  endif()
  if(kind STREQUAL "tests")
    vesk_uninstrumented(${owner})
    target_compile_options(${owner} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${VESK_TESTS_OPTIMIZE}>)
  endif()
  if(kind MATCHES "^tests|_gtest$")
    target_link_libraries(${owner} PRIVATE GTest::gtest)
    list(APPEND headers ${VESK_PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${owner} PRIVATE ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${owner} PRIVATE ${VESK_PCH_QUIET})
  endif()
endfunction()

# vesk_precompile_all(): gives every C++ target that uses the platform layer the precompiled
# headers (see VESK_PCH_HEADERS), one owner per kind of target. Called once, after every folder.
# Fuzz targets keep their own flags and none; a target opts out with the property VESK_NO_PCH
# (a program of one file gains nothing), one whose flags define macros the others do not names a
# kind of its own in VESK_PCH_KIND.
function(vesk_precompile_all)
  if(NOT VESK_PCH)
    return()
  endif()
  vesk_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(skip ${t} VESK_NO_PCH)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR skip OR dir MATCHES "/fuzz$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    if(NOT srcs)
      continue()
    endif()
    vesk_uses_platform(${t} uses)
    if(NOT uses)
      continue()
    endif()
    # Code-generation flags a precompiled header must share: position-independent code for
    # libraries or executables, the test programs' lighter optimization, GoogleTest's headers and
    # macros.
    get_target_property(own_kind ${t} VESK_PCH_KIND)
    get_target_property(test_program ${t} VESK_TEST_PROGRAM)
    get_target_property(links ${t} LINK_LIBRARIES)
    if(own_kind)
      # Flags of its own (a package's -D from pkg-config): it precompiles for itself.
      get_property(owner GLOBAL PROPERTY VESK_PCH_OWNER_${own_kind})
      if(owner)
        target_precompile_headers(${t} REUSE_FROM ${owner})
      else()
        target_precompile_headers(${t} PRIVATE ${VESK_PCH_HEADERS})
        set_property(GLOBAL PROPERTY VESK_PCH_OWNER_${own_kind} ${t})
      endif()
    else()
      if(test_program)
        set(kind tests)
      elseif(type STREQUAL "EXECUTABLE")
        set(kind program)
      else()
        set(kind library)
      endif()
      if(links MATCHES "GTest::" AND NOT kind STREQUAL "tests")
        string(APPEND kind _gtest)
      endif()
      vesk_pch_owner(${kind} owner)
      target_precompile_headers(${t} REUSE_FROM ${owner})
    endif()
    # A precompiled header that does not fit a unit's flags would otherwise be skipped silently.
    # GCC 12 loses the system-header mark of a precompiled libstdc++ and reports its -O2 false
    # positives inside std::string (-Warray-bounds, -Wstringop-overflow in char_traits.h) against
    # the including unit; a build with -DVESK_PCH=OFF still reports the project's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${t} PRIVATE -Winvalid-pch ${VESK_PCH_QUIET})
    endif()
  endforeach()
endfunction()
