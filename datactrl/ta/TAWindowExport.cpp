// Export of the active pane's history to a comma-separated file in Big5, opened afterwards with the
// desktop's program for it. Names and symbols come from outside: what could make a spreadsheet run
// a formula is neutralised, and the file written is always a ".csv" file.
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixTAMainWnd.h"
#include "CTAIndicatorBaseClass.h"
#include "CVeskCommodity.h"
#include "DateTimeTextFormat.h"
#include "VeskCsvText.h"
#include "VeskDataInterface.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"

namespace {

// The name part of a proposed file: no separators, no control characters.
CString TAExportFileTitle(const CString& title) {
  std::string out;
  for (char ch : std::string(title.GetString())) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\') continue;
    out += ch;
  }
  return CString(out.c_str());
}

bool TAExportEndsWithCsv(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".csv";
}

}  // namespace

void CKorvixTAMainWnd::ExPortData() {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return;
  const CVeskCommodity* c = m_uRegisteredId == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uRegisteredId);
  if (!c) return;
  CString plain;
  plain.Format("%s(%s)", c->GetName(), c->GetSymbol());
  const int type = m_dqIndicators[m_nActive].type;
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  std::vector<CString> lines;
  CString title;
  if (type >= 101 && type <= 135) {
    pane->GetExPortTAData(lines);
    title.Format("%s_技術分析", plain.GetString());
  } else if (type >= 201 && type <= 222) {
    pane->GetExPortMarData(lines);
    title.Format("%s_融資融券", plain.GetString());
  } else {
    ::MessageBox(GetSafeHwnd(), "此指標不支援匯出功能! \n 僅 \"技術分析指標\" 與 \"融資融券指標\" \n可執行 匯出至檔案!", nullptr,
                 MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (lines.empty()) return;
  CString text;
  AppendVeskCsvField(text, plain);
  text += "\n";
  for (const CString& line : lines) text += line;
  ExportToExcel(title, text);
}

CString CKorvixTAMainWnd::GetExportFileName(const CString& title) {
  WORD year = 0;
  BYTE month = 0, day = 0;
  VeskUtility::DateToByte(static_cast<LONG>(VeskConfig::CGlobalSetting::Instance().GetOTRDate()), year, month, day);
  CString date, name;
  date.Format("%04u%02u%02u", static_cast<unsigned>(year), static_cast<unsigned>(month), static_cast<unsigned>(day));
  name.Format("%s_%s.csv", date.GetString(), TAExportFileTitle(title).GetString());
  return name;
}

BOOL CKorvixTAMainWnd::ExportToExcel(const CString& title, const CString& text) {
  char desktop[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_CREATE, nullptr, 0, desktop))) return FALSE;
  const CString proposed = CString(desktop) + "\\" + GetExportFileName(title);
  CFileDialog dialog(FALSE, "csv", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "CSV (逗號分隔) (*.csv)|*.csv||", this);
  if (dialog.DoModal() != IDOK) return FALSE;
  std::string path = dialog.GetPathName().GetString();
  if (!TAExportEndsWithCsv(path)) path += ".csv";
  std::ofstream out(Platform::ResolvePath(path), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  if (!text.IsEmpty()) {
    const std::string big5 = Platform::Utf8ToBig5(std::string(text.GetString()) + "\n");
    out.write(big5.data(), static_cast<std::streamsize>(big5.size()));
  }
  out.close();
  if (!out) return FALSE;
  const HINSTANCE result = ::ShellExecute(GetSafeHwnd(), "open", path.c_str(), nullptr, nullptr, SW_SHOW);
  return reinterpret_cast<intptr_t>(result) > 32;
}
