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

# vesk_library(<name> [LINKS <targets or libraries>...] [PRIVATE_LINKS ...] [SOURCES ...])
# A shared library made of the .cpp files of the current folder (and SOURCES), whose folder is
# its public include folder. Undefined symbols fail the link, so a call to a library that is
# not linked (an upward call) does not build.
function(vesk_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;SOURCES;SUBDIRS" ${ARGN})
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
endfunction()

# vesk_tests(<target> [LINKS ...]): the GoogleTest program of a library, from <folder>/tests/*.cpp;
# its cases are named "<target>.<Suite>.<Case>" in CTest so `ctest -R <target>` runs one library.
function(vesk_tests target)
  if(NOT VESK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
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
  gtest_discover_tests(${exe} TEST_PREFIX "${target}." DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "VESK_SOURCE_DIR=${CMAKE_SOURCE_DIR};VESK_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
