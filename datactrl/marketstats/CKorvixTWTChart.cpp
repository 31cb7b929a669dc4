#include "CKorvixTWTChart.h"

#include <algorithm>
#include <cmath>

#include "BaseData.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskTWTNoCtrl.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DisplayPalette.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/Cursor.h"
#include "SectorSettingFile.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"
#include "platform/WindowApi.h"

IMPLEMENT_DYNAMIC(CKorvixTWTChart, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixTWTChart, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_QUERY_LINE, OnQueryLineMsg)
  ON_MESSAGE(WM_VESK_GOTO_QUOTE_PAGE, OnMouseDBClick)
END_MESSAGE_MAP()

namespace {

bool TWTGridSpecial(LONG price) { return price == VeskDataGroup::kNoPrice || price == VeskDataGroup::kSpecialPrice; }

// The sectors of one market in display order: the chosen list (or the built-in one when empty),
// known symbols only, then every other commodity of the market but its index.
void TWTGridFillMarket(int market, const std::vector<CString>& chosen, const char* marketIndex,
                       std::vector<CString>& out) {
  std::vector<CString> wanted = chosen;
  if (wanted.empty())
    for (const char* symbol : SectorSetting::BuiltInGridList(market)) wanted.emplace_back(symbol);
  for (const CString& symbol : wanted)
    if (VeskDataLib::QueryCommodityIDBySymbol(symbol) != CKorvixControlWnd::kNoCommodity) out.push_back(symbol);
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(market);
  if (count == 0) return;
  std::vector<uint32_t> ids(count);
  const uint32_t got = VeskDataLib::GetMarketGroupCommodityIDRange(market, 0, ids.data(), count);
  for (uint32_t i = 0; i < got && i < count; ++i) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(ids[i]);
    if (!commodity) continue;
    const CString symbol = commodity->GetSymbol();
    if (symbol == marketIndex || std::find(out.begin(), out.end(), symbol) != out.end()) continue;
    out.push_back(symbol);
  }
}

}  // namespace

CKorvixTWTChart::~CKorvixTWTChart() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  for (CVeskTWTNoCtrl* cell : m_cells) delete cell;
}

BOOL CKorvixTWTChart::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(windowClass, "KorvixTWTChart", style, rect, parent, id);
}

int CKorvixTWTChart::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_refPrices.clear();
  AssignAllSectors();
  RegisterTrigger();
  return 0;
}

void CKorvixTWTChart::OnDestroy() {
  UnregisterTrigger();
  for (CVeskTWTNoCtrl* cell : m_cells) {
    if (::IsWindow(cell->GetSafeHwnd())) cell->DestroyWindow();
    delete cell;
  }
  m_cells.clear();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixTWTChart::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  ShowBigChart(m_nBigChart, 1);
}

void CKorvixTWTChart::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, DisplayPaletteColor(177));
}

BOOL CKorvixTWTChart::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixTWTChart::OnSetFont(WPARAM, LPARAM) { return Default(); }

// ---- sectors ----

int CKorvixTWTChart::GetDefaultSector(std::vector<CString>& listed, std::vector<CString>& otc) {
  return SectorSetting::LoadGridLists(SectorSetting::FilePath(), listed, otc, m_strListedGroup, m_strOtcGroup);
}

void CKorvixTWTChart::GetGroupName(CString& listedName, CString& otcName) const {
  listedName = m_strListedGroup;
  otcName = m_strOtcGroup;
}

void CKorvixTWTChart::AssignAllSectors() {
  m_listed.clear();
  m_otc.clear();
  std::vector<CString> listed, otc;
  GetDefaultSector(listed, otc);
  TWTGridFillMarket(eMarketTSEI, listed, "^TSEWEI", m_listed);
  TWTGridFillMarket(eMarketOTCI, otc, "^OTCWEI", m_otc);
  std::vector<UINT> ids;
  for (const auto* list : {&m_listed, &m_otc})
    for (const CString& symbol : *list) ids.push_back(VeskDataLib::QueryCommodityIDBySymbol(symbol));
  if (m_bRegistered && GetSafeHwnd()) {
    // Once subscribed, the subscriptions follow the list: dropped sectors stop, new ones start.
    for (UINT id : m_subscribed)
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        VeskDataLib::UnregisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
        VeskDataLib::UnregisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPriceVolumeData);
      }
    for (UINT id : ids)
      if (std::find(m_subscribed.begin(), m_subscribed.end(), id) == m_subscribed.end()) {
        VeskDataLib::RegisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
        VeskDataLib::RegisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPriceVolumeData);
      }
  }
  m_subscribed = std::move(ids);
}

int CKorvixTWTChart::RegisterTrigger() {
  for (UINT id : m_subscribed) {
    VeskDataLib::RegisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_bRegistered = true;
  return 1;
}

void CKorvixTWTChart::UnregisterTrigger() {
  for (UINT id : m_subscribed) {
    VeskDataLib::UnregisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(m_hWnd, id, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_subscribed.clear();
  m_bRegistered = false;
}

// ---- cells ----

CVeskTWTNoCtrl* CKorvixTWTChart::MakeCell(int position) {
  auto* cell = new CVeskTWTNoCtrl;
  if (!cell->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(position))) {
    delete cell;
    return nullptr;
  }
  return cell;
}

int CKorvixTWTChart::AddCVeskTWTNoCtrl() {
  CVeskTWTNoCtrl* cell = MakeCell(static_cast<int>(m_cells.size()));
  if (!cell) return static_cast<int>(m_cells.size());
  cell->ShowYGridText(1, 0);
  cell->SetTickUnit(m_nTickUnit, 0);
  m_cells.push_back(cell);
  return static_cast<int>(m_cells.size());
}

int CKorvixTWTChart::RemoveCVeskTWTNoCtrl() {
  if (m_cells.empty()) return 0;
  CVeskTWTNoCtrl* cell = m_cells.back();
  if (::IsWindow(cell->GetSafeHwnd())) cell->DestroyWindow();
  delete cell;
  m_cells.pop_back();
  return static_cast<int>(m_cells.size());
}

int CKorvixTWTChart::CheckWndTWTSize(int count) {
  while (static_cast<int>(m_cells.size()) > count) RemoveCVeskTWTNoCtrl();
  while (static_cast<int>(m_cells.size()) < count) {
    const size_t before = m_cells.size();
    if (static_cast<size_t>(AddCVeskTWTNoCtrl()) == before) break;
  }
  return static_cast<int>(m_cells.size());
}

void CKorvixTWTChart::SetMarketType(EMarketType type) {
  m_eMarketType = type;
  if (type == eMarketTSEI || type == eMarketOTCI) {
    m_dCurrentFloor = type == eMarketTSEI ? m_dListedFloor : m_dOtcFloor;
    m_current = type == eMarketTSEI ? m_listed : m_otc;
    CheckWndTWTSize(std::min(static_cast<int>(m_current.size()), PerPage()));
    for (CVeskTWTNoCtrl* cell : m_cells) cell->SetMaxRatio(m_dCurrentFloor);
  }
  ShowBigChart(m_nBigChart, 1);
}

void CKorvixTWTChart::PageCount() {
  const int per = PerPage();
  const int n = static_cast<int>(m_current.size());
  m_nTotalPages = (n + per - 1) / per;
  if (n == 0) {
    m_nCurPage = 0;
    return;
  }
  if (m_nCurPage < 0) m_nCurPage = m_nTotalPages - 1;
  if (m_nCurPage >= m_nTotalPages) m_nCurPage = 0;
}

void CKorvixTWTChart::ShowBigChart(int big, int layout) {
  if (big != m_nBigChart) m_nShowYText = big;
  m_nBigChart = big;
  if (!layout || !GetSafeHwnd()) return;
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(3, 3);
  PageCount();
  const int columns = m_nBigChart ? 2 : 5;
  const int per = PerPage();
  const int rowHeight = area.Height() / 4;
  const int width = area.Width() / columns;
  const int first = m_nCurPage * per;
  const int end = std::min(first + per, static_cast<int>(m_current.size()));
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    m_cells[i]->ShowTitleInfo(m_nBigChart);
    m_cells[i]->MoveWindow(area.left + column * width, area.top + row * rowHeight, width, rowHeight, TRUE);
  }
  int i = 0;
  for (; i < end - first && i < static_cast<int>(m_cells.size()); ++i) {
    m_cells[static_cast<size_t>(i)]->ShowYGridText(m_nShowYText, 0);
    m_cells[static_cast<size_t>(i)]->SetSymbol(m_current[static_cast<size_t>(first + i)]);
  }
  // The cells past the page's sectors start afresh, blank and without size until the next layout.
  for (; i < static_cast<int>(m_cells.size()); ++i) {
    CVeskTWTNoCtrl*& slot = m_cells[static_cast<size_t>(i)];
    if (::IsWindow(slot->GetSafeHwnd())) slot->DestroyWindow();
    delete slot;
    slot = MakeCell(i);
    if (!slot) {
      m_cells.resize(static_cast<size_t>(i));
      break;
    }
    slot->ShowYGridText(m_nShowYText, 0);
    slot->ShowTitleInfo(m_nBigChart);
    slot->SetTickUnit(m_nTickUnit, 0);
    slot->SetMaxRatio(m_dCurrentFloor);
    slot->ShowTradePrice(m_nShowTradePrice);
    slot->SetYValueType(m_uYValueType);
  }
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_CHART_NOTIFY, 0, 0);
}

void CKorvixTWTChart::ShowYGridText(int show) {
  m_nShowYText = show;
  for (CVeskTWTNoCtrl* cell : m_cells) cell->ShowYGridText(show, 1);
}

void CKorvixTWTChart::SetTickUnit(int unit, int redraw) {
  m_nTickUnit = unit;
  for (CVeskTWTNoCtrl* cell : m_cells) cell->SetTickUnit(unit, redraw);
}

void CKorvixTWTChart::ShowTradePrice(int show) {
  m_nShowTradePrice = show;
  for (CVeskTWTNoCtrl* cell : m_cells) cell->ShowTradePrice(show);
}

void CKorvixTWTChart::SwitchYValueType() {
  const unsigned current = m_cells.empty() ? 0 : m_cells.front()->GetYValueType();
  m_uYValueType = current ? 0 : 1;
  for (CVeskTWTNoCtrl* cell : m_cells) {
    cell->SetYValueType(m_uYValueType);
    cell->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

int CKorvixTWTChart::PageTo(int page) {
  m_nCurPage = page;
  const BOOL locked = GetSafeHwnd() ? LockWindowUpdate() : FALSE;
  ShowBigChart(m_nBigChart, 1);
  if (locked) UnlockWindowUpdate();
  return m_nCurPage;
}

int CKorvixTWTChart::PageUp() { return PageTo(m_nCurPage - 1); }
int CKorvixTWTChart::PageDown() { return PageTo(m_nCurPage + 1); }
int CKorvixTWTChart::PageFirst() { return PageTo(0); }
int CKorvixTWTChart::PageLast() { return PageTo(m_nTotalPages - 1); }

// ---- messages ----

LRESULT CKorvixTWTChart::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT id = static_cast<UINT>(wParam);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return 0;
  const int group = DataTriggerGroup(lParam);
  if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    const auto* passive = dynamic_cast<const VeskDataGroup::CCommonPassivatePriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPassivatePriceVolumeData));
    if (!passive) return 1;
    LONG reference = 0;
    {
      VeskDataGroup::CBaseDataLock lock(passive);
      reference = passive->RefPrice;
    }
    if (reference > 0) m_refPrices.emplace(id, reference);
  } else if (group == VeskDataGroup::eCommonPriceVolumeData) {
    auto known = m_refPrices.find(id);
    if (known == m_refPrices.end()) return 1;
    const auto* snapshot = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(
        VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
    if (!snapshot) return 0;
    LONG high = 0, low = 0;
    {
      VeskDataGroup::CBaseDataLock lock(snapshot);
      high = snapshot->HighPrice;
      low = snapshot->LowPrice;
    }
    const double reference = static_cast<double>(known->second);
    const double listedBefore = m_dListedFloor, otcBefore = m_dOtcFloor;
    for (LONG value : {high, low}) {
      if (TWTGridSpecial(value)) continue;
      const double ratio = std::fabs(value - reference) / reference;
      if (commodity->GetType() == eMarketTSEI && ratio > m_dListedFloor) m_dListedFloor = ratio;
      if (commodity->GetType() == eMarketOTCI && ratio > m_dOtcFloor) m_dOtcFloor = ratio;
    }
    const bool listedRaised = m_eMarketType == eMarketTSEI && m_dListedFloor != listedBefore;
    const bool otcRaised = m_eMarketType == eMarketOTCI && m_dOtcFloor != otcBefore;
    if (listedRaised || otcRaised) {
      m_dCurrentFloor = listedRaised ? m_dListedFloor : m_dOtcFloor;
      for (CVeskTWTNoCtrl* cell : m_cells) cell->SetMaxRatio(m_dCurrentFloor);
    }
  }
  return 1;
}

LRESULT CKorvixTWTChart::OnQueryLineMsg(WPARAM wParam, LPARAM lParam) {
  for (CVeskTWTNoCtrl* cell : m_cells)
    if (::IsWindow(cell->GetSafeHwnd())) cell->SendMessage(WM_VESK_QUERY_LINE, wParam, lParam);
  return 1;
}

LRESULT CKorvixTWTChart::OnMouseDBClick(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_GOTO_QUOTE_PAGE, wParam, lParam);
  return 1;
}
