// The "enter"/"leave" lines that every operation of the session, the databases and the
// downloads writes to the data library's log, and the error lines written inside them. A scope
// object on the stack of the operation; any thread (the log guards itself).
#pragma once

#include <string_view>
#include <type_traits>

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
// The scope of a member function, named "PSC::<Class>::<Method>" in the log; the class and the
// function are checked against the ones it stands in, so a rename cannot leave a stale name.
#define PSC_TRACE_METHOD(Class, Method)                                                             \
  static_assert(std::is_same_v<std::remove_cvref_t<decltype(*this)>, ::PSC::Class>, "another class"); \
  static_assert(std::string_view(__builtin_FUNCTION()) == #Method, "another function");             \
  PSC_TRACE_SCOPE("PSC::" #Class "::" #Method)
// The scope of a function whose lines keep another class's name (the builder does work the data
// handler did, under the handler's names); unchecked.
#define PSC_TRACE_NAMED(Class, Method) PSC_TRACE_SCOPE("PSC::" #Class "::" #Method)
// The same for a function of the namespace.
#define PSC_TRACE_FUNCTION(Function)                                                   \
  static_assert(std::string_view(__builtin_FUNCTION()) == #Function, "another function"); \
  PSC_TRACE_SCOPE("PSC::" #Function)
// Inside a function that opened a trace scope.
#define PSC_LOG(...) ::VeskDataLib::WriteMDLibLogEx(pscTraceScope_.Name(), __FILE__, __LINE__, __VA_ARGS__)
