#include "CKorvixSectorBar.h"

#include <algorithm>
#include <cstdlib>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityReferenceHelper.h"
#include "DisplayPalette.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskLayoutColorConvert.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/GdiPlus.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvixSectorBar, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixSectorBar, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_VESK_LAYOUT_COLOR_CHANGED, OnLayoutColorChanged)
END_MESSAGE_MAP()

namespace {
CKorvixFontHolder* SectorBarFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

// Reads a sector's or the index's snapshot under its lock.
bool SectorBarSnapshot(UINT id, VeskDataGroup::CCommonPriceVolumeData& out) {
  VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataGroup::CBaseDataLock guard(data);
  const auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data);
  if (!record) return false;
  out.PriceStatus = record->PriceStatus;
  out.TradeVolume = record->TradeVolume;
  out.DiffPercent = record->DiffPercent;
  out.TradeValue = record->TradeValue;
  return true;
}
}  // namespace

CKorvixSectorBar::CKorvixSectorBar() {
  m_symbols.reserve(9);
  m_changeData.lRef = 0;
  m_changeData.nDivisor = 100;
}

BOOL CKorvixSectorBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(windowClass, "KorvixSectorBar", style, rect, parent, id);
}

int CKorvixSectorBar::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_uListedIndexID = VeskDataLib::GetMarketIndexCommodityID(1);
  m_uOtcIndexID = VeskDataLib::GetMarketIndexCommodityID(2);
  InitSectorData();
  InitBmpSetting();
  if (m_toolTip.Create(this)) {
    if (m_toolTip.GetToolCount() == 0) m_toolTip.AddTool(this, "前往報價頁面");
    m_toolTip.SetMaxTipWidth(100);
  }
  EnableToolTips(TRUE);
  return 0;
}

BOOL CKorvixSectorBar::PreTranslateMessage(MSG* msg) {
  if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(msg);
  return CKorvixControlWnd::PreTranslateMessage(msg);
}

void CKorvixSectorBar::OnDestroy() {
  m_uMarketIndexID = kNoCommodity;
  CKorvixControlWnd::OnDestroy();
}

void CKorvixSectorBar::InitBmpSetting() {
  CKorvixFontHolder* fonts = SectorBarFonts();
  for (CVeskBaseBar* chart : {&m_changeChart, &m_shareChart}) {
    if (fonts) {
      chart->SetFont(fonts->GetSmallFont());
      chart->SetFontSize(fonts->GetSmallUnitHeight(), fonts->GetSmallUnitWidth());
    }
    chart->SetRightUnit("值\n(%)");
    chart->SetYValueUnit("%");
    chart->SetYTextBeDoubleValue(0);
    chart->SetOverDrawLine(1);
    chart->SetBmpDeflate(7, 1, 6, 2);
  }
  m_changeChart.SetYCells(10);
  m_shareChart.SetYCells(4);
  m_shareChart.SetMultiBarSize(2);
  const COLORREF green = DisplayPaletteColor(310);
  m_shareBrush = std::make_unique<Gdiplus::SolidBrush>(Gdiplus::Color(255, GetRValue(green), GetGValue(green), GetBValue(green)));
  m_shareChart.SetBarColors(0, m_shareBrush.get());
  m_shareChart.SetLeftYTextColor(green);
  m_shareChart.SetShowYRightInfor(1);
  m_shareChart.SetLeftUnit("張\n(%)", 0);
  m_shareChart.SetHorizontalOffset(0);
  m_changeData.lRef = 0;
  m_changeData.nDivisor = 100;
  SetLayoutColors();
}

void CKorvixSectorBar::SetLayoutColors() {
  for (CVeskBaseBar* chart : {&m_changeChart, &m_shareChart}) {
    chart->SetYLineColor(VeskLayoutColorConvert::GetYLineColor());
    chart->SetXTextColor(DisplayPaletteColor(298));
    chart->SetYMaxTextColor(VeskLayoutColorConvert::GetYMaxTextColor());
    chart->SetYMidTextColor(VeskLayoutColorConvert::GetYMidTextColor());
    chart->SetYMinTextColor(VeskLayoutColorConvert::GetYMinTextColor());
    chart->SetDefaultTextColor(VeskLayoutColorConvert::GetDefaultChartTextColor());
    chart->SetBkColor(DisplayLayoutColor(4));
    if (chart == &m_changeChart) chart->SetUpDownBarColor(DisplayPaletteColor(320), DisplayPaletteColor(312));
    chart->SetAxisColor(DisplayPaletteColor(326));
  }
}

int CKorvixSectorBar::LoadUserSetting() {
  const int loaded = SectorSetting::LoadBarGroups(SectorSetting::FilePath(), m_listedGroups, m_otcGroups,
                                                  m_strDefaultListedGroup, m_strDefaultOtcGroup);
  if (loaded) {
    m_strListedGroup = m_strDefaultListedGroup;
    m_strOtcGroup = m_strDefaultOtcGroup;
  }
  return loaded;
}

void CKorvixSectorBar::InitSectorData() {
  LoadUserSetting();
  for (EMarketType market : {eMarketTSEI, eMarketOTCI}) {
    SectorSetting::GroupMap& groups = market == eMarketTSEI ? m_listedGroups : m_otcGroups;
    if (!groups.empty()) continue;
    std::vector<CString> symbols;
    AssignDefaultSectors(market, symbols);
    groups.emplace(SectorSetting::kBuiltInGroupName, std::move(symbols));
    (market == eMarketTSEI ? m_strListedGroup : m_strOtcGroup) = SectorSetting::kBuiltInGroupName;
    (market == eMarketTSEI ? m_strDefaultListedGroup : m_strDefaultOtcGroup) = SectorSetting::kBuiltInGroupName;
  }
}

void CKorvixSectorBar::AssignDefaultSectors(EMarketType market, std::vector<CString>& symbols) const {
  symbols.clear();
  for (const char* symbol : SectorSetting::BuiltInBarGroup(market == eMarketTSEI ? 1 : 2))
    if (VeskDataLib::QueryCommodityIDBySymbol(symbol) != kNoCommodity) symbols.emplace_back(symbol);
}

int CKorvixSectorBar::SaveUserSetting() {
  return SectorSetting::SaveBarGroups(SectorSetting::FilePath(), m_listedGroups, m_otcGroups, m_strDefaultListedGroup,
                                      m_strDefaultOtcGroup);
}

void CKorvixSectorBar::GetGroupName(CString& listedName, CString& otcName) const {
  listedName = m_strDefaultListedGroup;
  otcName = m_strDefaultOtcGroup;
}

void CKorvixSectorBar::OnMarketSelected(EMarketType market, int mode) {
  m_nMode = mode;
  if (market != eMarketTSEI && market != eMarketOTCI) return;
  m_uMarketIndexID = kNoCommodity;
  RegisterMarketCommodity(market);
  SectorChanged();
}

int CKorvixSectorBar::RegisterMarketCommodity(EMarketType market) {
  if ((market != eMarketTSEI && market != eMarketOTCI) || VeskDataLib::GetMarketIndexCommodityID(market) == kNoCommodity)
    return 0;
  m_uMarketIndexID = market == eMarketTSEI ? m_uListedIndexID : m_uOtcIndexID;
  m_nMarket = market;
  const SectorSetting::GroupMap& groups = market == eMarketTSEI ? m_listedGroups : m_otcGroups;
  auto it = groups.find(std::string((market == eMarketTSEI ? m_strListedGroup : m_strOtcGroup).GetString()));
  if (it != groups.end()) m_symbols = it->second;
  CVeskCommodity* index = VeskDataLib::QueryCommodity(m_uMarketIndexID);
  if (!index) return 0;
  m_lIndexDivisor = index->GetDivisor();
  return 1;
}

void CKorvixSectorBar::SectorChanged() {
  if (m_nMarket == 1 || m_nMarket == 2) {
    const SectorSetting::GroupMap& groups = m_nMarket == 1 ? m_listedGroups : m_otcGroups;
    CString& current = m_nMarket == 1 ? m_strListedGroup : m_strOtcGroup;
    auto it = groups.find(std::string(current.GetString()));
    if (it == groups.end() && !groups.empty()) {
      it = groups.begin();
      current = it->first.c_str();
    }
    if (it != groups.end()) m_symbols = it->second;
  }
  m_lSectorCount = static_cast<long>(m_symbols.size());
  m_changeData.nCount = m_lSectorCount;
  GetXInfor();
  for (CVeskBaseBar* chart : {&m_changeChart, &m_shareChart}) {
    chart->SetXInfor(m_xLabels);
    chart->ChangeBaseChart();
  }
  UpdateChart();
}

void CKorvixSectorBar::GetXInfor() {
  m_xLabels.clear();
  for (const CString& symbol : m_symbols) {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
    if (!commodity) continue;
    CString shortName = CommodityHelper::GetIndexShortName(commodity);
    m_xLabels.push_back(shortName.IsEmpty() ? symbol : shortName);
  }
}

void CKorvixSectorBar::GetTradeDiffData() {
  std::vector<LONG> values;
  for (const CString& symbol : m_symbols) {
    VeskDataGroup::CCommonPriceVolumeData snapshot;
    if (!SectorBarSnapshot(VeskDataLib::QueryCommodityIDBySymbol(symbol), snapshot)) return;
    values.push_back(SectorSetting::SignedChange(snapshot.DiffPercent, snapshot.PriceStatus));
  }
  if (values.empty()) return;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  const LONG range = std::max(std::labs(*high), std::labs(*low));
  m_changeData.lMax = range;
  m_changeData.lMin = -range;
  m_changeData.vecLevels = std::move(values);
}

void CKorvixSectorBar::GetTradeData() {
  m_shareRows.clear();
  VeskDataGroup::CCommonPriceVolumeData market;
  if (!SectorBarSnapshot(m_uMarketIndexID, market)) return;
  long largest = 0;
  for (const CString& symbol : m_symbols) {
    const UINT id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    VeskDataGroup::CCommonPriceVolumeData sector;
    if (id == kNoCommodity || !SectorBarSnapshot(id, sector)) continue;
    CVeskBaseBar::BarGroupData row;
    row.lValue[0] = SectorSetting::MarketShare(sector.TradeVolume, market.TradeVolume);
    row.lValue[1] = SectorSetting::MarketShare(sector.TradeValue, market.TradeValue);
    largest = std::max({largest, static_cast<long>(row.lValue[0]), static_cast<long>(row.lValue[1])});
    m_shareRows.push_back(row);
  }
  m_lShareMax = SectorSetting::ShareChartMaximum(largest);
  if (m_lShareMax != m_lLastShareMax) {
    m_lLastShareMax = m_lShareMax;
    m_shareChart.ChangeBaseChart();
  }
}

void CKorvixSectorBar::UpdateChart() {
  if (m_uMarketIndexID == kNoCommodity) return;
  if (m_nMode == 1)
    GetTradeData();
  else
    GetTradeDiffData();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CClientDC dc(this);
  if (m_nMode == 1)
    m_shareChart.UpdateMultiBarData(&dc, client, m_lShareMax, m_lShareMin, m_lSectorCount, m_shareRows);
  else
    m_changeChart.UpdateUpDownBarChart(&dc, client, m_changeData);
}

std::vector<CRect> CKorvixSectorBar::HitRects() const {
  std::vector<CRect> rects;
  if (!GetSafeHwnd() || m_lSectorCount <= 0) return rects;
  CRect client;
  GetClientRect(&client);
  int left = 0, top = 0, right = 0, bottom = 0;
  const_cast<CKorvixSectorBar*>(this)->ModeChart().GetBmpDeflatePixel(left, top, right, bottom);
  const CRect area(client.left + left, client.top + top, client.right - right, client.bottom - bottom);
  if (area.IsRectEmpty()) return rects;
  rects.push_back(area);
  const int width = area.Width() / static_cast<int>(m_lSectorCount);
  for (long i = 0; i < m_lSectorCount && width > 0; ++i)
    rects.emplace_back(area.left + static_cast<int>(i) * width, area.top, area.left + static_cast<int>(i + 1) * width,
                       area.bottom);
  return rects;
}

void CKorvixSectorBar::DrawValueLabels(CDC& dc, const CRect& rect) {
  int left = 0, top = 0, right = 0, bottom = 0;
  ModeChart().GetBmpDeflatePixel(left, top, right, bottom);
  CKorvixFontHolder* fonts = SectorBarFonts();
  const int unit = fonts ? static_cast<int>(fonts->GetSmallUnitHeight()) : 0;
  const int plot = rect.Height() - top - bottom;
  const int baseline = rect.bottom - bottom - unit;
  if (m_lSectorCount <= 0) return;
  const int width = (rect.Width() - left - right) / static_cast<int>(m_lSectorCount);
  CFont* oldFont = fonts && fonts->GetSmallFont() ? dc.SelectObject(fonts->GetSmallFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(DisplayPaletteColor(298));
  // A change is written as the index rows write one (a fall "- 1.91", none "-"); a share plainly.
  auto label = [&](size_t i, LONG value, int y) {
    CString text;
    if (m_nMode == 1)
      text.Format("%.2f", static_cast<double>(value) / 100.0);
    else
      VeskUtility::NumberFormatA(text, value, 2, 0, 1);
    const int x = rect.left + left + width / 2 + static_cast<int>(i) * width;
    CRect box(x - width, y, x + width, y + std::max(unit, 1));
    dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  if (m_nMode == 1) {
    for (size_t i = 0; i < m_shareRows.size(); ++i) {
      const LONG high = std::max(m_shareRows[i].lValue[0], m_shareRows[i].lValue[1]);
      label(i, m_shareRows[i].lValue[1], baseline - static_cast<int>(high * plot / std::max(m_lShareMax, 1L)));
    }
  } else {
    for (size_t i = 0; i < m_changeData.vecLevels.size(); ++i) label(i, m_changeData.vecLevels[i], baseline - plot / 2);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

void CKorvixSectorBar::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  if (m_uMarketIndexID == kNoCommodity) {
    dc.FillSolidRect(&client, DisplayLayoutColor(4));
    return;
  }
  if (m_nMode == 1)
    m_shareChart.DrawEasyMultiBarChart(&dc, client, m_lShareMax, m_lShareMin, m_lSectorCount, m_shareRows,
                                       m_lIndexDivisor);
  else
    m_changeChart.DrawEasyUpDownBarChart(&dc, client, m_changeData);
  DrawValueLabels(dc, client);
}

BOOL CKorvixSectorBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixSectorBar::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  m_changeChart.OnChangeSize();
  m_shareChart.OnChangeSize();
}

void CKorvixSectorBar::OnMouseMove(UINT, CPoint point) {
  const std::vector<CRect> rects = HitRects();
  if (rects.empty()) return;
  const bool over = rects.front().PtInRect(point) != FALSE;
  if (over) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(over ? TRUE : FALSE);
}

void CKorvixSectorBar::OnLButtonDown(UINT, CPoint point) {
  const std::vector<CRect> rects = HitRects();
  CWnd* parent = GetParent();
  if (rects.empty() || !rects.front().PtInRect(point) || !parent) return;
  if (m_toolTip.GetSafeHwnd()) m_toolTip.Activate(FALSE);
  EnableToolTips(FALSE);
  for (size_t k = 1; k < rects.size(); ++k) {
    if (!rects[k].PtInRect(point)) continue;
    const size_t sector = k - 1;
    if (sector < m_symbols.size()) {
      const CString symbol = m_symbols[sector];
      parent->SendMessage(WM_KORVIX_SECTOR_BAR_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(symbol.GetString()));
    }
    return;
  }
}

LRESULT CKorvixSectorBar::OnVeskSetFont(WPARAM, LPARAM) {
  if (CKorvixFontHolder* fonts = SectorBarFonts())
    for (CVeskBaseBar* chart : {&m_changeChart, &m_shareChart}) {
      chart->SetFont(fonts->GetSmallFont());
      chart->SetFontSize(fonts->GetSmallUnitHeight(), fonts->GetSmallUnitWidth());
      chart->ChangeBaseChart();
    }
  UpdateChart();
  return 1;
}

LRESULT CKorvixSectorBar::OnLayoutColorChanged(WPARAM, LPARAM) {
  SetLayoutColors();
  m_changeChart.ChangeBaseChart();
  m_shareChart.ChangeBaseChart();
  UpdateChart();
  return 1;
}
