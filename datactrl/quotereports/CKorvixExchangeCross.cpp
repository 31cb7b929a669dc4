#include "CKorvixExchangeCross.h"

#include <cstdio>

#include "BaseData.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ExchangeBidAsk.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixExchangeCross, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixExchangeCross, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnVeskColorChanged)
  ON_CONTROL(CBN_SELCHANGE, 0xFFFF, OnCbnSelChange)
END_MESSAGE_MAP()

namespace {
constexpr const char* kCrossCurrencies[CKorvixExchangeCross::kSize] = {
    "幣別", "美金", "日圓", "人民幣", "澳幣", "歐元", "英鎊", "加拿大幣", "瑞士法郎", "港幣", "台幣"};
constexpr int kCrossAbulaMarket = 22;

CVeskPalette* CrossPalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }
COLORREF CrossColor(uint32_t entry) { return CrossPalette() ? CrossPalette()->GetColor(entry) : 0; }
COLORREF CrossLayout(uint32_t item) { return CrossPalette() ? CrossPalette()->GetLayoutColor(item) : 0; }

bool IsCrossSpecial(long price) {
  return price == static_cast<long>(static_cast<int32_t>(0x80000001)) ||
         price == static_cast<long>(static_cast<int32_t>(0x80000002));
}

// Rates above 100 keep two decimals, the rest four.
void TrimCrossText(CString& text) {
  VeskUtility::TrimDecimalRightZero(text, std::atof(text.GetString()) > 100.0 ? 2 : 4);
}

CString PrintCross(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%f", value);
  CString text(buffer);
  VeskUtility::TrimDecimalRightZero(text, decimals);
  return text;
}
}  // namespace

CKorvixExchangeCross::CKorvixExchangeCross() : m_font(this, true, true), m_cells(kSize * kSize) {
  m_crBackground = CrossLayout(4);
  m_crGrid = CrossLayout(6);
}

CKorvixExchangeCross::~CKorvixExchangeCross() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixExchangeCross::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return CWnd::Create(windowClass, "", style, rect, parent, id);
}

int CKorvixExchangeCross::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  SetFiledsColor();
  RegisterAbulaData();
  ComputePriceField();
  return 0;
}

void CKorvixExchangeCross::OnDestroy() {
  UnRegisterAbulaData();
  m_index.clear();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixExchangeCross::RegisterAbulaData() {
  m_commodities.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(kCrossAbulaMarket, 0);
  for (uint32_t i = 0; i < count; ++i)
    m_commodities.push_back(VeskDataLib::GetSectorGroupCommodityID(kCrossAbulaMarket, 0, i));
  FilterAbulaSetting();
}

void CKorvixExchangeCross::FilterAbulaSetting() {
  Cell(0, 0).text = kCrossCurrencies[0];
  const std::vector<UINT> collected = std::move(m_commodities);
  m_commodities.clear();
  for (int k = 1; k < kSize; ++k) {
    for (UINT id : collected) {
      const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
      if (!commodity || CString(commodity->GetName()) != kCrossCurrencies[k]) continue;
      m_currencies[id] = SCurrency{id, 0, 0, commodity->GetDot(), commodity->GetDivisor()};
      m_commodities.push_back(id);
      m_index[id] = k;
      break;
    }
    Cell(0, k).text = kCrossCurrencies[k];
    Cell(k, 0).text = kCrossCurrencies[k];
    if (CString(kCrossCurrencies[k]) == "美金") m_baseIndex = k;
  }
  for (UINT id : m_commodities) {
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  }
}

void CKorvixExchangeCross::UnRegisterAbulaData() {
  for (UINT id : m_commodities) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  m_commodities.clear();
}

void CKorvixExchangeCross::SetFiledsColor() {
  m_crBackground = CrossLayout(4);
  m_crGrid = CrossLayout(6);
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      SCell& cell = Cell(r, c);
      cell.bkColor = CrossLayout(3);
      if (r == 0 && c == 0)
        cell.textColor = CrossColor(306);
      else if (r == 0 || c == 0)
        cell.textColor = CrossColor(324);
      else if (r == c) {
        cell.textColor = CrossColor(318);
        cell.text = "*";
      } else
        cell.textColor = CrossColor(298);
    }
}

void CKorvixExchangeCross::SetDisplayType(EnDisplayType type) {
  if (type == m_displayType) return;
  m_displayType = type;
  ComputePriceField();
}

void CKorvixExchangeCross::ComputePriceField() {
  if (!m_bQuoted) return;
  for (UINT id : m_commodities) UpdateCommodityIDPriceField(id);
  if (GetSafeHwnd()) Invalidate();
}

void CKorvixExchangeCross::OnCbnSelChange() { ComputePriceField(); }

void CKorvixExchangeCross::UpdateCommodityIDPriceField(UINT commodity) {
  const auto found = m_index.find(commodity);
  const auto entry = m_currencies.find(commodity);
  if (found == m_index.end() || entry == m_currencies.end()) return;
  const int k = found->second;
  const int b = m_baseIndex;
  const SCurrency& e = entry->second;
  long v = m_displayType == eBuy ? e.buy : m_displayType == eSell ? e.sell : 0;
  if (v < 0) v = 0;

  CString direct;
  VeskUtility::NumberFormatA(direct, static_cast<LONG>(v), static_cast<LONG>(e.decimals), 0, TRUE);
  TrimCrossText(direct);
  Cell(b, k).text = direct;

  long inverseValue = 0, inverseDecimals = 0;
  ComputeModPrice(v, e.decimals, inverseValue, inverseDecimals);
  CString inverse;
  VeskUtility::NumberFormatA(inverse, static_cast<LONG>(inverseValue), static_cast<LONG>(inverseDecimals), 0, TRUE);
  TrimCrossText(inverse);
  Cell(k, b).text = inverse;

  for (int c = b + 1; c < kSize; ++c)
    if (c != k) ComputePriceDivPrice(Cell(b, c).text, Cell(b, k).text, Cell(k, c).text);
  for (int r = b + 1; r < kSize; ++r)
    if (r != k) ComputePriceDivPrice(Cell(b, k).text, Cell(b, r).text, Cell(r, k).text);
  if (GetSafeHwnd()) Invalidate();
}

void CKorvixExchangeCross::ComputeModPrice(long price, long decimals, long& outValue, long& outDecimals) {
  outValue = 0;
  outDecimals = 0;
  if (price == 0 || IsCrossSpecial(price)) return;
  long double x = static_cast<long double>(price);
  for (long i = 0; i < decimals; ++i) x /= 10;
  const double y = VeskUtility::Round(static_cast<double>(1.0L / x), 4);
  const CString text = PrintCross(y, 4);
  LONG value = 0, dot = 0;
  VeskUtility::AnalyzeValue_Normal(text, value, dot);
  outValue = value;
  outDecimals = dot;
}

void CKorvixExchangeCross::ComputePriceDivPrice(CString numerator, CString denominator, CString& out) {
  LONG nValue = 0, nDot = 0, dValue = 0, dDot = 0;
  if (numerator != "-" && !numerator.IsEmpty()) VeskUtility::AnalyzeValue_Normal(numerator, nValue, nDot);
  if (denominator != "-" && !denominator.IsEmpty()) VeskUtility::AnalyzeValue_Normal(denominator, dValue, dDot);
  if (dValue == 0) {
    out = "-";
    return;
  }
  long double n = nValue, d = dValue;
  for (LONG i = 0; i < nDot; ++i) n /= 10;
  for (LONG i = 0; i < dDot; ++i) d /= 10;
  double y = VeskUtility::Round(static_cast<double>(n / d), 4);
  if (y > 100) {
    y = VeskUtility::Round(y, 2);
    out = PrintCross(y, 2);
  } else {
    out = PrintCross(y, 4);
  }
}

LRESULT CKorvixExchangeCross::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 0;
  const UINT commodity = static_cast<UINT>(wParam);
  ExchangeBidAsk::TakeLatestInto(m_currencies, commodity, DataTriggerMask(lParam));
  m_bQuoted = TRUE;
  UpdateCommodityIDPriceField(commodity);
  Invalidate();
  return 0;
}

LRESULT CKorvixExchangeCross::OnVeskColorChanged(WPARAM, LPARAM) {
  SetFiledsColor();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  return 1;
}

void CKorvixExchangeCross::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CalcCellRect();
}

void CKorvixExchangeCross::CalcCellRect() {
  CRect client;
  GetClientRect(&client);
  const int h = client.Height() / kSize, w = client.Width() / kSize;
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c)
      Cell(r, c).rect = CRect(c * w, r * h, c == kSize - 1 ? client.right - 2 : (c + 1) * w, (r + 1) * h);
}

BOOL CKorvixExchangeCross::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixExchangeCross::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, m_crBackground);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  CFont* font = fonts ? m_font.GetLevelFont(fonts->ConvertLevelToSize(CLineFont::KorvixFontLevel0)) : nullptr;
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  CPen pen(PS_SOLID, 1, m_crGrid);
  CPen* oldPen = dc.SelectObject(&pen);
  dc.SetBkMode(TRANSPARENT);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) {
      SCell& cell = Cell(r, c);
      CRect rect = cell.rect;
      dc.FillSolidRect(&rect, cell.bkColor);
      const bool onRow = r == m_hoverRow, onColumn = c == m_hoverColumn;
      if (onRow || onColumn) dc.FillSolidRect(&rect, CrossColor(onRow && onColumn ? 302 : 336));
      dc.SetTextColor(cell.textColor);
      if (m_wordType != eNormalWord && r > 0 && c > 0)
        dc.DrawText_Bigger(dc, cell.text, &rect, kFormat, 2);
      else
        dc.DrawText(cell.text, &rect, kFormat);
      dc.MoveTo(rect.left, rect.top);
      dc.LineTo(rect.left, rect.bottom);
      dc.LineTo(rect.right, rect.bottom);
      dc.LineTo(rect.right, rect.top);
      dc.LineTo(rect.left, rect.top);
    }
  dc.SelectObject(oldPen);
  if (oldFont) dc.SelectObject(oldFont);
}

void CKorvixExchangeCross::OnMouseMove(UINT flags, CPoint point) {
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c)
      if (Cell(r, c).rect.PtInRect(point)) {
        m_hoverRow = r;
        m_hoverColumn = c;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        r = kSize;
        break;
      }
  CKorvixControlWnd::OnMouseMove(flags, point);
}
