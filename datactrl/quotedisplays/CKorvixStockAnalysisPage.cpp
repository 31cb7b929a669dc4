// CKorvixStockAnalysis's page, apart from the window: it lays out the quote server's report
// text, and fuzz/ builds it without the displays.
#include "CKorvixStockAnalysis.h"

#include <string>

#include "VeskTickListCore.h"

namespace {
const char* const kAnalysisSections[6] = {"A. [", "B. [", "C. [", "D. [", "E. [", "F. ["};

std::string TrimRightBlanks(std::string text) {
  const size_t last = text.find_last_not_of(" \t\r\n\v\f");
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}
}  // namespace

CString CKorvixStockAnalysis::GetSectionName(int index) {
  return index >= 0 && index < 6 ? CString(kAnalysisSections[index]) : CString();
}

TextPage CKorvixStockAnalysis::BuildTextPage(const CString& report) {
  const std::string text(report.GetString(), static_cast<size_t>(report.GetLength()));
  const COLORREF body = VeskTickList::PaletteColor(306);
  const COLORREF title = VeskTickList::PaletteColor(324);
  TextPage page;
  // Without any line break there is no heading and no section title: the whole report is body.
  const size_t headingEnd = text.find('\n');
  if (headingEnd == std::string::npos) {
    page.push_back({"", VeskTickList::PaletteColor(298)});
    if (!text.empty()) page.push_back({report, body});
    page.push_back({"以上資料僅供參考\n", VeskTickList::PaletteColor(326)});
    return page;
  }
  page.push_back({CString(text.substr(0, headingEnd).c_str()), VeskTickList::PaletteColor(298)});
  size_t p = headingEnd + 1;
  for (const char* marker : kAnalysisSections) {
    const size_t at = p <= text.size() ? text.find(marker, p) : std::string::npos;
    if (at == std::string::npos) continue;
    if (at > p) page.push_back({CString(TrimRightBlanks(text.substr(p, at - p)).c_str()), body});
    // A title without a line break after it runs to the end of the report, and nothing follows.
    const size_t lineEnd = text.find('\n', at);
    const size_t titleEnd = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    page.push_back({CString(("\n" + text.substr(at, titleEnd - at)).c_str()), title});
    p = titleEnd;
  }
  if (p < text.size()) page.push_back({CString(text.substr(p).c_str()), body});
  page.push_back({"以上資料僅供參考\n", VeskTickList::PaletteColor(326)});
  return page;
}
