# Read by CTest when it starts (the test folders' TEST_INCLUDE_FILES, see vesk_suite_tests): one
# test per GoogleTest suite of a test program, named "<prefix><Suite>", running the suite's cases
# in one process.

function(vesk_suite_tests_list exe prefix list_file workdir env case_cost)
  if(NOT EXISTS "${exe}")
    # Shows as a failing test rather than silently as no tests.
    add_test("${prefix}NOT_BUILT" "${exe}")
    return()
  endif()
  # Listed again when the program, the settings it is listed with or this file changed.
  if(NOT EXISTS "${list_file}" OR "${exe}" IS_NEWER_THAN "${list_file}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}"
     OR "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${list_file}")
    execute_process(COMMAND "${exe}" --gtest_list_tests WORKING_DIRECTORY "${workdir}"
      OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 600)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "Listing the cases of ${exe} failed (${status}):\n${listing}${errors}")
    endif()
    # Lines: "Suite." (a type or value parameter may follow after "#"), then its cases indented.
    string(REPLACE ";" "," listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
      elseif(line MATCHES "^  [^ ]" AND suite)
        math(EXPR count_${suite} "${count_${suite}} + 1")
      endif()
    endforeach()
    set(content "")
    foreach(suite IN LISTS suites)
      set(name "${prefix}${suite}")
      math(EXPR cost "${count_${suite}} * ${case_cost}")
      # Larger suites first: ctest starts the costliest tests first when it has no timings yet.
      string(APPEND content
        "add_test([==[${name}]==] [==[${exe}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${workdir}]==] "
        "ENVIRONMENT [==[${env}]==] COST ${cost})\n")
    endforeach()
    file(WRITE "${list_file}" "${content}")
  endif()
  include("${list_file}")
endfunction()
