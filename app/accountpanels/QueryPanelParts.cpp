#include "QueryPanelParts.h"

#include "AccountPanelKit.h"
#include "AccountPanelTables.h"
#include "CKorvixInfoBarEx.h"
#include "VeskDisplayTexts.h"
#include "platform/Controls.h"
#include "platform/Gdi.h"

namespace QueryPanelParts {

using AccountPanelTables::Palette;

void DressInfoBar(CKorvixInfoBarEx& bar, const char* accountLabel, int accountLabelWidth, unsigned labelFormat,
                  const CString& title, int titleWidth) {
  bar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  bar.SetTitleBarBkColor(RGB(0, 54, 108), RGB(0, 73, 147), RGB(0, 101, 202));
  const COLORREF back = Palette(177);
  bar.AddDrawText(1, accountLabelWidth, accountLabel, Palette(298), labelFormat, CKorvixInfoBarEx::eAlignLeft,
                  CKorvixInfoBarEx::eTextBkNone, back);
  bar.AddDrawText(kAccountCell, 300, CString(), Palette(306), 0, CKorvixInfoBarEx::eAlignLeft,
                  CKorvixInfoBarEx::eTextBkNone, back);
  if (titleWidth > 0)
    bar.AddDrawText(3, titleWidth, title, Palette(306), 0, CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone,
                    back);
}

CString AccountLine(bool blank, const CString& account, const CString& status, bool trim) {
  CString line;
  if (blank) return line;
  line.Format("%8s %s", account.GetString(), status.GetString());
  if (trim) line.Trim();
  return line;
}

void ShowAccountLine(CKorvixInfoBarEx& bar, const CString& line) {
  bar.ModifyStringText(kAccountCell, line, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 1);
  if (bar.GetSafeHwnd()) bar.Invalidate();
}

RECT DrawPageIndicator(CDC* dc, const RECT& cell, int page, int pages, bool padded) {
  return AccountPanelTables::DrawPageIndicator(dc, cell, page, pages, padded);
}

void AddBarAndReport(AutoLayout& layout, int reportBottom) {
  layout.designWidth = 100;
  layout.designHeight = 26;
  layout.AddItem(kInfoBarId, CPoint(0, 0), CPoint(100, 1));
  layout.AddItem(kReportId, CPoint(0, 1), CPoint(100, reportBottom));
}

void SetBarAndReport(AutoLayout& layout, int width, int height, int reportBottom) {
  layout.designWidth = width;
  layout.designHeight = height;
  const CPoint barTl(0, 0), barBr(width, 30), reportTl(0, 30), reportBr(width, reportBottom);
  layout.SetItemRect(kInfoBarId, &barTl, &barBr);
  layout.SetItemRect(kReportId, &reportTl, &reportBr);
  if (reportBottom < height) {
    const CPoint stripTl(0, reportBottom), stripBr(width, height);
    layout.SetItemRect(kStripId, &stripTl, &stripBr);
  }
}

void AppendMenuTail(std::deque<AccountMenuItem>& items, const TailCommands& c) {
  const bool loggedIn = AccountPanelKit::IsOrderReportLoggedIn();
  items.insert(items.end(), {{"警示帳號", c.warning, true, false, !loggedIn},
                             {"匯出至檔案", c.exportFile},
                             {"委成回顏色設定", c.colours},
                             {nullptr, 0},
                             {"上一頁", c.prior},
                             {"下一頁", c.next},
                             {"第一頁", c.first},
                             {"最後一頁", c.last},
                             {nullptr, 0},
                             {STR_MENU_BACK, c.back}});
}

int PageKeyOf(UINT command, const TailCommands& c) {
  if (command == c.prior) return 5;
  if (command == c.next) return 6;
  if (command == c.first) return 3;
  if (command == c.last) return 4;
  return 0;
}

}  // namespace QueryPanelParts
