// CParseOption: splits a command line into options and operands by an option string in the
// manner of the classic single-letter option parser ("c:i:t:": letters, ':' after a letter that
// takes an argument). The result is an ordered list of (letter, text) pairs: '?' for an illegal
// letter or a missing argument, 0 for an operand. Used on the start-up thread; the caller's
// argument array must outlive a parse (the list holds copies).
#pragma once

#include <deque>
#include <utility>

#include "platform/CString.h"

class CParseOption {
 public:
  typedef std::pair<char, CString> Option;

  CParseOption();

  // argv[0] (the program) is skipped. 1 when every option was legal; 0 otherwise, or for a null
  // argv or option string (nothing changes then). A second parse appends to the list.
  int ParseOptions(int argc, char** argv, const char* options);
  const std::deque<Option>& GetOptions() const { return m_options; }
  int IsIllegalOption() const { return m_illegal; }

 private:
  // One step: the option letter, '?' or -1 (no more options).
  int GetOpt(int argc, char** argv, const char* options);

  int m_illegal = 0;
  std::deque<Option> m_options;
  const char* m_place = nullptr;    // inside the current word after the letter
  const char* m_argument = nullptr; // the last option's argument (points into argv)
  int m_index = 0;                  // next word to scan; 0 before the first step
};
