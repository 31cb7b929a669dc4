#include "CKorvixF7StockDisplay.h"

#include "CGlobalSetting.h"
#include "CVeskFieldFactory.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "SnapshotData.h"
#include "VeskFieldIds.h"
#include "VeskFieldsClass.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/FileSystem.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixF7StockDisplay, CQuoteDisplayShell)
IMPLEMENT_DYNCREATE(CVeskStockINDEXDisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockREGDisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockFODisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockINTDisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockHKDisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockSHDisplay, CKorvixF7StockDisplay)
IMPLEMENT_DYNCREATE(CVeskStockDisplay, CKorvixF7StockDisplay)

BEGIN_MESSAGE_MAP(CKorvixF7StockDisplay, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnKorvixColorChanged)
  ON_MESSAGE(WM_KORVIX_FORMAT_CHANGED, OnKorvixFormatChanged)
  ON_MESSAGE(WM_VESK_F7_FIELD_CHANGED, OnVeskF7FieldChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kDefaultSet = 0;
constexpr CVeskFieldDisplay::enumFieldType kBidPriceField = VeskFieldId::PriceVolume::BidPrice;

// The grid that turns the bid price's sign by the instant price trend of its commodity.
class CTrendGrid : public CVeskFieldDisplay {
 public:
  std::map<UINT, int32_t> trends;

 protected:
  void RecoverFieldIndirect(enumFieldType field, _FIELDINDIRECT* record) const override {
    if (field != kBidPriceField || !record) return;
    auto it = trends.find(GetCommodityID());
    const int32_t trend = it == trends.end() ? 0 : it->second;
    record->nArrowKind = trend == 1 ? 2 : trend == 2 ? 1 : 0;
  }
};

COLORREF Layout(uint32_t item) { return VeskTickList::LayoutColor(item); }

}  // namespace

const std::vector<CKorvixF7StockDisplay::SFieldSet>& CKorvixF7StockDisplay::FieldSets() {
  static const std::vector<SFieldSet> sets = {
      {"DEFAULT", 12,
       {"CommonPriceVolumeData.BidPrice", "CommonPriceVolumeData.AskPrice", "CommonPriceVolumeData.TradePrice",
        "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.DiffPrice",
        "CommonPassivatePriceVolumeData.RefPrice", "CommonPassivatePriceVolumeData.OpenPrice",
        "CommonPriceVolumeData.HighPrice", "CommonPriceVolumeData.LowPrice",
        "CommonPriceVolumeData.InnerOuterPercent", "CommonPriceVolumeData.AvgPrice",
        "CommonPriceVolumeData.TradeValue"}},
      {"INDEX", 8,
       {"CommonPriceVolumeData.TradePrice", "CommonPriceVolumeData.DiffPrice",
        "CommonPassivatePriceVolumeData.OpenPrice", "CommonPriceVolumeData.HighPrice",
        "CommonPassivatePriceVolumeData.RefPrice", "CommonPriceVolumeData.DiffPercent",
        "CommonPriceVolumeData.TradeValue", "CommonPriceVolumeData.LowPrice"}},
      {"REG", 12,
       {"CommonPriceVolumeData.BidPrice", "CommonPriceVolumeData.AskPrice", "CommonPriceVolumeData.TradePrice",
        "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.DiffPrice",
        "CommonPassivatePriceVolumeData.RefPrice", "CommonPassivatePriceVolumeData.OpenPrice",
        "CommonPriceVolumeData.HighPrice", "CommonPriceVolumeData.LowPrice",
        "CommonPriceVolumeData.InnerOuterPercent", "CommonPriceVolumeData.BidVolume",
        "CommonPriceVolumeData.AskVolume"}},
      {"TAITFO", 12,
       {"CommonPriceVolumeData.BidPrice", "CommonPriceVolumeData.AskPrice", "CommonPriceVolumeData.TradePrice",
        "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.HighPrice", "CommonPriceVolumeData.DiffPercent",
        "CommonPriceVolumeData.DiffPrice", "CommonPriceVolumeData.TickVolume",
        "CommonPassivatePriceVolumeData.RefPrice", "CommonPassivatePriceVolumeData.OpenPrice",
        "CommonPriceVolumeData.LowPrice", "CommonPriceVolumeData.AvgPrice"}},
      {"INT", 8,
       {"CommonPriceVolumeData.TradePrice", "CommonPriceVolumeData.DiffPrice",
        "CommonPassivatePriceVolumeData.OpenPrice", "CommonPriceVolumeData.HighPrice",
        "CommonPassivatePriceVolumeData.RefPrice", "CommonPriceVolumeData.DiffPercent",
        "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.LowPrice"}},
      {"HK", 12,
       {"UnGroupDataType.StockSymbol", "CommonPriceVolumeData.BidPrice", "CommonPriceVolumeData.AskPrice",
        "CommonPriceVolumeData.TradePrice", "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.DiffPrice",
        "CommonPriceVolumeData.TickVolume", "CommonPassivatePriceVolumeData.RefPrice",
        "CommonPassivatePriceVolumeData.OpenPrice", "CommonPriceVolumeData.HighPrice",
        "CommonPriceVolumeData.LowPrice", "CommonPriceVolumeData.DiffPercent"}},
      {"SH", 12,
       {"UnGroupDataType.StockSymbol", "CommonPriceVolumeData.BidPrice", "CommonPriceVolumeData.AskPrice",
        "CommonPriceVolumeData.TradePrice", "CommonPriceVolumeData.TradeVolume", "CommonPriceVolumeData.DiffPrice",
        "CommonPriceVolumeData.TickVolume", "CommonPassivatePriceVolumeData.RefPrice",
        "CommonPassivatePriceVolumeData.OpenPrice", "CommonPriceVolumeData.HighPrice",
        "CommonPriceVolumeData.LowPrice", "CommonPriceVolumeData.DiffPercent"}},
  };
  return sets;
}

CKorvixF7StockDisplay::CKorvixF7StockDisplay() : CKorvixF7StockDisplay(-1, std::make_unique<CVeskFieldDisplay>()) {}

CKorvixF7StockDisplay::CKorvixF7StockDisplay(int fieldSet, std::unique_ptr<CVeskFieldDisplay> grid)
    : CQuoteDisplayShell(0, ""), m_lineFont(this, true, true), m_grid(std::move(grid)) {
  SetDataGroups({VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::eCommonPriceVolumeData,
                 VeskDataGroup::eOddLotSpecialLotData, VeskDataGroup::eCommodityWarningData});
  if (fieldSet >= 0) UseFieldSet(fieldSet);
}

CKorvixF7StockDisplay::~CKorvixF7StockDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CKorvixF7StockDisplay::UseFieldSet(int fieldSet) {
  const SFieldSet& set = FieldSets()[static_cast<size_t>(fieldSet)];
  m_strSection = set.section;
  m_nFieldCount = set.count;
  for (const char* key : set.keys) {
    enumFieldType field = 0;
    if (CVeskFieldsClass::KeyToIndex(key, field) && field != 0) m_builtIn.push_back(field);
  }
}

void CKorvixF7StockDisplay::SetF7FieldType(EF7FieldType type) {
  m_eFieldType = type;
  if (static_cast<unsigned>(type) <= 5) UseFieldSet(static_cast<int>(type) + 1);
}

int CKorvixF7StockDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  LoadDefaultFromFile();
  LoadUserSetFromFile();
  SetInitFields();
  return 0;
}

int CKorvixF7StockDisplay::LoadDefaultFromFile() {
  CString path;
  VeskConfig::GetPublicConfigFilePath(path, "F7FieldDefault.ini");
  return LoadFromFile(path);
}

int CKorvixF7StockDisplay::LoadUserSetFromFile() {
  CString path;
  if (!VeskConfig::GetPrivateConfigFilePath(path, "F7FieldUserSet.ini")) return 1;
  return LoadFromFile(path);
}

int CKorvixF7StockDisplay::LoadFromFile(const CString& path) {
  if (path.IsEmpty() || !::PathFileExists(path)) return 1;
  CVeskSetting file;
  if (!file.LoadFileByFileOrder(path)) return 0;
  const uint32_t count = file.GetKeyListCount(m_strSection);
  std::vector<const char*> keys(count);
  const uint32_t got = count ? file.GetKeyListByFileOrder(m_strSection, keys.data(), count) : 0;
  for (uint32_t i = 0; i < got; ++i) {
    if (!keys[i] || CString(keys[i]) != "FIELDKEY") continue;
    const char* value = file.QueryString(m_strSection, "FIELDKEY", nullptr);
    m_fields.clear();
    if (value) CVeskFieldsClass::DisposeSavingString(value, m_fields);
  }
  return 1;
}

void CKorvixF7StockDisplay::SetInitFields() {
  CVeskFieldDisplay& grid = *m_grid;
  const int n = m_nFieldCount;
  const int m = n / 2;
  if (grid.GetRowCount() * grid.GetColCount() > 0) grid.RemoveAllFieldClassType();
  grid.SetFiledSize(4, static_cast<unsigned long>(m), TRUE);
  if (static_cast<int>(m_fields.size()) < n) m_fields = m_builtIn;
  const COLORREF white = VeskTickList::PaletteColor(298);
  const COLORREF grey = VeskTickList::PaletteColor(336);
  auto caption = [&](unsigned long row, unsigned long column, int index) {
    const char* name = index < static_cast<int>(m_fields.size())
                           ? CVeskFieldFactory::GetFieldColumnName(static_cast<int32_t>(m_fields[static_cast<size_t>(index)]))
                           : nullptr;
    grid.SetString(row, column, CString(name ? name : ""));
    grid.SetFieldTextColor(row, column, white);
    grid.SetFieldBkColor(row, column, grey);
    grid.SetFieldDrawTextStyle(row, column, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  };
  for (int i = 0; i < m; ++i) {
    caption(0, static_cast<unsigned long>(i), i);
    caption(2, static_cast<unsigned long>(i), m + i);
    if (i < static_cast<int>(m_fields.size())) grid.SetFieldClassType(1, static_cast<unsigned long>(i), m_fields[static_cast<size_t>(i)]);
    if (m + i < static_cast<int>(m_fields.size()))
      grid.SetFieldClassType(3, static_cast<unsigned long>(i), m_fields[static_cast<size_t>(m + i)]);
  }
  grid.SetSplitWidth(0);
  std::vector<unsigned long> weights(static_cast<size_t>(m), 8);
  if (m > 0) grid.SetPercentage(weights.data(), static_cast<unsigned long>(m));
  grid.SetBackGroundColor(Layout(4));
  grid.SetGridLineColor(Layout(4));
  grid.ShowGridLine(TRUE);
  grid.SetEdgeStyle(15);
  grid.ShowEdge(FALSE);
}

BOOL CKorvixF7StockDisplay::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  if (commodityId == m_uCommodityID && !VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID())
    return FALSE;
  UnregisterCommodityID();
  CQuoteDisplayShell::SetCommodityID(commodityId);
  m_grid->SetCommodityID(commodityId);
  RegisterCommodityID();
  return TRUE;
}

void CKorvixF7StockDisplay::UpdateField(CDC* dc, int group, int column) {
  const enumFieldType field = (static_cast<enumFieldType>(column) << 16) | static_cast<enumFieldType>(group);
  if (m_bSubscribed && m_grid->IsRegisteredFieldClassType(field)) m_grid->UpdateFieldClass(dc, field);
}

void CKorvixF7StockDisplay::UpdateColumns(int group, DWORD mask, const std::vector<int>& columns) {
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  CClientDC dc(this);
  for (uint8_t i = 0; i < count; ++i)
    for (int column : columns)
      if (orders[i] == column) UpdateField(&dc, group, column);
}

void CKorvixF7StockDisplay::OnDataGroup(UINT commodityId, int group, DWORD mask) {
  using namespace VeskDataGroup;
  static const std::vector<int> priceVolumeColumns = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16,
                                                       17, 18, 19, 20, 21, 22, 23};
  static const std::vector<int> passiveColumns = {0, 1, 3, 4, 5};
  static const std::vector<int> oddLotColumns = {5};
  const std::vector<int>* columns = group == eCommonPriceVolumeData            ? &priceVolumeColumns
                                    : group == eCommonPassivatePriceVolumeData ? &passiveColumns
                                    : group == eOddLotSpecialLotData           ? &oddLotColumns
                                                                               : nullptr;
  if (columns) {
    ReadRecord(commodityId, static_cast<EDataGroupType>(group), [&](const CBaseData* data) {
      if (data && mask != 0) UpdateColumns(group, mask, *columns);
    });
  }
  AfterDataGroup(commodityId, group, mask);
  RedrawNow();
}

void CKorvixF7StockDisplay::AfterDataGroup(UINT, int, DWORD) {}

void CKorvixF7StockDisplay::PaintDisplay(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, Layout(4));
  if (m_uCommodityID == kNoCommodity || !m_bSubscribed) return;
  m_grid->DrawDC(&dc, &client);
}

LRESULT CKorvixF7StockDisplay::OnSetFontMessage(WPARAM wParam, LPARAM) {
  m_grid->SetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
  return Default();
}

LRESULT CKorvixF7StockDisplay::OnKorvixColorChanged(WPARAM, LPARAM) {
  m_grid->SetGridLineColor(Layout(6));
  RedrawNow();
  return 0;
}

LRESULT CKorvixF7StockDisplay::OnKorvixFormatChanged(WPARAM, LPARAM) {
  RedrawNow();
  return 0;
}

LRESULT CKorvixF7StockDisplay::OnVeskF7FieldChanged(WPARAM, LPARAM) {
  LoadUserSetFromFile();
  SetInitFields();
  RedrawNow();
  return 0;
}

// ---- the stock box ---------------------------------------------------------------------------

CVeskStockDisplay::CVeskStockDisplay() : CKorvixF7StockDisplay(kDefaultSet, std::make_unique<CTrendGrid>()) {}

int CVeskStockDisplay::GetTrend(UINT commodityId) const {
  const auto& trends = static_cast<const CTrendGrid&>(*m_grid).trends;
  auto it = trends.find(commodityId);
  return it == trends.end() ? 0 : it->second;
}

BOOL CVeskStockDisplay::UnregisterCommodityID() {
  static_cast<CTrendGrid&>(*m_grid).trends.erase(m_uCommodityID);
  return CKorvixF7StockDisplay::UnregisterCommodityID();
}

void CVeskStockDisplay::AfterDataGroup(UINT, int group, DWORD mask) { CheckSpecialType(group, mask); }

void CVeskStockDisplay::CheckSpecialType(int group, DWORD mask) {
  using namespace VeskDataGroup;
  if (m_uCommodityID == kNoCommodity) return;
  auto& trends = static_cast<CTrendGrid&>(*m_grid).trends;
  uint8_t orders[32];
  const uint8_t count = MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  if (group == eCommodityWarningData) {
    ReadRecord(m_uCommodityID, eCommodityWarningData, [&](const CBaseData* data) {
      auto* record = dynamic_cast<const CCommodityWarningData*>(data);
      if (!record) return;
      for (uint8_t i = 0; i < count; ++i) {
        if (orders[i] != 3) continue;
        if (record->InstantPriceTrend == 0)
          trends.erase(m_uCommodityID);
        else
          trends.emplace(m_uCommodityID, record->InstantPriceTrend);
      }
    });
  } else if (group == eCommonPriceVolumeData) {
    ReadRecord(m_uCommodityID, eCommonPriceVolumeData, [&](const CBaseData* data) {
      auto* record = dynamic_cast<const CCommonPriceVolumeData*>(data);
      if (!record) return;
      LONG price = VeskTickList::kNoValue;
      bool seen = false;
      using Column = CCommonPriceVolumeData::Column;
      for (uint8_t i = 0; i < count; ++i) {
        if (orders[i] == Column::BidPrice) price = record->BidPrice, seen = true;
        if (orders[i] == Column::AskPrice) price = record->AskPrice, seen = true;
      }
      if (seen && price != VeskTickList::kNoValue) trends.erase(m_uCommodityID);
    });
  }
}
