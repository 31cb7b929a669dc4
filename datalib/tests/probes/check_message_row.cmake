# Links the message-row probe as a shared object against the data library, with the test
# program's include folders (INCLUDES_FILE, one folder a line): with its decoder's body it links,
# a row without one does not.
file(STRINGS ${INCLUDES_FILE} folders)
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
set(link -std=c++20 -shared -fPIC ${flags} ${PROBE} ${LIBRARY} -Wl,--no-undefined)
execute_process(COMMAND ${CXX} ${link} -DWITH_BODY -o ${OUT_DIR}/message_row_with_body.so
                RESULT_VARIABLE body_result ERROR_VARIABLE body_errors)
if(NOT body_result EQUAL 0)
  message(FATAL_ERROR "a message row with its decoder does not link:\n${body_errors}")
endif()
execute_process(COMMAND ${CXX} ${link} -o ${OUT_DIR}/message_row_alone.so
                RESULT_VARIABLE alone_result ERROR_VARIABLE alone_errors)
if(alone_result EQUAL 0)
  message(FATAL_ERROR "a message row without its decoder links")
endif()
if(NOT alone_errors MATCHES "undefined reference to [^\n]*UpdateData_C42M99")
  message(FATAL_ERROR "the row-alone probe failed for another reason:\n${alone_errors}")
endif()
message(STATUS "a message row links with its decoder and not without")
