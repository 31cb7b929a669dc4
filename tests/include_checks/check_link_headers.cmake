# Compiles the two probes with a display library's include folders (INCLUDES_FILE, one folder a
# line): the public headers must compile, a link header (PSC/) must not be found.
file(STRINGS ${INCLUDES_FILE} folders)
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${PROBES}/DisplayIncludesPublicHeaders.cpp
                RESULT_VARIABLE public_result ERROR_VARIABLE public_errors)
if(NOT public_result EQUAL 0)
  message(FATAL_ERROR "the data library's public headers do not compile in a display:\n${public_errors}")
endif()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${PROBES}/DisplayIncludesLinkHeader.cpp
                RESULT_VARIABLE link_result ERROR_VARIABLE link_errors)
if(link_result EQUAL 0)
  message(FATAL_ERROR "a display compiles with the quote-server link's header PSC/PSCDataHandler.h")
endif()
if(NOT link_errors MATCHES "PSC/PSCDataHandler.h: No such file")
  message(FATAL_ERROR "the link-header probe failed for another reason:\n${link_errors}")
endif()
message(STATUS "a display sees the public headers and not the link's")
