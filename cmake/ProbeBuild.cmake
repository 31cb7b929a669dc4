# What the tests that judge a probe source by whether it builds share (run with cmake -P): the
# include folders of a target, written one a line to a file when the build is generated, as
# flags; a build that must succeed; and one that must fail, for the reason given.

# probe_include_flags(<file> <out-var>)
function(probe_include_flags file out)
  file(STRINGS ${file} folders)
  set(flags)
  foreach(folder IN LISTS folders)
    list(APPEND flags -I${folder})
  endforeach()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

# probe_must_build(<what fails> COMMAND <command>...): fatal, with the errors, when it fails.
function(probe_must_build what)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  execute_process(COMMAND ${ARG_COMMAND} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}:\n${errors}")
  endif()
endfunction()

# probe_must_fail(<what builds> <reason regex> COMMAND <command>...): fatal when it builds, or
# fails with errors the reason does not match.
function(probe_must_fail what reason)
  cmake_parse_arguments(ARG "" "" "COMMAND" ${ARGN})
  execute_process(COMMAND ${ARG_COMMAND} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "${what}")
  endif()
  if(NOT errors MATCHES "${reason}")
    message(FATAL_ERROR "the probe failed for another reason:\n${errors}")
  endif()
endfunction()
