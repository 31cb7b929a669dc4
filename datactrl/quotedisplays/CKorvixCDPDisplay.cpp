#include "CKorvixCDPDisplay.h"

#include <cstdlib>
#include <utility>

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFieldFactory.h"
#include "CommodityTradingHelper.h"
#include "DateTimeTextFormat.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskFieldIds.h"
#include "VeskTickListCore.h"
#include "services/CCommodityCDP.h"

IMPLEMENT_DYNAMIC(CKorvixCDPDisplay, CQuoteDisplayShell)

// The shell's trigger handler is replaced: this display answers whether it used the trigger.
BEGIN_MESSAGE_MAP(CKorvixCDPDisplay, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnTrigger)
  ON_MESSAGE(WM_KORVIX_QUERY_CDP_IN, OnQueryCDPIn)
  ON_MESSAGE(WM_VESK_PRICE_DATA_IN, OnPriceDataIn)
END_MESSAGE_MAP()

namespace {
constexpr CVeskFieldDisplay::enumFieldType kTrialPrice = VeskFieldId::PriceVolume::Pre_TradePrice;
constexpr CVeskFieldDisplay::enumFieldType kTrialVolume = VeskFieldId::PriceVolume::Pre_TickVolume;
constexpr DWORD kCdpCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// One centred text row of the six-row grid in its colours.
void SetCentredRow(CVeskFieldDisplay& grid, unsigned long r, const CString& text, COLORREF fg, COLORREF bk) {
  grid.SetString(r, 0, text);
  grid.SetFieldTextColor(r, 0, fg);
  grid.SetFieldBkColor(r, 0, bk);
  grid.SetFieldDrawTextStyle(r, 0, kCdpCentred);
}

LONG SecondsOfMarketTime() {
  const LONG time = VeskDataLib::GetTime();
  if (time < 0) return 0;
  BYTE h = 0, m = 0, s = 0;
  VeskUtility::TimeToByte(time, h, m, s);
  return h * 3600 + m * 60 + s;
}

bool IsCDPSpecialPrice(int32_t price) {
  return price == static_cast<int32_t>(0x80000001) || price == static_cast<int32_t>(0x80000002);
}
}  // namespace

CKorvixCDPDisplay::CKorvixCDPDisplay() : CQuoteDisplayShell(0, "KorvixCDPDisplay") {}

CKorvixCDPDisplay::~CKorvixCDPDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
  for (auto& [id, field] : m_fields) CVeskFieldFactory::DestroyFieldClass(field);
}

int CKorvixCDPDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  const LONG now = SecondsOfMarketTime();
  LONG delay = 0;
  if (now < m_lWindowStart)
    delay = m_lWindowStart - now + 5;
  else if (now > m_lWindowEnd)
    delay = m_lDay - now + m_lWindowStart + 5;
  if (delay * 1000 > 500) SetTimer(kMorningTimer, static_cast<UINT>(delay * 1000), nullptr);

  const CString clear = VeskConfig::CGlobalSetting::Instance().GetClearTime();
  if (!clear.IsEmpty()) {
    const LONG hours = std::atol(clear.Left(2).GetString());
    const LONG minutes = std::atol(clear.Mid(2, 2).GetString());
    m_lWindowEnd = hours * 3600 + minutes * 60;
  }
  delay = now < m_lWindowEnd ? m_lWindowEnd - now : now > m_lWindowEnd ? m_lDay - now + m_lWindowEnd : 0;
  if (delay * 1000 > 500) SetTimer(kClearTimer, static_cast<UINT>(delay * 1000), nullptr);
  CreateFieldsClassList();
  return 0;
}

void CKorvixCDPDisplay::CreateFieldsClassList() {
  for (auto id : {kTrialPrice, kTrialVolume})
    if (!m_fields.count(id))
      if (CVeskFieldsClass* field = CVeskFieldFactory::CreateFieldClass(id)) m_fields[id] = field;
}

void CKorvixCDPDisplay::OnDestroy() {
  UnregisterCommodityID();
  for (auto& [id, field] : m_fields) CVeskFieldFactory::DestroyFieldClass(field);
  m_fields.clear();
  CWnd::OnDestroy();
}

bool CKorvixCDPDisplay::IsOddLot(UINT commodityId) const {
  return CommodityHelper::GetIsODDingCommodity(VeskDataLib::QueryCommodity(commodityId)) != 0;
}

BOOL CKorvixCDPDisplay::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  m_grid.ClearAllString();
  UnregisterCommodityID();
  m_lDivisor = commodity->GetDivisor();
  m_lDot = commodity->GetDot();
  CQuoteDisplayShell::SetCommodityID(commodityId);
  RegisterCommodityID(commodityId);
  return TRUE;
}

BOOL CKorvixCDPDisplay::RegisterCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  m_uSubscribed = commodityId;
  if (IsOddLot(commodityId))
    VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPriceVolumeData);
  else
    VeskDataLib::RegisterCommodityCDP(commodityId, GetSafeHwnd(), WM_KORVIX_QUERY_CDP_IN);
  VeskDataLib::RegisterPriceDataAfterClear(GetSafeHwnd(), commodityId);
  m_bSubscribed = TRUE;
  return TRUE;
}

BOOL CKorvixCDPDisplay::UnregisterCommodityID() {
  if (m_uSubscribed == kNoCommodity) return FALSE;
  if (GetSafeHwnd()) KillTimer(kMorningTimer);
  if (IsOddLot(m_uSubscribed))
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uSubscribed, VeskDataGroup::eCommonPriceVolumeData);
  else
    VeskDataLib::UnregisterCommodityCDP(m_uSubscribed, GetSafeHwnd(), WM_KORVIX_QUERY_CDP_IN);
  VeskDataLib::UnregisterPriceDataAfterClear(GetSafeHwnd(), m_uSubscribed);
  m_uSubscribed = kNoCommodity;
  m_bSubscribed = FALSE;
  m_bTrialShown = false;
  for (int i = 0; i < 5; ++i) {
    m_values[i] = 0;
    m_cdpTexts[i].Empty();
  }
  return TRUE;
}

void CKorvixCDPDisplay::GetCDPValues(LONG& cdp, LONG& ah, LONG& nh, LONG& nl, LONG& al) const {
  cdp = m_values[0];
  ah = m_values[1];
  nh = m_values[2];
  nl = m_values[3];
  al = m_values[4];
}

void CKorvixCDPDisplay::CalculateCDP(const _StCDPData& basis, LONG values[5]) {
  const uint32_t h = static_cast<uint32_t>(basis.nHigh), l = static_cast<uint32_t>(basis.nLow),
                 c = static_cast<uint32_t>(basis.nClose);
  const int32_t cdp = static_cast<int32_t>((h + l + 2u * c) >> 2);
  const int32_t range = basis.nHigh - basis.nLow;
  values[0] = cdp;
  values[1] = cdp + range;
  values[2] = 2 * cdp - basis.nLow;
  values[3] = 2 * cdp - basis.nHigh;
  values[4] = cdp - range;
}

BOOL CKorvixCDPDisplay::CheckShowPriceTime() const {
  const LONG seconds = SecondsOfMarketTime();
  return m_lWindowStart < seconds && seconds < m_lWindowEnd;
}

void CKorvixCDPDisplay::SetLayoutRows(int rows) {
  if (m_nRows == rows) return;
  m_grid.SetFiledSize(static_cast<unsigned long>(rows), 1, TRUE);
  m_nRows = rows;
}

void CKorvixCDPDisplay::ShowCDPOrPrice(BOOL priceTime) {
  m_grid.ShowGridLine(FALSE);
  if (priceTime)
    ShowCDPOrPrice_AfterClearMarketPrice();
  else if (IsOddLot(m_uSubscribed))
    ShowCDPOrPrice_ODDing();
  else
    ShowCDPOrPrice_CDP();
  RedrawNow();
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_CDP_SHOWN, m_uSubscribed, 0);
}

void CKorvixCDPDisplay::ShowCDPOrPrice_CDP() {
  SetLayoutRows(6);
  const COLORREF back = VeskTickList::PaletteColor(177);
  SetCentredRow(m_grid, 0, " CDP ", VeskTickList::PaletteColor(298), RGB(30, 30, 30));
  m_grid.SetFieldDrawStyle(0, 0, CVeskDisplay::eBKText, CVeskDisplay::eColorSolid);
  // Rows from the top: AH, NH, CDP, NL, AL.
  const int order[5] = {1, 2, 0, 3, 4};
  const uint32_t colours[5] = {318, 318, 180, 326, 326};
  for (int i = 0; i < 5; ++i)
    SetCentredRow(m_grid, static_cast<unsigned long>(i + 1), m_cdpTexts[order[i]],
                  VeskTickList::PaletteColor(colours[i]), back);
}

void CKorvixCDPDisplay::ShowCDPOrPrice_AfterClearMarketPrice() {
  SetLayoutRows(6);
  const COLORREF back = VeskTickList::PaletteColor(177);
  SetCentredRow(m_grid, 0, "(漲跌價)", VeskTickList::PaletteColor(298), RGB(30, 30, 30));
  SetCentredRow(m_grid, 1, m_afterClearTexts[1], VeskTickList::PaletteColor(4), back);
  SetCentredRow(m_grid, 2, m_afterClearTexts[0], VeskTickList::PaletteColor(6), back);
  SetCentredRow(m_grid, 3, m_afterClearTexts[2], VeskTickList::PaletteColor(8), back);
}

void CKorvixCDPDisplay::ShowCDPOrPrice_ODDing() {
  if (m_nRows != 4) {
    SetLayoutRows(4);
    for (unsigned long r = 0; r < 4; ++r) {
      m_grid.SetString(r, 0, CString());
      m_grid.SetFieldDrawStyle(r, 0, CVeskDisplay::eBKText, CVeskDisplay::eColorSolid);
      m_grid.SetFieldDrawTextStyle(r, 0, kCdpCentred);
    }
  }
  const COLORREF caption = VeskTickList::PaletteColor(300);
  const COLORREF blue = RGB(0, 67, 134);
  m_grid.SetString(0, 0, CString("試撮價"));
  m_grid.SetString(2, 0, CString("試撮量"));
  for (unsigned long r : {0ul, 2ul}) {
    m_grid.SetFieldTextColor(r, 0, caption);
    m_grid.SetFieldBkColor(r, 0, blue);
  }
  m_grid.ShowGridLine(TRUE);
  m_grid.SetGridLineColor(blue);
  m_grid.SetFieldType(3, 0, CVeskDisplay::eShowUnderlineString, 3, 1, CString());
  m_grid.SetFieldDrawStyle(1, 0, CVeskDisplay::eBKCell, CVeskDisplay::eColorSolid);
}

void CKorvixCDPDisplay::UpdateTestPriceArea(UINT commodityId) {
  ShowCDPOrPrice(CheckShowPriceTime());
  if (m_nRows != 4) return;
  auto fill = [&](CVeskFieldDisplay::enumFieldType id, unsigned long row, bool zeroForDash) {
    auto it = m_fields.find(id);
    if (it == m_fields.end() || !it->second) return;
    _FIELDINDIRECT cell;
    it->second->GetFieldIndirect(commodityId, &cell);
    if (zeroForDash && cell.strText == "-") cell.strText = "0";
    m_grid.SetFieldTextColor(row, 0, cell.clrText);
    m_grid.SetFieldBkColor(row, 0, cell.clrBk);
    m_grid.SetString(row, 0, cell.strText);
  };
  fill(kTrialPrice, 1, false);
  fill(kTrialVolume, 3, true);
  RedrawNow();
}

CString CKorvixCDPDisplay::GetRowText(int row) const {
  CString text;
  if (row >= 0 && row < m_nRows) m_grid.GetString(static_cast<unsigned long>(row), 0, text);
  return text;
}

LRESULT CKorvixCDPDisplay::OnTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (commodityId == kNoCommodity || commodityId != m_uSubscribed || CheckShowPriceTime()) return 0;
  if (DataTriggerGroup(lParam) != VeskDataGroup::eCommonPriceVolumeData) return 1;
  // The trial columns (27, 28) lie above the 24 bits of a trigger's mask, so their change is
  // seen by the values themselves.
  std::pair<int32_t, int64_t> trial = m_shownTrial;
  ReadRecord(commodityId, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* data) {
    if (const auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data))
      trial = {record->Pre_TradePrice, record->Pre_TickVolume};
  });
  if (!m_bTrialShown || trial != m_shownTrial) {
    m_shownTrial = trial;
    m_bTrialShown = true;
    UpdateTestPriceArea(commodityId);
  }
  return 1;
}

LRESULT CKorvixCDPDisplay::OnQueryCDPIn(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const CCommodityCDPData*>(lParam);
  if (!record || m_uSubscribed == kNoCommodity || record->GetRegisterCommodityID() != m_uSubscribed ||
      record->GetResult() < 0)
    return 0;
  const _StCDPData& basis = record->GetCDPResponse();
  for (int32_t price : {basis.nValue1, basis.nHigh, basis.nLow, basis.nClose})
    if (IsCDPSpecialPrice(price)) return 0;
  CalculateCDP(basis, m_values);
  for (int i = 0; i < 5; ++i) VeskUtility::NumberFormatA(m_cdpTexts[i], m_values[i], m_lDot, m_lDivisor, 1);
  ShowCDPOrPrice(CheckShowPriceTime());
  return 1;
}

LRESULT CKorvixCDPDisplay::OnPriceDataIn(WPARAM, LPARAM lParam) {
  const auto* prices = reinterpret_cast<const int32_t*>(lParam);
  if (!prices) return 0;
  for (int i = 0; i < 3; ++i) VeskUtility::NumberFormatA(m_afterClearTexts[i], prices[i], m_lDot, m_lDivisor, 1);
  ShowCDPOrPrice(CheckShowPriceTime());
  return 1;
}

void CKorvixCDPDisplay::OnTimer(UINT_PTR id) {
  if (id != kMorningTimer && id != kClearTimer) return;
  KillTimer(id);
  const UINT subscribed = m_uSubscribed;
  SetCommodityID(subscribed);
}

LRESULT CKorvixCDPDisplay::OnSetFontMessage(WPARAM wParam, LPARAM) {
  m_grid.SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  return Default();
}

void CKorvixCDPDisplay::PaintDisplay(CDC& dc, const CRect& client) {
  CRect area = client;
  area.top += 2;
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  if (m_nRows > 0) m_grid.DrawDC(&dc, &area);
}
