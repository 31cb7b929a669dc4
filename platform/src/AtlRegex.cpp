#include "platform/AtlRegex.h"

#include <string>
#include <utility>

namespace Platform {

// Named rather than anonymous, because AtlRegex::Program holds these.
namespace AtlRegexCode {

struct CharClass {
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;
};

enum class Op : uint8_t { Char, Any, Class, Split, Jmp, Save, SetReg, LoopBack, Begin, End, BackRef, NotAhead, Match };

struct Inst {
  Op op;
  int a = 0;  // Split: preferred target; Save/SetReg/LoopBack: slot; Class: index; NotAhead: after
  int b = 0;  // Split: other target; LoopBack: loop start
  char32_t ch = 0;
  bool greedy = true;
};

}  // namespace AtlRegexCode

namespace {

// Bytes that are not valid UTF-8 become code units above the Unicode range, one per byte, so
// they still compare equal to themselves and never to a real character.
constexpr char32_t kRawByteBase = 0x110000;
constexpr int kMaxDepth = 200;

void DecodeUtf8(std::string_view s, std::u32string& out, std::vector<int>& offsets) {
  out.clear();
  offsets.clear();
  size_t i = 0;
  while (i < s.size()) {
    offsets.push_back(static_cast<int>(i));
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0, min = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07, min = 0x10000;
    bool ok = extra > 0;
    if (ok) {
      for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= s.size()) { ok = false; break; }
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) { ok = false; break; }
        cp = (cp << 6) | (b & 0x3F);
      }
    }
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(cp);
      i += static_cast<size_t>(extra) + 1;
    } else {
      out.push_back(kRawByteBase + b0);
      ++i;
    }
  }
  offsets.push_back(static_cast<int>(s.size()));
}

void DecodeUtf16(std::u16string_view s, std::u32string& out, std::vector<int>& offsets) {
  out.clear();
  offsets.clear();
  for (size_t i = 0; i < s.size();) {
    offsets.push_back(static_cast<int>(i));
    const char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      i += 2;
    } else {
      out.push_back(u);  // a lone surrogate stands for itself
      ++i;
    }
  }
  offsets.push_back(static_cast<int>(s.size()));
}

char32_t FoldLower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
char32_t FoldUpper(char32_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// ---- syntax tree ----------------------------------------------------------------------------

enum class RegexNodeKind { Empty, Literal, Any, Class, Begin, End, BackRef, Group, Concat, Alt, Repeat, Not };

struct Node {
  RegexNodeKind kind = RegexNodeKind::Empty;
  char32_t ch = 0;      // Literal
  int index = 0;        // Class: class table index; BackRef, Group: group number
  int min = 0, max = 0; // Repeat: (0,1) ?, (1,inf) +, (0,inf) *; max -1 is unbounded
  bool greedy = true;
  std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

using AtlRegexCode::CharClass;

NodePtr MakeNode(RegexNodeKind kind) {
  auto n = std::make_unique<Node>();
  n->kind = kind;
  return n;
}

// Abbreviations spelled in the dialect itself; parsed as a parenthesised item where used.
const char32_t* AbbreviationOf(char32_t letter) {
  switch (letter) {
    case 'a': return U"[a-zA-Z0-9]";
    case 'b': return U"[ \t]";
    case 'c': return U"[a-zA-Z]";
    case 'd': return U"[0-9]";
    case 'h': return U"[0-9a-fA-F]";
    case 'n': return U"\r|(\r?\n)";
    case 'q': return U"(\"[^\"]*\")|('[^']*')";
    case 'w': return U"[a-zA-Z]+";
    case 'z': return U"[0-9]+";
    default: return nullptr;
  }
}

class Parser {
 public:
  Parser(std::vector<CharClass>& classes) : m_classes(classes) {}

  AtlRegex::ParseError ParseAll(std::u32string_view pattern, NodePtr& root, int& groupCount) {
    m_text = pattern;
    m_pos = 0;
    root = ParseAlternation(0);
    if (m_error == AtlRegex::ParseError::Ok && m_pos < m_text.size())
      m_error = AtlRegex::ParseError::UnbalancedBracket;  // a stray ')' or '}'
    if (m_error == AtlRegex::ParseError::Ok && m_maxBackRef >= m_groups)
      m_error = AtlRegex::ParseError::BadBackReference;
    groupCount = m_groups;
    return m_error;
  }

 private:
  bool AtEnd() const { return m_pos >= m_text.size(); }
  char32_t Peek() const { return m_text[m_pos]; }
  void Fail(AtlRegex::ParseError e) {
    if (m_error == AtlRegex::ParseError::Ok) m_error = e;
  }
  bool Failed() const { return m_error != AtlRegex::ParseError::Ok; }

  NodePtr ParseAlternation(int depth) {
    if (depth > kMaxDepth) {
      Fail(AtlRegex::ParseError::TooDeep);
      return MakeNode(RegexNodeKind::Empty);
    }
    auto first = ParseSequence(depth);
    if (AtEnd() || Peek() != '|') return first;
    auto alt = MakeNode(RegexNodeKind::Alt);
    alt->kids.push_back(std::move(first));
    while (!Failed() && !AtEnd() && Peek() == '|') {
      ++m_pos;
      alt->kids.push_back(ParseSequence(depth));
    }
    return alt;
  }

  NodePtr ParseSequence(int depth) {
    auto seq = MakeNode(RegexNodeKind::Concat);
    while (!Failed() && !AtEnd()) {
      const char32_t c = Peek();
      if (c == '|' || c == ')' || c == '}') break;
      seq->kids.push_back(ParseItem(depth));
    }
    if (seq->kids.size() == 1) return std::move(seq->kids[0]);
    return seq;
  }

  // An item: '!' and the item after it, or an atom with its quantifier.
  NodePtr ParseItem(int depth) {
    if (depth > kMaxDepth) {
      Fail(AtlRegex::ParseError::TooDeep);
      return MakeNode(RegexNodeKind::Empty);
    }
    if (Peek() == '!') {
      ++m_pos;
      if (AtEnd() || Peek() == '|' || Peek() == ')' || Peek() == '}') {
        Fail(AtlRegex::ParseError::NothingToRepeat);
        return MakeNode(RegexNodeKind::Empty);
      }
      auto node = MakeNode(RegexNodeKind::Not);
      node->kids.push_back(ParseItem(depth + 1));
      return node;
    }
    auto atom = ParseAtom(depth);
    if (Failed() || AtEnd()) return atom;
    const char32_t q = Peek();
    if (q != '*' && q != '+' && q != '?') return atom;
    ++m_pos;
    auto rep = MakeNode(RegexNodeKind::Repeat);
    rep->min = (q == '+') ? 1 : 0;
    rep->max = (q == '?') ? 1 : -1;
    if (!AtEnd() && Peek() == '?') {
      rep->greedy = false;
      ++m_pos;
    }
    rep->kids.push_back(std::move(atom));
    if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?')) Fail(AtlRegex::ParseError::NothingToRepeat);
    return rep;
  }

  NodePtr ParseAtom(int depth) {
    const char32_t c = Peek();
    ++m_pos;
    switch (c) {
      case '*': case '+': case '?':
        Fail(AtlRegex::ParseError::NothingToRepeat);
        return MakeNode(RegexNodeKind::Empty);
      case '.': return MakeNode(RegexNodeKind::Any);
      case '^': return MakeNode(RegexNodeKind::Begin);
      case '$': return MakeNode(RegexNodeKind::End);
      case '(': {
        auto inner = ParseAlternation(depth + 1);
        if (!Failed() && (AtEnd() || Peek() != ')')) Fail(AtEnd() ? AtlRegex::ParseError::UnexpectedEnd
                                                                  : AtlRegex::ParseError::UnbalancedBracket);
        ++m_pos;
        return inner;
      }
      case '{': {
        auto group = MakeNode(RegexNodeKind::Group);
        group->index = m_groups++;
        group->kids.push_back(ParseAlternation(depth + 1));
        if (!Failed() && (AtEnd() || Peek() != '}')) Fail(AtEnd() ? AtlRegex::ParseError::UnexpectedEnd
                                                                  : AtlRegex::ParseError::UnbalancedBracket);
        ++m_pos;
        return group;
      }
      case '[': return ParseClass();
      case '\\': return ParseEscape(depth);
      default: {
        auto lit = MakeNode(RegexNodeKind::Literal);
        lit->ch = c;
        return lit;
      }
    }
  }

  NodePtr ParseEscape(int depth) {
    if (AtEnd()) {
      Fail(AtlRegex::ParseError::UnexpectedEnd);
      return MakeNode(RegexNodeKind::Empty);
    }
    const char32_t c = Peek();
    ++m_pos;
    if (c >= '0' && c <= '9') {
      auto ref = MakeNode(RegexNodeKind::BackRef);
      ref->index = static_cast<int>(c - '0');
      if (ref->index > m_maxBackRef) m_maxBackRef = ref->index;
      return ref;
    }
    if (const char32_t* expansion = AbbreviationOf(c)) {
      Parser sub(m_classes);
      sub.m_text = expansion;
      auto node = sub.ParseAlternation(depth + 1);
      return node;
    }
    auto lit = MakeNode(RegexNodeKind::Literal);
    lit->ch = c;
    return lit;
  }

  NodePtr ParseClass() {
    CharClass cls;
    if (!AtEnd() && Peek() == '^') {
      cls.negated = true;
      ++m_pos;
    }
    bool first = true;
    while (true) {
      if (AtEnd()) {
        Fail(AtlRegex::ParseError::UnexpectedEnd);
        return MakeNode(RegexNodeKind::Empty);
      }
      char32_t lo = Peek();
      if (lo == ']' && !first) {
        ++m_pos;
        break;
      }
      first = false;
      ++m_pos;
      if (lo == '\\') {
        if (AtEnd()) continue;  // reported at the loop's top
        lo = Peek();
        ++m_pos;
      }
      char32_t hi = lo;
      if (m_pos + 1 < m_text.size() && Peek() == '-' && m_text[m_pos + 1] != ']') {
        ++m_pos;
        hi = Peek();
        ++m_pos;
        if (hi == '\\') {
          if (AtEnd()) continue;
          hi = Peek();
          ++m_pos;
        }
        if (hi < lo) {
          Fail(AtlRegex::ParseError::BadClass);
          return MakeNode(RegexNodeKind::Empty);
        }
      }
      cls.ranges.emplace_back(lo, hi);
    }
    auto node = MakeNode(RegexNodeKind::Class);
    node->index = static_cast<int>(m_classes.size());
    m_classes.push_back(std::move(cls));
    return node;
  }

  std::vector<CharClass>& m_classes;
  std::u32string_view m_text;
  size_t m_pos = 0;
  int m_groups = 0;
  int m_maxBackRef = -1;
  AtlRegex::ParseError m_error = AtlRegex::ParseError::Ok;
};

// ---- program --------------------------------------------------------------------------------

using AtlRegexCode::Inst;
using AtlRegexCode::Op;

}  // namespace

struct AtlRegex::Program {
  std::vector<Inst> code;
  std::vector<CharClass> classes;
  int groups = 0;
  int registers = 0;
  bool caseSensitive = true;

  int Emit(Inst inst) {
    code.push_back(inst);
    return static_cast<int>(code.size()) - 1;
  }

  void Compile(const Node& n) {
    switch (n.kind) {
      case RegexNodeKind::Empty: break;
      case RegexNodeKind::Literal: Emit({Op::Char, 0, 0, n.ch}); break;
      case RegexNodeKind::Any: Emit({Op::Any}); break;
      case RegexNodeKind::Class: Emit({Op::Class, n.index}); break;
      case RegexNodeKind::Begin: Emit({Op::Begin}); break;
      case RegexNodeKind::End: Emit({Op::End}); break;
      case RegexNodeKind::BackRef: Emit({Op::BackRef, n.index}); break;
      case RegexNodeKind::Group:
        Emit({Op::Save, 2 * n.index});
        Compile(*n.kids[0]);
        Emit({Op::Save, 2 * n.index + 1});
        break;
      case RegexNodeKind::Concat:
        for (const auto& k : n.kids) Compile(*k);
        break;
      case RegexNodeKind::Alt: {
        std::vector<int> jumps;
        for (size_t i = 0; i < n.kids.size(); ++i) {
          if (i + 1 < n.kids.size()) {
            const int split = Emit({Op::Split});
            code[split].a = split + 1;
            Compile(*n.kids[i]);
            jumps.push_back(Emit({Op::Jmp}));
            code[split].b = static_cast<int>(code.size());
          } else {
            Compile(*n.kids[i]);
          }
        }
        for (int j : jumps) code[j].a = static_cast<int>(code.size());
        break;
      }
      case RegexNodeKind::Repeat: {
        if (n.max == 1) {  // ?
          const int split = Emit({Op::Split});
          Compile(*n.kids[0]);
          const int exit = static_cast<int>(code.size());
          code[split].a = n.greedy ? split + 1 : exit;
          code[split].b = n.greedy ? exit : split + 1;
          break;
        }
        int split = -1;
        if (n.min == 0) split = Emit({Op::Split});
        const int reg = registers++;
        const int start = Emit({Op::SetReg, reg});
        Compile(*n.kids[0]);
        Inst loop{Op::LoopBack, reg, start};
        loop.greedy = n.greedy;
        Emit(loop);
        if (split >= 0) {
          const int exit = static_cast<int>(code.size());
          code[split].a = n.greedy ? split + 1 : exit;
          code[split].b = n.greedy ? exit : split + 1;
        }
        break;
      }
      case RegexNodeKind::Not: {
        const int look = Emit({Op::NotAhead});
        Compile(*n.kids[0]);
        Emit({Op::Match});
        code[look].a = static_cast<int>(code.size());
        break;
      }
    }
  }
};

namespace {

struct Machine {
  const AtlRegex::Program& prog;
  std::u32string_view text;
  uint64_t budget;
  bool exhausted = false;

  enum class Undo : uint8_t { Branch, Capture, Register };
  struct Frame {
    Undo kind;
    int pc;       // Branch: where to go on; Capture/Register: the slot
    size_t pos;   // Branch: the position; Capture/Register: the old value (as size_t)
  };

  bool Equal(char32_t a, char32_t b) const {
    if (a == b) return true;
    return !prog.caseSensitive && FoldLower(a) == FoldLower(b);
  }

  bool InClass(const CharClass& cls, char32_t c) const {
    bool hit = false;
    for (const auto& [lo, hi] : cls.ranges) {
      if ((c >= lo && c <= hi) ||
          (!prog.caseSensitive && ((FoldLower(c) >= lo && FoldLower(c) <= hi) ||
                                   (FoldUpper(c) >= lo && FoldUpper(c) <= hi)))) {
        hit = true;
        break;
      }
    }
    return hit != cls.negated;
  }

  // Runs from pc at pos until a Match instruction; caps and regs hold the state of the path
  // that matched (they are restored on every backtrack).
  bool Run(int pc, size_t pos, std::vector<size_t>& caps, std::vector<size_t>& regs, size_t* endPos) {
    constexpr size_t kUnset = static_cast<size_t>(-1);
    std::vector<Frame> stack;
    while (true) {
      if (budget == 0) {
        exhausted = true;
        return false;
      }
      --budget;
      const Inst& in = prog.code[static_cast<size_t>(pc)];
      bool ok = true;
      switch (in.op) {
        case Op::Char:
          ok = pos < text.size() && Equal(text[pos], in.ch);
          if (ok) ++pos, ++pc;
          break;
        case Op::Any:
          ok = pos < text.size();
          if (ok) ++pos, ++pc;
          break;
        case Op::Class:
          ok = pos < text.size() && InClass(prog.classes[static_cast<size_t>(in.a)], text[pos]);
          if (ok) ++pos, ++pc;
          break;
        case Op::Begin:
          ok = pos == 0;
          ++pc;
          break;
        case Op::End:
          ok = pos == text.size();
          ++pc;
          break;
        case Op::Split:
          stack.push_back({Undo::Branch, in.b, pos});
          pc = in.a;
          break;
        case Op::Jmp:
          pc = in.a;
          break;
        case Op::Save:
          stack.push_back({Undo::Capture, in.a, caps[static_cast<size_t>(in.a)]});
          caps[static_cast<size_t>(in.a)] = pos;
          ++pc;
          break;
        case Op::SetReg:
          stack.push_back({Undo::Register, in.a, regs[static_cast<size_t>(in.a)]});
          regs[static_cast<size_t>(in.a)] = pos;
          ++pc;
          break;
        case Op::LoopBack:
          if (regs[static_cast<size_t>(in.a)] == pos) {
            ++pc;  // an iteration that consumed nothing ends the loop
          } else if (in.greedy) {
            stack.push_back({Undo::Branch, pc + 1, pos});
            pc = in.b;
          } else {
            stack.push_back({Undo::Branch, in.b, pos});
            ++pc;
          }
          break;
        case Op::BackRef: {
          const size_t b = caps[static_cast<size_t>(2 * in.a)], e = caps[static_cast<size_t>(2 * in.a + 1)];
          if (b == kUnset || e == kUnset || e < b) {
            ok = false;
            break;
          }
          const size_t len = e - b;
          ok = pos + len <= text.size();
          for (size_t i = 0; ok && i < len; ++i) ok = Equal(text[pos + i], text[b + i]);
          if (ok) pos += len, ++pc;
          break;
        }
        case Op::NotAhead: {
          std::vector<size_t> subCaps = caps, subRegs = regs;
          size_t ignored = 0;
          const bool inner = Run(pc + 1, pos, subCaps, subRegs, &ignored);
          if (exhausted) return false;
          ok = !inner;
          pc = in.a;
          break;
        }
        case Op::Match:
          *endPos = pos;
          return true;
      }
      if (ok) continue;
      // Backtrack to the last open branch, undoing captures and registers on the way.
      while (true) {
        if (stack.empty()) return false;
        const Frame f = stack.back();
        stack.pop_back();
        if (f.kind == Undo::Branch) {
          pc = f.pc;
          pos = f.pos;
          break;
        }
        if (f.kind == Undo::Capture) caps[static_cast<size_t>(f.pc)] = f.pos;
        else regs[static_cast<size_t>(f.pc)] = f.pos;
      }
    }
  }
};

}  // namespace

AtlRegex::AtlRegex() = default;
AtlRegex::~AtlRegex() = default;
AtlRegex::AtlRegex(AtlRegex&&) noexcept = default;
AtlRegex& AtlRegex::operator=(AtlRegex&&) noexcept = default;

namespace {
AtlRegex::ParseError ParseUnits(std::u32string_view units, bool caseSensitive, std::unique_ptr<AtlRegex::Program>& out);
}

AtlRegex::ParseError AtlRegex::Parse(std::string_view utf8Pattern, bool caseSensitive) {
  std::u32string units;
  std::vector<int> offsets;
  DecodeUtf8(utf8Pattern, units, offsets);
  return ParseUnits(units, caseSensitive, m_program);
}

AtlRegex::ParseError AtlRegex::Parse(std::u16string_view pattern, bool caseSensitive) {
  std::u32string units;
  std::vector<int> offsets;
  DecodeUtf16(pattern, units, offsets);
  return ParseUnits(units, caseSensitive, m_program);
}

namespace {
AtlRegex::ParseError ParseUnits(std::u32string_view units, bool caseSensitive, std::unique_ptr<AtlRegex::Program>& out) {
  out.reset();
  auto prog = std::make_unique<AtlRegex::Program>();
  NodePtr root;
  Parser parser(prog->classes);
  const auto err = parser.ParseAll(units, root, prog->groups);
  if (err != AtlRegex::ParseError::Ok) return err;
  prog->caseSensitive = caseSensitive;
  prog->Compile(*root);
  prog->Emit({Op::Match});
  out = std::move(prog);
  return AtlRegex::ParseError::Ok;
}
}  // namespace

bool AtlRegex::IsParsed() const { return m_program != nullptr; }
int AtlRegex::GroupCount() const { return m_program ? m_program->groups : 0; }

bool AtlRegex::Match(std::string_view utf8Text, Span* whole, std::vector<Span>* groups) {
  std::u32string units;
  std::vector<int> offsets;
  DecodeUtf8(utf8Text, units, offsets);
  return MatchUnits(units, offsets, whole, groups);
}

bool AtlRegex::Match(std::u16string_view text, Span* whole, std::vector<Span>* groups) {
  std::u32string units;
  std::vector<int> offsets;
  DecodeUtf16(text, units, offsets);
  return MatchUnits(units, offsets, whole, groups);
}

bool AtlRegex::MatchUnits(std::u32string_view text, const std::vector<int>& offsets, Span* whole,
                          std::vector<Span>* groups) {
  m_stepLimitHit = false;
  if (!m_program) return false;
  constexpr size_t kUnset = static_cast<size_t>(-1);
  Machine machine{*m_program, text, m_stepLimit};
  const bool anchored = !m_program->code.empty() && m_program->code[0].op == Op::Begin;
  for (size_t start = 0; start <= text.size(); ++start) {
    std::vector<size_t> caps(static_cast<size_t>(2 * m_program->groups), kUnset);
    std::vector<size_t> regs(static_cast<size_t>(m_program->registers), kUnset);
    size_t end = 0;
    if (machine.Run(0, start, caps, regs, &end)) {
      if (whole) *whole = {offsets[start], offsets[end]};
      if (groups) {
        groups->assign(static_cast<size_t>(m_program->groups), Span{});
        for (int g = 0; g < m_program->groups; ++g) {
          const size_t b = caps[static_cast<size_t>(2 * g)], e = caps[static_cast<size_t>(2 * g + 1)];
          if (b != kUnset && e != kUnset && b <= e) (*groups)[static_cast<size_t>(g)] = {offsets[b], offsets[e]};
        }
      }
      return true;
    }
    if (machine.exhausted) {
      m_stepLimitHit = true;
      return false;
    }
    if (anchored) break;
  }
  return false;
}

}  // namespace Platform
