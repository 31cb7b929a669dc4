#include "CParseOption.h"

#include <cstring>

CParseOption::CParseOption() = default;

int CParseOption::GetOpt(int argc, char** argv, const char* options) {
  m_place = nullptr;
  m_argument = nullptr;
  if (m_index == 0) m_index = 1;
  const char* word = m_index < argc ? argv[m_index] : nullptr;
  if (!word || word[0] != '-' || word[1] == '\0') {
    if (m_index < argc) m_argument = word;
    return -1;
  }
  if (word[1] == '-' && word[2] == '\0') {  // "--" ends the options
    ++m_index;
    if (m_index < argc) m_argument = argv[m_index];
    return -1;
  }
  const char letter = word[1];
  m_place = word + 2;
  ++m_index;
  const char* found = letter == ':' ? nullptr : std::strchr(options, letter);
  if (!found) return '?';
  if (found[1] != ':') return letter;  // the rest of the word is ignored
  if (*m_place) {
    m_argument = m_place;
  } else if (m_index < argc) {
    m_argument = argv[m_index++];
  } else {
    return '?';
  }
  return letter;
}

int CParseOption::ParseOptions(int argc, char** argv, const char* options) {
  if (!argv || !options) return 0;
  m_illegal = 0;
  m_place = nullptr;
  m_argument = nullptr;
  m_index = 0;
  int letter;
  while ((letter = GetOpt(argc, argv, options)) != -1) {
    if (letter == '?') {
      m_illegal = 1;
      m_options.emplace_back('?', CString());
    } else {
      m_options.emplace_back(static_cast<char>(letter), CString(m_argument));
    }
  }
  for (int i = m_index; i < argc; ++i) m_options.emplace_back('\0', CString(argv[i]));
  return m_illegal ? 0 : 1;
}
