#include "CWarrantTermsTable.h"

#include <cstdlib>

#include "CHistoryDataMgr.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityHelper.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskFieldSortRules.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "VeskUngroupedFields.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CWarrantTermsTable, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CWarrantTermsTable, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
END_MESSAGE_MAP()

namespace {
using VeskDataGroup::CCommonPriceVolumeData;
using VeskDataGroup::COptionAnalyticValuationData;

constexpr CVeskFieldDisplay::enumFieldType kTargetPriceField = UngroupedField::WTTargetPrice;
constexpr CVeskFieldDisplay::enumFieldType kDeltaField = COptionAnalyticValuationData::Field::Delta;
constexpr CVeskFieldDisplay::enumFieldType kLeverageField = COptionAnalyticValuationData::Field::RealLeverage;
constexpr uint8_t kTradePriceIndex = CCommonPriceVolumeData::Column::TradePrice;
constexpr uint8_t kDeltaIndex = COptionAnalyticValuationData::Column::Delta;
constexpr uint8_t kLeverageIndex = COptionAnalyticValuationData::Column::RealLeverage;

const char* const kLeftLabels[6] = {"標的", "現價", "類型", "剩餘天數", "溢價", "Delta"};
const char* const kRightLabels[6] = {"到期日", "價內外", "比例", "履約價", "限制價", "實質槓桿"};

struct STextCell {
  int row, column;
  uint32_t colour;  // 0: the moneyness cell, coloured at each update
  DWORD extraFormat;
};
const STextCell kTextCells[9] = {
    {0, 1, 324, DT_NOPREFIX}, {2, 1, 324, 0}, {3, 1, 310, 0}, {4, 1, 324, 0}, {0, 4, 310, 0},
    {1, 4, 0, 0},             {2, 4, 306, 0}, {3, 4, 324, 0}, {4, 4, 324, 0},
};

struct SWarrantType {
  BOOL (*test)(const CVeskCommodity*);
  int kind;
  const char* text;
};
const SWarrantType kWarrantTypes[6] = {
    {CommodityHelper::IsBearWarrantEx, CWarrantTermsTable::eKindPut, "可展延熊證"},
    {CommodityHelper::IsCattleWarrantEx, CWarrantTermsTable::eKindCall, "可展延牛證"},
    {CommodityHelper::IsBearWarrant, CWarrantTermsTable::eKindPut, "上限型認售(熊證)"},
    {CommodityHelper::IsCattleWarrant, CWarrantTermsTable::eKindCall, "下限型認購(牛證)"},
    {CommodityHelper::IsCallWarrants, CWarrantTermsTable::eKindCall, "認購"},
    {CommodityHelper::IsPutWarrants, CWarrantTermsTable::eKindPut, "認售"},
};

bool IsSpecialTermsPrice(int64_t price) {
  return price == VeskDataGroup::kNoPrice || price == VeskDataGroup::kSpecialPrice;
}

CString ScaledTermsNumber(LONG value, LONG dot) {
  CString text;
  VeskUtility::NumberFormatA(text, value, dot, VeskUtility::DotToDivisor(dot), 1);
  return text;
}

// YYYYMMDD as YYYY/MM/DD; other lengths are shown as they stand.
CString TermsDateWithSlashes(LONG date) {
  CString digits;
  digits.Format("%ld", static_cast<long>(date));
  if (digits.GetLength() != 8) return digits;
  return digits.Mid(0, 4) + "/" + digits.Mid(4, 2) + "/" + digits.Mid(6, 2);
}

CFont* TermsTableFont() {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return fonts ? fonts->GetFont() : nullptr;
}
}  // namespace

CWarrantTermsTable::CWarrantTermsTable(const SSetup& setup)
    : CQuoteDisplayShell(0, setup.windowName), m_setup(setup) {}

CWarrantTermsTable::~CWarrantTermsTable() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CWarrantTermsTable::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  InitialTable();
  return 0;
}

void CWarrantTermsTable::InitialTable() {
  const unsigned long weights[6] = {18, m_setup.valueWeight, 1, 18, m_setup.valueWeight, 1};
  m_grid.SetFiledSize(6, 6, TRUE);
  m_grid.SetPercentage(weights, 6);
  m_grid.ShowGridLine(TRUE);
  m_grid.SetGridLineColor(VeskTickList::PaletteColor(177));
  m_grid.SetBackGroundColor(VeskTickList::PaletteColor(177));
  m_grid.SetFont(TermsTableFont());
  for (int row = 0; row < 6; ++row) {
    m_grid.SetString(row, 0, CString(kLeftLabels[row]));
    m_grid.SetString(row, 3, CString(kRightLabels[row]));
  }
  m_grid.SetFieldClassType(1, 1, kTargetPriceField);
  m_grid.SetFieldClassType(5, 1, kDeltaField);
  m_grid.SetFieldClassType(5, 4, kLeverageField);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 6; ++column) {
      m_grid.SetFieldTextColor(row, column, VeskTickList::PaletteColor(298));
      m_grid.SetFieldDrawTextStyle(row, column, DT_VCENTER | DT_SINGLELINE);
      m_grid.SetFieldBkColor(row, column, VeskTickList::PaletteColor(177));
    }
  for (const STextCell& cell : kTextCells) {
    m_grid.SetFieldDrawTextStyle(cell.row, cell.column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | cell.extraFormat);
    if (cell.colour) m_grid.SetFieldTextColor(cell.row, cell.column, VeskTickList::PaletteColor(cell.colour));
  }
}

CString CWarrantTermsTable::GetCellText(int row, int column) const {
  CString text;
  m_grid.GetString(row, column, text);
  return text;
}

void CWarrantTermsTable::ClearData() {
  for (const STextCell& cell : kTextCells) m_grid.SetString(cell.row, cell.column, CString(" "));
}

BOOL CWarrantTermsTable::SetCommodityID(UINT commodityId) {
  CVeskCommodity* warrant = VeskDataLib::QueryCommodity(commodityId);
  if (!warrant) return FALSE;
  ClearData();
  UnRegisterWarrantDtail();
  if (!CommodityHelper::IsWarrantStock(warrant)) return FALSE;

  const CString targetSymbol = CommodityHelper::GetTargetSymbol(warrant);
  m_uTarget = targetSymbol.IsEmpty() ? kNoCommodity : VeskDataLib::QueryCommodityIDByAny(targetSymbol);
  m_uCommodityID = m_uWarrant = commodityId;
  if (CVeskCommodity* target = m_uTarget == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uTarget)) {
    CString text;
    text.Format("%s %s", target->GetSymbol(), target->GetName());
    m_grid.SetString(0, 1, text);
    CHistoryDataMgr::Instance().RequestPrepareHVolatility(m_uTarget);
    if (m_setup.logVolatilityRequest) {
      CString line;
      line.Format(" %s Request (%s) HV.", warrant->GetSymbol(), target->GetSymbol());
      VeskDataLib::WritePanelLog(line);
    }
  } else {
    m_uTarget = kNoCommodity;
  }

  m_nWarrantKind = eKindNone;
  CString typeText = "-";
  for (const SWarrantType& type : kWarrantTypes)
    if (type.test(warrant)) {
      m_nWarrantKind = type.kind;
      typeText = type.text;
      break;
    }
  m_grid.SetString(2, 1, typeText);
  CString days;
  days.Format("%ld 天", static_cast<long>(CommodityHelper::GetDayRemain(warrant)));
  m_grid.SetString(3, 1, days);
  m_grid.SetString(0, 4, TermsDateWithSlashes(CommodityHelper::GetWarrantDateLine(warrant)));
  m_grid.SetString(2, 4, ScaledTermsNumber(CommodityHelper::GetExchangeRatio(warrant), 3));
  m_grid.SetString(3, 4, ScaledTermsNumber(CommodityHelper::GetWarrantStrikePrice(warrant), 2));
  m_grid.SetString(4, 4, ScaledTermsNumber(CommodityHelper::GetWarrantLimitPrice(warrant), 2));

  m_grid.SetCommodityID(m_uWarrant);
  RegisterWarrantDtail(m_uWarrant, m_uTarget);
  return TRUE;
}

void CWarrantTermsTable::RegisterWarrantDtail(UINT warrant, UINT target) {
  const HWND window = GetSafeHwnd();
  if (target != kNoCommodity) {
    VeskDataLib::RegisterTrigger(window, target, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::RegisterTrigger(window, target, VeskDataGroup::eCommonPriceVolumeData);
  }
  VeskDataLib::RegisterTrigger(window, warrant, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(window, warrant, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(window, warrant, VeskDataGroup::eOptionAnalyticValuationData);
  m_bShown = m_bSubscribed = TRUE;
  if (m_setup.repaintOnRegister) RedrawNow();
}

void CWarrantTermsTable::UnRegisterWarrantDtail() {
  const bool was = m_bShown;
  m_bShown = m_bSubscribed = FALSE;
  if (!was || m_uWarrant == kNoCommodity) return;
  const HWND window = GetSafeHwnd();
  VeskDataLib::UnregisterTrigger(window, m_uWarrant, VeskDataGroup::eOptionAnalyticValuationData);
  VeskDataLib::UnregisterTrigger(window, m_uWarrant, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::UnregisterTrigger(window, m_uWarrant, VeskDataGroup::eCommonPassivatePriceVolumeData);
  if (m_uTarget != kNoCommodity) {
    VeskDataLib::UnregisterTrigger(window, m_uTarget, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataLib::UnregisterTrigger(window, m_uTarget, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
}

void CWarrantTermsTable::ShowEmptyUI() {
  UnRegisterWarrantDtail();
  m_uCommodityID = kNoCommodity;
  m_grid.SetCommodityID(kNoCommodity);
  ClearData();
  RedrawNow();
}

void CWarrantTermsTable::UpdateInfoDisplayField(int row, int column) {
  if (!m_bShown || !GetSafeHwnd()) return;
  CClientDC dc(this);
  m_grid.UpdateField(row, column, &dc);
}

void CWarrantTermsTable::UpdateField(CVeskFieldDisplay* grid, CDC* dc, CVeskFieldDisplay::enumFieldType field) {
  if (!m_bShown || !grid || !dc || !grid->IsRegisteredFieldClassType(field)) return;
  grid->UpdateFieldClass(dc, field);
}

BOOL CWarrantTermsTable::AcceptsTrigger(UINT commodityId) const {
  return commodityId != kNoCommodity && (commodityId == m_uWarrant || commodityId == m_uTarget);
}

LRESULT CWarrantTermsTable::OnVeskTrigger(WPARAM wParam, LPARAM lParam) {
  if (m_uCommodityID == kNoCommodity) return 0;
  const UINT commodityId = static_cast<UINT>(wParam);
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  if (group == VeskDataGroup::eOptionAnalyticValuationData) {
    ReadRecord(commodityId, VeskDataGroup::eOptionAnalyticValuationData, [&](const VeskDataGroup::CBaseData* data) {
      UpdateOptionAnalyticValuationData(dynamic_cast<const COptionAnalyticValuationData*>(data), mask);
    });
  } else if (group == VeskDataGroup::eCommonPriceVolumeData) {
    ReadRecord(commodityId, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* data) {
      UpdateCommonPriceVolumeData(commodityId, dynamic_cast<const CCommonPriceVolumeData*>(data), mask);
    });
  }
  return 1;
}

void CWarrantTermsTable::UpdateOptionAnalyticValuationData(const COptionAnalyticValuationData* record, DWORD mask) {
  if (!record || mask == 0 || !GetSafeHwnd()) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  CClientDC dc(this);
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] == kDeltaIndex) {
      UpdateField(&m_grid, &dc, kDeltaField);
      UpdateInfoDisplayField(5, 1);
    } else if (orders[i] == kLeverageIndex) {
      UpdateField(&m_grid, &dc, kLeverageField);
      UpdateInfoDisplayField(5, 4);
    }
  }
}

void CWarrantTermsTable::UpdateCommonPriceVolumeData(UINT commodityId, const CCommonPriceVolumeData* record,
                                                     DWORD mask) {
  if (!record || mask == 0 || !GetSafeHwnd()) return;
  // Only the target's trades move moneyness and premium; the warrant's own record waits for them.
  if (commodityId != m_uTarget) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] != kTradePriceIndex || IsSpecialTermsPrice(record->TradePrice)) continue;
    const long price = record->TradePrice;
    {
      CClientDC dc(this);
      UpdateField(&m_grid, &dc, kTargetPriceField);
    }
    UpdateInfoDisplayField(1, 1);
    UpdateInOutPrice(price);
    UpdateOverPrice(price);
  }
}

void CWarrantTermsTable::UpdateInOutPrice(long targetPrice) {
  CVeskCommodity* warrant = VeskDataLib::QueryCommodity(m_uWarrant);
  if (!warrant) return;
  const int64_t strike = CommodityHelper::GetWarrantStrikePrice(warrant);
  const int64_t price = targetPrice;
  const char* word = "";
  uint32_t colour = 298;
  if (price == strike) {
    word = "價平";
  } else if (m_nWarrantKind == eKindCall || m_nWarrantKind == eKindPut) {
    const bool outOfMoney = m_nWarrantKind == eKindCall ? price < strike : price > strike;
    word = outOfMoney ? "價外" : "價內";
    colour = outOfMoney ? 320 : 326;
  }
  CString distance = "-";
  if (price != strike) {
    distance.Empty();
    if (strike != 0) VeskUtility::PercentFormatA(distance, LONG(std::llabs((strike - price) * 10000 / strike)), 2, 0, 1);
  }
  CString text;
  text.Format("%s %s", word, distance.GetString());
  m_grid.SetString(1, 4, text);
  m_grid.SetFieldTextColor(1, 4, VeskTickList::PaletteColor(colour));
  UpdateInfoDisplayField(1, 4);
}

void CWarrantTermsTable::UpdateOverPrice(long targetPrice) {
  CVeskCommodity* warrant = VeskDataLib::QueryCommodity(m_uWarrant);
  if (!warrant) return;
  int64_t w = VeskDataGroup::kNoPrice;
  ReadRecord(m_uWarrant, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* data) {
    if (auto* record = dynamic_cast<const CCommonPriceVolumeData*>(data)) w = record->TradePrice;
  });
  if (IsSpecialTermsPrice(w)) w = CommodityHelper::GetRefPrice(warrant);
  int64_t a = targetPrice;
  if (IsSpecialTermsPrice(a)) a = CommodityHelper::GetRefPrice(VeskDataLib::QueryCommodity(m_uTarget));
  double premium = 0;
  // Without an exercise ratio there is no premium to show (the formula would divide by zero).
  if (!IsSpecialTermsPrice(w) && !IsSpecialTermsPrice(a) && w != 0 && a != 0 && CommodityHelper::GetExchangeRatio(warrant) != 0)
    premium = WarrantPremiumPercent(warrant, double(w), double(a));
  CString text;
  text.Format("%.2f", premium);
  m_grid.SetString(4, 1, text);
  UpdateInfoDisplayField(4, 1);
}

void CWarrantTermsTable::OnDestroy() {
  UnRegisterWarrantDtail();
  CWnd::OnDestroy();
}

LRESULT CWarrantTermsTable::OnKorvixColorChanged(WPARAM, LPARAM) {
  RedrawNow();
  return 0;
}

LRESULT CWarrantTermsTable::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawNow();
  return 0;
}

void CWarrantTermsTable::PaintDisplay(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, VeskTickList::LayoutColor(4));
  if (m_uWarrant == kNoCommodity || !m_bShown) return;
  m_grid.DrawDC(&dc, &client);
}
