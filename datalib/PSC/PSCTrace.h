// The "enter"/"leave" lines that every operation of the session, the databases and the
// downloads writes to the data library's log, and the error lines written inside them. A scope
// object on the stack of the operation; any thread (the log guards itself).
#pragma once

#include "VeskDataLibLog.h"

namespace PSC {

class CPSCTraceScope {
 public:
  CPSCTraceScope(const char* function, const char* file, int line) : m_function(function), m_file(file) {
    VeskDataLib::WriteMDLibLogEx(m_function, m_file, line, "enter");
  }
  ~CPSCTraceScope() { VeskDataLib::WriteMDLibLogEx(m_function, m_file, 0, "leave"); }
  CPSCTraceScope(const CPSCTraceScope&) = delete;
  CPSCTraceScope& operator=(const CPSCTraceScope&) = delete;
  const char* Name() const { return m_function; }

 private:
  const char* m_function;
  const char* m_file;
};

}  // namespace PSC

#define PSC_TRACE_SCOPE(name) ::PSC::CPSCTraceScope pscTraceScope_(name, __FILE__, __LINE__)
// Inside a function that opened a trace scope.
#define PSC_LOG(...) ::VeskDataLib::WriteMDLibLogEx(pscTraceScope_.Name(), __FILE__, __LINE__, __VA_ARGS__)
