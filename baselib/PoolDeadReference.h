// What both object pools do when they are used after their exit-time destruction: show the text
// in an error box and abandon the current operation with the silent user exception.
#pragma once

[[noreturn]] void ThrowPoolDeadReference(const char* text);
