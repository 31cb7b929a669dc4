#include "CKorvixOTRCustInfo.h"

#include <algorithm>
#include <cstdint>

#include "CGlobalSetting.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "OTRReportLookups.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

using KorvixOTRProtocol::TStockCust4;

namespace {

// What each value cell shows. The host's customer card names its fields only by position
// (Item4 ... Item107); this is the one place that gives each position its meaning on the form.
enum ECustValue : int {
  kCustNone, kCustAccount, kCustOpenSales, kCustTradeState, kCustName, kCustTradeSales, kCustChangeDate,
  kCustOpenDate, kCustIdentity, kCustLastTrade, kCustKeepRatio, kCustBirthDate, kCustCheckGrade, kCustCreditState,
  kCustTransferFlag, kCustCreditAccount, kCustSavingsKind, kCustDepositoryFlag, kCustDepositoryOpen,
  kCustDepositoryChange, kCustPassbookDate, kCustCollectingAgent, kCustCreditGrade, kCustTransferAccount,
  kCustCreditOpenDate, kCustExemption, kCustRenewalDate, kCustExemptionDate, kCustCreditChangeDate, kCustFax,
  kCustCreditLastTrade, kCustOffsetDate, kCustMailingCode, kCustCustomerState, kCustMarginUsed, kCustMarginLeft,
  kCustShortUsed, kCustShortLeft, kCustAgentOpening, kCustAgentPhone, kCustIntroducer, kCustPhone, kCustHomePhone,
  kCustMobilePhone, kCustOfficePhone, kCustRegisteredAddress, kCustMailingAddress, kCustEmail, kCustAgencyTrading,
  kCustAgent1, kCustAgent2, kCustAgent3, kCustAgent4, kCustAgent5,
};

// The record's text field of a value; the date values are shown in the Taiwan calendar.
struct SCustTextField {
  ECustValue value;
  CString TStockCust4::*field;
  bool date;
};

const SCustTextField kCustTextFields[] = {
    {kCustName, &TStockCust4::Item6, false},           {kCustIdentity, &TStockCust4::Item7, false},
    {kCustOpenDate, &TStockCust4::Item5, true},        {kCustBirthDate, &TStockCust4::Item8, true},
    {kCustCreditAccount, &TStockCust4::Item10, false}, {kCustLastTrade, &TStockCust4::Item11, true},
    {kCustTransferAccount, &TStockCust4::Item14, false}, {kCustOpenSales, &TStockCust4::Item16, false},
    {kCustTradeSales, &TStockCust4::Item17, false},    {kCustFax, &TStockCust4::Item19, false},
    {kCustEmail, &TStockCust4::Item21, false},         {kCustCreditGrade, &TStockCust4::Item23, false},
    {kCustTradeState, &TStockCust4::Item36, false},    {kCustMailingCode, &TStockCust4::Item40, false},
    {kCustHomePhone, &TStockCust4::Item45, false},     {kCustOfficePhone, &TStockCust4::Item46, false},
    {kCustMobilePhone, &TStockCust4::Item47, false},   {kCustPhone, &TStockCust4::Item48, false},
    {kCustAgentOpening, &TStockCust4::Item49, false},  {kCustAgentPhone, &TStockCust4::Item50, false},
    {kCustIntroducer, &TStockCust4::Item51, false},    {kCustCollectingAgent, &TStockCust4::Item53, false},
    {kCustExemption, &TStockCust4::Item56, false},     {kCustCheckGrade, &TStockCust4::Item57, false},
    {kCustTransferFlag, &TStockCust4::Item60, false},  {kCustSavingsKind, &TStockCust4::Item61, false},
    {kCustDepositoryOpen, &TStockCust4::Item62, true}, {kCustDepositoryChange, &TStockCust4::Item63, true},
    {kCustPassbookDate, &TStockCust4::Item64, true},   {kCustChangeDate, &TStockCust4::Item65, true},
    {kCustCreditChangeDate, &TStockCust4::Item66, true}, {kCustCreditOpenDate, &TStockCust4::Item67, true},
    {kCustRenewalDate, &TStockCust4::Item68, true},    {kCustExemptionDate, &TStockCust4::Item69, true},
    {kCustOffsetDate, &TStockCust4::Item70, true},     {kCustCreditLastTrade, &TStockCust4::Item71, true},
    {kCustDepositoryFlag, &TStockCust4::Item77, false}, {kCustCreditState, &TStockCust4::Item81, false},
    {kCustCustomerState, &TStockCust4::Item85, false}, {kCustAgencyTrading, &TStockCust4::Item89, false},
    {kCustRegisteredAddress, &TStockCust4::Item90, false}, {kCustMailingAddress, &TStockCust4::Item91, false},
    {kCustAgent1, &TStockCust4::Item103, false},       {kCustAgent2, &TStockCust4::Item104, false},
    {kCustAgent3, &TStockCust4::Item105, false},       {kCustAgent4, &TStockCust4::Item106, false},
    {kCustAgent5, &TStockCust4::Item107, false},
};
// The amounts: maintenance ratio Item39; margin quota and used Item41, Item42; short quota and
// used Item43, Item44.

// One cell of the form: a label (right-aligned when marked) or a value in a palette colour.
struct SCustCell {
  int block, row, column;
  const char* label;  // nullptr: a value cell
  bool right;
  ECustValue value;
  uint32_t colour;
};

struct SCustBlock {
  unsigned rows, columns;
  unsigned long shares[6];
};

const SCustBlock kCustBlocks[CKorvixOTRCustInfo::kBlockCount] = {
    {4, 6, {6, 9, 6, 9, 5, 10}}, {2, 5, {6, 9, 6, 2, 7}}, {1, 3, {5, 2, 8}},  {4, 2, {6, 9}},
    {2, 4, {6, 9, 6, 9}},        {3, 4, {6, 7, 8, 9}},    {2, 3, {6, 3, 21}}, {2, 4, {8, 10, 3, 9}},
    {4, 2, {6, 9}},              {1, 6, {6, 9, 6, 9, 6, 9}}, {4, 2, {6, 39}}, {3, 4, {6, 9, 6, 9}},
};

const SCustCell kCustCells[] = {
    // 1: account, staff, state and dates.
    {0, 0, 0, "客戶帳號 :", false, kCustNone, 324}, {0, 0, 1, nullptr, false, kCustAccount, 324},
    {0, 0, 2, "營業員(開) : ", true, kCustNone, 324}, {0, 0, 3, nullptr, false, kCustOpenSales, 324},
    {0, 0, 4, "交易狀況 :", false, kCustNone, 324}, {0, 0, 5, nullptr, false, kCustTradeState, 324},
    {0, 1, 0, "客戶姓名 :", false, kCustNone, 324}, {0, 1, 1, nullptr, false, kCustName, 318},
    {0, 1, 2, "營業員(易) : ", true, kCustNone, 324}, {0, 1, 3, nullptr, false, kCustTradeSales, 324},
    {0, 1, 4, "異動日期 :", false, kCustNone, 324}, {0, 1, 5, nullptr, false, kCustChangeDate, 324},
    {0, 2, 0, "開戶日期 :", false, kCustNone, 324}, {0, 2, 1, nullptr, false, kCustOpenDate, 324},
    {0, 2, 2, "身分證號 : ", true, kCustNone, 324}, {0, 2, 3, nullptr, false, kCustIdentity, 324},
    {0, 2, 4, "最近交易 :", false, kCustNone, 324}, {0, 2, 5, nullptr, false, kCustLastTrade, 324},
    {0, 3, 0, "整戶維持率:", false, kCustNone, 324}, {0, 3, 1, nullptr, false, kCustKeepRatio, 324},
    {0, 3, 2, "出生日期 : ", true, kCustNone, 324}, {0, 3, 3, nullptr, false, kCustBirthDate, 324},
    {0, 3, 4, "徵信等級 :", false, kCustNone, 324}, {0, 3, 5, nullptr, false, kCustCheckGrade, 324},
    // 2: credit.
    {1, 0, 0, "信用狀況 :", false, kCustNone, 324}, {1, 0, 1, nullptr, false, kCustCreditState, 298},
    {1, 0, 2, "是否劃撥 :", true, kCustNone, 324}, {1, 0, 3, nullptr, false, kCustTransferFlag, 298},
    {1, 0, 4, "( Y / N )", false, kCustNone, 324},
    {1, 1, 0, "信用帳號 :", false, kCustNone, 324}, {1, 1, 1, nullptr, false, kCustCreditAccount, 298},
    {1, 1, 2, "活儲活存 :", true, kCustNone, 324}, {1, 1, 3, nullptr, false, kCustSavingsKind, 298},
    {1, 1, 4, "(0-存 1-儲)", false, kCustNone, 324},
    // 3: depository.
    {2, 0, 0, "是否集保 :", false, kCustNone, 324}, {2, 0, 1, nullptr, false, kCustDepositoryFlag, 298},
    {2, 0, 2, "( Y / N )", false, kCustNone, 324},
    // 4
    {3, 0, 0, "集保開戶日:", false, kCustNone, 324}, {3, 0, 1, nullptr, false, kCustDepositoryOpen, 298},
    {3, 1, 0, "集保異動日:", false, kCustNone, 324}, {3, 1, 1, nullptr, false, kCustDepositoryChange, 298},
    {3, 2, 0, "存摺領取 :", false, kCustNone, 324}, {3, 2, 1, nullptr, false, kCustPassbookDate, 298},
    {3, 3, 0, "代 領 人 :", false, kCustNone, 324}, {3, 3, 1, nullptr, false, kCustCollectingAgent, 298},
    // 5
    {4, 0, 0, "信用等級 :", false, kCustNone, 324}, {4, 0, 1, nullptr, false, kCustCreditGrade, 298},
    {4, 0, 2, "劃撥帳號 :", true, kCustNone, 324}, {4, 0, 3, nullptr, false, kCustTransferAccount, 324},
    {4, 1, 0, "開戶日期 :", false, kCustNone, 324}, {4, 1, 1, nullptr, false, kCustCreditOpenDate, 298},
    {4, 1, 2, "免 交 割 :", true, kCustNone, 324}, {4, 1, 3, nullptr, false, kCustExemption, 324},
    // 6
    {5, 0, 0, "換約日期 :", false, kCustNone, 324}, {5, 0, 1, nullptr, false, kCustRenewalDate, 298},
    {5, 0, 2, "免交割申請日 :", true, kCustNone, 324}, {5, 0, 3, nullptr, false, kCustExemptionDate, 324},
    {5, 1, 0, "異動日期 :", false, kCustNone, 324}, {5, 1, 1, nullptr, false, kCustCreditChangeDate, 298},
    {5, 1, 2, "電傳號碼 :", true, kCustNone, 324}, {5, 1, 3, nullptr, false, kCustFax, 324},
    {5, 2, 0, "最近交易 :", false, kCustNone, 324}, {5, 2, 1, nullptr, false, kCustCreditLastTrade, 298},
    {5, 2, 2, "資券相抵申請日 :", true, kCustNone, 324}, {5, 2, 3, nullptr, false, kCustOffsetDate, 324},
    // 7
    {6, 0, 0, "寄對帳單 :", false, kCustNone, 324}, {6, 0, 1, nullptr, false, kCustMailingCode, 298},
    {6, 0, 2, "(0-不印 1-寄  2-自取)", false, kCustNone, 324},
    {6, 1, 0, "客戶狀況 :", false, kCustNone, 324}, {6, 1, 1, nullptr, false, kCustCustomerState, 318},
    {6, 1, 2, "(U正常/D凍結)", false, kCustNone, 324},
    // 8: quotas.
    {7, 0, 0, "融資已使用額度 :", false, kCustNone, 324}, {7, 0, 1, nullptr, false, kCustMarginUsed, 318},
    {7, 0, 2, "(餘) :", false, kCustNone, 324}, {7, 0, 3, nullptr, false, kCustMarginLeft, 318},
    {7, 1, 0, "融券已使用額度 :", false, kCustNone, 324}, {7, 1, 1, nullptr, false, kCustShortUsed, 306},
    {7, 1, 2, "(餘) :", false, kCustNone, 324}, {7, 1, 3, nullptr, false, kCustShortLeft, 306},
    // 9
    {8, 0, 0, "委託開戶 :", false, kCustNone, 324}, {8, 0, 1, nullptr, false, kCustAgentOpening, 298},
    {8, 1, 0, "委 電 話 :", false, kCustNone, 324}, {8, 1, 1, nullptr, false, kCustAgentPhone, 298},
    {8, 2, 0, "介 紹 人 :", false, kCustNone, 324}, {8, 2, 1, nullptr, false, kCustIntroducer, 298},
    {8, 3, 0, "電 話 :", false, kCustNone, 324}, {8, 3, 1, nullptr, false, kCustPhone, 298},
    // 10
    {9, 0, 0, "住宅電話 :", false, kCustNone, 324}, {9, 0, 1, nullptr, false, kCustHomePhone, 298},
    {9, 0, 2, "行動電話 :", false, kCustNone, 324}, {9, 0, 3, nullptr, false, kCustMobilePhone, 298},
    {9, 0, 4, "辦公電話 :", false, kCustNone, 324}, {9, 0, 5, nullptr, false, kCustOfficePhone, 298},
    // 11
    {10, 0, 0, "戶籍地址 :", false, kCustNone, 324}, {10, 0, 1, nullptr, false, kCustRegisteredAddress, 298},
    {10, 1, 0, "通訊地址 :", false, kCustNone, 324}, {10, 1, 1, nullptr, false, kCustMailingAddress, 298},
    {10, 2, 0, "電子信箱 :", false, kCustNone, 324}, {10, 2, 1, nullptr, false, kCustEmail, 298},
    {10, 3, 0, "代理買賣 :", false, kCustNone, 324}, {10, 3, 1, nullptr, false, kCustAgencyTrading, 298},
    // 12: agents.
    {11, 0, 0, "代理人(一) :", false, kCustNone, 324}, {11, 0, 1, nullptr, false, kCustAgent1, 298},
    {11, 0, 2, "代理人(四) :", false, kCustNone, 324}, {11, 0, 3, nullptr, false, kCustAgent4, 298},
    {11, 1, 0, "代理人(二) :", false, kCustNone, 324}, {11, 1, 1, nullptr, false, kCustAgent2, 298},
    {11, 1, 2, "代理人(五) :", false, kCustNone, 324}, {11, 1, 3, nullptr, false, kCustAgent5, 298},
    {11, 2, 0, "代理人(三) :", false, kCustNone, 324}, {11, 2, 1, nullptr, false, kCustAgent3, 298},
};

// Where the blocks go for a client width and row pitch: each block's area and the frame lines'
// places. A block is its rows plus its grid's edge above and below.
struct SCustLayout {
  std::array<CRect, CKorvixOTRCustInfo::kBlockCount> areas;
  int top2 = 0, top8 = 0, bottom8 = 0, top12 = 0, bottom = 0;
};

SCustLayout CustLayout(int w, int pitch, int edge) {
  SCustLayout out;
  const int third = w * 2 / 3;
  auto place = [&](int block, int left, int right, int top) {
    const int rows = static_cast<int>(kCustBlocks[block].rows);
    out.areas[static_cast<size_t>(block)] = CRect(left, top, right, top + rows * pitch + 2 * edge);
    return out.areas[static_cast<size_t>(block)].bottom;
  };
  out.top2 = place(0, 0, w, 0);
  int left = out.top2;
  for (int block : {1, 4, 5, 6}) left = place(block, 0, third, left);
  out.top8 = left;
  out.bottom8 = place(7, 0, third, out.top8);
  int right = out.top2;
  for (int block : {2, 3, 8}) right = place(block, third - 1, w, right);
  const int below = place(9, 0, w, out.bottom8);
  out.top12 = place(10, 0, w, below);
  out.bottom = place(11, 0, w, out.top12);
  return out;
}

// A grid cell's text box is the cell less one pixel on each side.
constexpr int kCellTextInset = 2;

// The row pitch that holds the font's cell in the text box.
int CustRowPitch(CDC& dc, CFont* font) {
  TEXTMETRIC metrics{};
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.GetTextMetrics(&metrics);
  if (old) dc.SelectObject(old);
  return std::max<int>(1, metrics.tmHeight) + kCellTextInset;
}

// Thousands separators, no decimals; empty for 0.
CString CustAmount(double value) {
  CString text;
  const int64_t whole = static_cast<int64_t>(value);
  if (whole != 0) VeskUtility::CommaFormatWithDotA(text, whole, 0, static_cast<int64_t>(0), 1);
  return text;
}

CString CustValue(const TStockCust4& r, ECustValue value) {
  for (const SCustTextField& f : kCustTextFields)
    if (f.value == value) {
      const CString text = OTRTrimmed(r.*f.field);
      return f.date ? KorvixOTRUtiTools::FormatDateToTW(text, "YYYYMMDD") : text;
    }
  CString text;
  switch (value) {
    case kCustAccount:
      if (!OTRTrimmed(r.Account).IsEmpty())
        text.Format("%s-%c", OTRTrimmed(r.Account).GetString(),
                    KorvixOTRUtiTools::GetStockAcntChkCode(OTRTrimmed(r.Account), OTRTrimmed(r.BrokerId)));
      break;
    case kCustKeepRatio:
      if (r.Item39 != 0) text.Format("%.2f", r.Item39);
      break;
    case kCustMarginUsed: text = CustAmount(r.Item42); break;
    case kCustMarginLeft:
      if (r.Item41 - r.Item42 > 0) text = CustAmount(r.Item41 - r.Item42);
      break;
    case kCustShortUsed: text = CustAmount(r.Item44); break;
    case kCustShortLeft:
      if (r.Item43 - r.Item44 > 0) text = CustAmount(r.Item43 - r.Item44);
      break;
    default:
      break;
  }
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixOTRCustInfo, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixOTRCustInfo::CKorvixOTRCustInfo() : m_lineFont(this, true, true) {}

CKorvixOTRCustInfo::~CKorvixOTRCustInfo() {
  m_box.Close();
}

BOOL CKorvixOTRCustInfo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString formClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(formClass, "KorvixOTRCustInfo", style, rect, parent, id);
}

int CKorvixOTRCustInfo::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  KorvixOTR::RegisterOTRTrigger(GetSafeHwnd(), KorvixOTRProtocol::OTRPanelNone);
  m_nFontLevel = 28;
  m_pFieldFont = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nFontLevel));
  m_penFrame.CreatePen(PS_SOLID, 1, OTRColor(258));
  for (int b = 0; b < kBlockCount; ++b) {
    CVeskDisplay& grid = m_blocks[static_cast<size_t>(b)];
    grid.SetFiledSize(kCustBlocks[b].rows, kCustBlocks[b].columns, TRUE);
    grid.SetPercentage(kCustBlocks[b].shares, kCustBlocks[b].columns);
    grid.SetFont(m_pFieldFont);
  }
  for (const SCustCell& c : kCustCells) {
    CVeskDisplay& grid = m_blocks[static_cast<size_t>(c.block)];
    if (c.label) grid.SetString(c.row, c.column, c.label);
    grid.SetFieldTextColor(c.row, c.column, OTRColor(c.colour));
    grid.SetFieldDrawTextStyle(c.row, c.column,
                               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (c.right ? DT_RIGHT : DT_LEFT));
  }
  return 0;
}

void CKorvixOTRCustInfo::ApplyFont(CFont* font) {
  for (CVeskDisplay& grid : m_blocks) grid.SetFont(font);
}

LRESULT CKorvixOTRCustInfo::OnSetFont(WPARAM wParam, LPARAM) {
  if (CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam))) ApplyFont(font);
  return 0;
}

void CKorvixOTRCustInfo::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  // The largest font level, level 10 at the lowest, at which the whole form fits the height with
  // every row holding the font's cell, and every label fits its cell's width.
  CClientDC dc(this);
  const int edge = m_blocks[0].GetEdgeInset();
  int level = 28;
  CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
  for (; level > 10; font = m_lineFont.GetLevelFont(static_cast<unsigned>(--level))) {
    const SCustLayout layout = CustLayout(cx, CustRowPitch(dc, font), edge);
    if (layout.bottom > cy) continue;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    bool labelsFit = true;
    for (const SCustCell& c : kCustCells) {
      if (!c.label) continue;
      CVeskDisplay& grid = m_blocks[static_cast<size_t>(c.block)];
      grid.SetArea(layout.areas[static_cast<size_t>(c.block)]);
      CRect cell;
      grid.GetFieldRect(c.row, c.column, cell);
      if (dc.GetTextExtent(c.label).cx > cell.Width() - kCellTextInset) {
        labelsFit = false;
        break;
      }
    }
    if (old) dc.SelectObject(old);
    if (labelsFit) break;
  }
  m_nFontLevel = level;
  m_pFieldFont = font;
  ApplyFont(font);
}

void CKorvixOTRCustInfo::OnDestroy() {
  if (!VeskConfig::CGlobalSetting::Instance().GetOTRKeepAccount()) SetAccUnActive();
  m_box.Close();
  KorvixOTR::UnRegisterOTRTrigger(GetSafeHwnd());
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvixOTRCustInfo::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixOTRCustInfo::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, OTRColor(177));
  const int w = client.Width(), third = w * 2 / 3;
  const SCustLayout layout = CustLayout(w, CustRowPitch(dc, m_pFieldFont), m_blocks[0].GetEdgeInset());
  for (int b = 0; b < kBlockCount; ++b) {
    CRect area = layout.areas[static_cast<size_t>(b)];
    area.OffsetRect(0, client.top);
    m_blocks[static_cast<size_t>(b)].DrawDC(&dc, &area);
  }
  const int top2 = client.top + layout.top2, top8 = client.top + layout.top8;
  const int bottom8 = client.top + layout.bottom8, top12 = client.top + layout.top12;
  CPen* old = dc.SelectObject(&m_penFrame);
  auto line = [&](int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
  };
  line(0, top2, w, top2);
  line(third, top2, third, top8);
  line(0, bottom8, w, bottom8);
  line(0, top12, w, top12);
  // The frame around the quota block.
  line(0, top8, third, top8);
  line(third, top8, third, bottom8);
  line(0, bottom8 - 1, third, bottom8 - 1);
  line(0, top8, 0, bottom8);
  dc.SelectObject(old);
}

// ---- account entry ---------------------------------------------------------------------------

int CKorvixOTRCustInfo::CheckAccountLength(const CString& text) {
  const CString message = OTRAccountLengthRefusal(text);
  if (message.IsEmpty()) return 1;
  ShowMyMessage(message, 500);
  return 0;
}

void CKorvixOTRCustInfo::Ask() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(KorvixOTRProtocol::OTRKindStockCustomerFull, m_strAccount, m_strPassword,
                  KorvixOTRProtocol::OTRPanelNone);
}

void CKorvixOTRCustInfo::UserEnter(const CString& text) {
  m_bAccActive = false;
  if (m_nEnterStatus == 1) {
    m_strPassword = text;
    Ask();
    return;
  }
  if (!CheckAccountLength(text)) return;
  if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) m_MAcntInfo = dm->getMAcntInfo();
  m_strAccount = text;
  m_strPassword.Empty();
  if (!VeskConfig::CGlobalSetting::Instance().GetOTRIsEnableCheckSum()) {
    // An empty account passes the length test and goes as typed.
    Ask();
    return;
  }
  const CString typedCheck = m_strAccount.Right(1);
  m_strAccount = m_strAccount.Left(m_strAccount.GetLength() - 1);
  const char expected = KorvixOTRUtiTools::GetStockAcntChkCode(m_strAccount, OTRTrimmed(m_MAcntInfo.StockBrokerId));
  if (typedCheck.GetLength() == 1 && typedCheck[0] == expected) Ask();
  else ShowMyMessage("檢查碼錯誤,請重新輸入!", 500);
}

void CKorvixOTRCustInfo::EnterPreAccount() {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return;
  m_strAccount = comm->GetCurAcc();
  m_strPassword = comm->GetCurPwd();
  if (!m_strAccount.IsEmpty()) Ask();
}

void CKorvixOTRCustInfo::Notify(WPARAM flag) {
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr)
    ::SendMessage(parent->GetSafeHwnd(), WM_KORVIX_OTR_PWD_MODE, flag, 0);
}

void CKorvixOTRCustInfo::ChangeInputShowStar(int flag) { Notify(static_cast<WPARAM>(flag)); }

void CKorvixOTRCustInfo::SetAccUnActive() {
  m_bAccActive = false;
  m_nEnterStatus = 0;
  m_strAccount.Empty();
  m_strPassword.Empty();
  Notify(0);
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm()) {
    comm->SetCurAcc(CString());
    comm->SetCurPwd(CString());
    comm->SetCurFutureAcc(CString());
    comm->SetCurFuturePwd(CString());
  }
  ClearData();
}

int CKorvixOTRCustInfo::ReSetEnterStatus() {
  m_nEnterStatus = 0;
  Notify(0);
  return 0;
}

LRESULT CKorvixOTRCustInfo::OnOTRDataTrigger(WPARAM wParam, LPARAM) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1 || (flag->Kind & 0xFF) != KorvixOTRProtocol::OTRKindStockCustomerFull) return 0;
  UpdateStockCust4();
  CheckDetail(flag->Status);
  return 0;
}

void CKorvixOTRCustInfo::UpdateStockCust4() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->getData(KorvixOTRProtocol::OTRKindStockCustomerFull, &m_record);
}

void CKorvixOTRCustInfo::CheckDetail(int status) {
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  switch (status) {
    case 0:
      Notify(0);
      m_nEnterStatus = 0;
      m_bAccActive = true;
      if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) m_MAcntInfo = dm->getMAcntInfo();
      if (comm) {
        comm->SetCurAcc(m_strAccount);
        comm->SetCurPwd(m_strPassword);
      }
      UpdateData();
      if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      if (m_strPassword.IsEmpty()) KorvixOTRUtiTools::ShowPwdAlertMsgInMainForm(OTRTrimmed(m_strAccount));
      break;
    case 1:
      Notify(1);
      m_nEnterStatus = 1;
      ClearData();
      ShowMyMessage("請輸入密碼 !!", 100);
      break;
    case 2:
      m_nEnterStatus = 0;
      m_bAccActive = false;
      m_strAccount.Empty();
      m_strPassword.Empty();
      Notify(0);
      if (comm) {
        comm->SetCurAcc(CString());
        comm->SetCurPwd(CString());
      }
      ShowMyMessage("密碼錯誤! 請重新輸入!", 500);
      break;
    default:
      break;
  }
}

CString CKorvixOTRCustInfo::GetCreditInfo() const {
  static const char* const kWords[] = {"正常", "註銷", "違約", "凍結", "靜止", "拒絕", "移出"};
  const CString state = m_record.Item81;
  if (state.IsEmpty()) return state;
  const char c = state[0];
  if (c >= '0' && c <= '6') return CString("信用戶-") + kWords[c - '0'];
  if (c == 'X') return "信用戶-未開";
  return state;
}

void CKorvixOTRCustInfo::UpdateData() {
  for (const SCustCell& c : kCustCells) {
    if (c.label) continue;
    const CString text = c.value == kCustCreditState ? GetCreditInfo() : CustValue(m_record, c.value);
    m_blocks[static_cast<size_t>(c.block)].SetString(c.row, c.column, text);
  }
}

void CKorvixOTRCustInfo::ClearData() {
  m_record = TStockCust4();
  for (const SCustCell& c : kCustCells)
    if (!c.label) m_blocks[static_cast<size_t>(c.block)].SetString(c.row, c.column, CString());
  if (GetSafeHwnd()) Invalidate();
}

CString CKorvixOTRCustInfo::Cell(int block, int row, int column) const {
  CString text;
  m_blocks[static_cast<size_t>(block)].GetString(row, column, text);
  return text;
}

void CKorvixOTRCustInfo::ShowMyMessage(const CString& text, UINT ms) { m_box.Show(this, text, ms); }
