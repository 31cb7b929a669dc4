// AtlRegex: the regular-expression dialect of the old ATL class that the system's rule files and
// input checks are written in: . [] [^] ? + * (and their lazy forms ?? +? *?), () grouping,
// {} numbered match groups (from 0, in the order of their opening braces), \0-\9 back
// references, | alternation, ! (the following item must not match here; consumes nothing),
// ^ and $ anchors, \ escapes, and the abbreviations \a \b \c \d \h \n \q \w \z.
//
// A small backtracking matcher of our own. Every match runs under a step budget, so a hostile
// expression gives "no match" (and StepLimitHit()) instead of hanging. Case-insensitive matching
// folds ASCII letters. UTF-8 text is matched by code point; bytes that are not valid UTF-8 are
// single characters of their own. A compiled object may be used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class AtlRegex {
 public:
  enum class ParseError {
    Ok = 0,
    UnexpectedEnd,       // a backslash, class or group left open
    UnbalancedBracket,   // a ')' or '}' without its opening one
    BadClass,            // an empty class or a reversed range
    BadBackReference,    // \n naming a group the expression does not have
    NothingToRepeat,     // a quantifier or '!' with no item to apply to
    TooDeep,             // nesting beyond the parser's bound
  };
  // Where a group matched, in units of the text given to Match (bytes for UTF-8, 16-bit units
  // for UTF-16); -1 when the group took no part in the match.
  struct Span {
    int begin = -1;
    int end = -1;
  };

  static constexpr uint64_t kDefaultStepLimit = 1'000'000;

  AtlRegex();
  ~AtlRegex();
  AtlRegex(AtlRegex&&) noexcept;
  AtlRegex& operator=(AtlRegex&&) noexcept;

  ParseError Parse(std::string_view utf8Pattern, bool caseSensitive = true);
  ParseError Parse(std::u16string_view pattern, bool caseSensitive = true);

  // Searches the text from each start position in turn; the first (leftmost) match wins,
  // preferring earlier alternatives and the greedy or lazy choice of each quantifier.
  // `whole` gets the span of the match, `groups` one span per numbered group.
  bool Match(std::string_view utf8Text, Span* whole = nullptr, std::vector<Span>* groups = nullptr);
  bool Match(std::u16string_view text, Span* whole = nullptr, std::vector<Span>* groups = nullptr);

  bool IsParsed() const;
  int GroupCount() const;
  void SetStepLimit(uint64_t steps) { m_stepLimit = steps; }
  // True when the last Match gave up because the step budget ran out.
  bool StepLimitHit() const { return m_stepLimitHit; }

  struct Program;  // the compiled form; defined in the implementation only

 private:
  bool MatchUnits(std::u32string_view text, const std::vector<int>& offsets, Span* whole,
                  std::vector<Span>* groups);

  std::unique_ptr<Program> m_program;
  uint64_t m_stepLimit = kDefaultStepLimit;
  bool m_stepLimitHit = false;
};

}  // namespace Platform
