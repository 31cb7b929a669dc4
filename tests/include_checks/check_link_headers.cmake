# Compiles the two probes with a display library's include folders (INCLUDES_FILE, one folder a
# line): the public headers must compile, a link header (PSC/) must not be found.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ProbeBuild.cmake)
probe_include_flags(${INCLUDES_FILE} flags)
probe_must_build("the data library's public headers do not compile in a display"
                 COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${PROBES}/DisplayIncludesPublicHeaders.cpp)
probe_must_fail("a display compiles with the quote-server link's header PSC/PSCDataHandler.h"
                "PSC/PSCDataHandler.h(: No such file|' file not found)"
                COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${PROBES}/DisplayIncludesLinkHeader.cpp)
message(STATUS "a display sees the public headers and not the link's")
