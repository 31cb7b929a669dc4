// CKorvixMarData's page, apart from the window: it lays out the quote server's fixed-width
// record, and fuzz/ builds it without the displays.
#include "CKorvixMarData.h"

#include <cstring>
#include <string>

#include "VeskTickListCore.h"
#include "platform/CodePage.h"

namespace {
constexpr size_t kMarRecordSize = sizeof(OrderType::SMarData);

// The record's text: its bytes up to the first NUL (never past its size).
std::string MarRecordBytes(const OrderType::SMarData& record) {
  const char* bytes = reinterpret_cast<const char*>(&record);
  const void* nul = std::memchr(bytes, '\0', kMarRecordSize);
  return std::string(bytes, nul ? static_cast<const char*>(nul) - bytes : kMarRecordSize);
}

std::string TrimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// `length` bytes from `at`, short or empty past the end; shown as Big5 text.
CString MarField(const std::string& text, size_t at, size_t length) {
  if (at >= text.size()) return CString();
  return CString(Platform::Big5ToUtf8(std::string_view(text).substr(at, length)).c_str());
}

class MarPageWriter {
 public:
  MarPageWriter(TextPage& page, int step) : m_page(page), m_label(LabelColour(step)) {}
  static COLORREF LabelColour(int step) { return VeskTickList::PaletteColor(step >= 6 && step < 10 ? 324 : 338); }
  MarPageWriter& Label(const CString& text) { return Add(text, m_label); }
  MarPageWriter& Value(const CString& text) { return Add(text, VeskTickList::PaletteColor(298)); }

 private:
  MarPageWriter& Add(const CString& text, COLORREF colour) {
    m_page.push_back({text, colour});
    return *this;
  }
  TextPage& m_page;
  COLORREF m_label;
};
}  // namespace

CString CKorvixMarData::RecordText(const OrderType::SMarData& record) {
  return CString(TrimBlanks(MarRecordBytes(record)).c_str());
}

TextPage CKorvixMarData::BuildTextPage(const OrderType::SMarData& record) {
  // Only what arrived before the record's end counts; the fixed fields at its tail too.
  const std::string raw = MarRecordBytes(record);
  const std::string text = TrimBlanks(raw);
  size_t at = 11;
  auto next = [&](size_t length) {
    const CString field = MarField(text, at, length);
    at += length;
    return field;
  };
  TextPage page;
  const CString date = MarField(raw, 593, 4);
  MarPageWriter(page, 1)
      .Label("單位(張)")
      .Value("  " + date.Mid(0, 2) + "/" + date.Mid(2, 2))
      .Label("  買賣超   近5日買賣超\n");
  const char* investors[4] = {"外資        ", "投信        ", "自營商      ", "主力        "};
  for (int i = 0; i < 4; ++i) {
    MarPageWriter row(page, 2 + i);
    row.Label(investors[i]);
    row.Value(next(11) + "   ");
    row.Value(next(11) + "\n");
  }
  MarPageWriter(page, 6).Label("單位(張)    買進      賣出       餘額\n");
  const char* credit[2] = {"融資    ", "融券    "};
  for (int i = 0; i < 2; ++i) {
    MarPageWriter row(page, 7 + i);
    row.Label(credit[i]);
    row.Value(next(8) + "  ");
    row.Value(next(8) + "   ");
    row.Value(next(8) + "\n");
  }
  {
    MarPageWriter row(page, 9);
    row.Label("券資比");
    row.Value(next(6) + "%  ");
    row.Label("現股當沖比");
    row.Value(next(6) + "%\n");
  }
  MarPageWriter(page, 10).Label("(百萬元)    月營收    累營收   達成率\n");
  for (int k = 0; k < 15; ++k) {
    MarPageWriter row(page, 11 + k);
    row.Value(next(6) + "    ");
    row.Value(next(8) + "  ");
    row.Value(next(8) + "  ");
    row.Value(next(6) + "\n");
  }
  MarPageWriter(page, 27)
      .Label("\n本益比")
      .Value(MarField(raw, 579, 8))
      .Label("  EPS(估)")
      .Value(MarField(raw, 587, 6))
      .Label(" 元");
  return page;
}

TextPage CKorvixMarData::BuildNullPage() {
  const char* lines[20] = {"單位(張)         買賣超   近5日買賣超\n",
                           "外資\n",
                           "投信\n",
                           "自營商\n",
                           "主力\n",
                           "單位(張)    買進      賣出       餘額\n",
                           "融資\n",
                           "融券\n",
                           "券資比         現股當沖比\n",
                           "(百萬元)    月營收    累營收   達成率\n",
                           "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n",
                           "本益比          EPS(估)       元"};
  TextPage page;
  for (int line = 1; line <= 20; ++line) page.push_back({lines[line - 1], MarPageWriter::LabelColour(line)});
  return page;
}
