# A tool: its parts in a static library over the platform layer (so its test program runs the
# same code), a program of its own from main.cpp, and with tests a test program over the library
# whose cases run as `name.` suites.
function(korvix_tool_program name core)
  cmake_parse_arguments(ARG "" "CASE_COST" "SOURCES" ${ARGN})
  if(NOT ARG_CASE_COST)
    set(ARG_CASE_COST 1)
  endif()
  add_library(${core} STATIC ${ARG_SOURCES})
  target_include_directories(${core} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${core} PRIVATE ${VESK_WARNINGS})
  target_link_libraries(${core} PUBLIC platform)

  add_executable(${name} main.cpp)
  target_compile_options(${name} PRIVATE ${VESK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${core})

  if(VESK_TESTS)
    file(GLOB tool_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    add_executable(${name}_tests ${tool_tests})
    target_compile_options(${name}_tests PRIVATE ${VESK_WARNINGS})
    target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_link_libraries(${name}_tests PRIVATE ${core} VeskTestSupport GTest::gtest_main)
    add_dependencies(${name}_tests ${name} resources)
    vesk_suite_tests(${name}_tests "${name}." CASE_COST ${ARG_CASE_COST})
  endif()
endfunction()
