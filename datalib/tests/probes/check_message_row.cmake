# Links the message-row probe as a shared object against the data library, with the test
# program's include folders (INCLUDES_FILE, one folder a line): with its decoder's body it links,
# a row without one does not.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/ProbeBuild.cmake)
probe_include_flags(${INCLUDES_FILE} flags)
set(link ${CXX} -std=c++20 -shared -fPIC ${flags} ${PROBE} ${LIBRARY} -Wl,--no-undefined)
probe_must_build("a message row with its decoder does not link"
                 COMMAND ${link} -DWITH_BODY -o ${OUT_DIR}/message_row_with_body.so)
probe_must_fail("a message row without its decoder links" "undefined reference to [^\n]*UpdateData_C42M99"
                COMMAND ${link} -o ${OUT_DIR}/message_row_alone.so)
message(STATUS "a message row links with its decoder and not without")
