#include "KorvixStockSearchPanels.h"

#include <deque>
#include <vector>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelPalette.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
#include "platform/Imm.h"
#include "platform/WindowApi.h"
#include "VeskFieldIds.h"

namespace {

using namespace VeskFieldId;

struct StockSearchColumn {
  uint32_t field;
  int width;
};

const StockSearchColumn kStockSearchFixed[] = {{Ungrouped::StockName, 8}};
const StockSearchColumn kStockSearchFloating[] = {
    {Ungrouped::StockSymbol, 6}, {Ungrouped::SectorName, 9}, {PriceVolume::BidPrice, 6},
    {PriceVolume::AskPrice, 6}, {PriceVolume::TradePrice, 6}, {PriceVolume::TradeVolume, 6},
    {PriceVolume::DiffPrice, 6}, {PriceVolume::TickVolume, 4}, {PassivatePriceVolume::RefPrice, 6},
    {PassivatePriceVolume::OpenPrice, 6}, {PriceVolume::HighPrice, 6}, {PriceVolume::LowPrice, 6},
    {PriceVolume::ChangeSign, 7}, {PassivatePriceVolume::CeilingPrice, 6}, {PassivatePriceVolume::FloorPrice, 6},
    {PriceVolume::AvgVolume, 6}, {PriceVolume::OscillatePercent, 6}, {PriceVolume::VolPercent, 6},
    {PassivatePriceVolume::PrevVolume, 6}, {PriceVolume::InnerVolume, 6}, {PriceVolume::OuterVolume, 6},
    {PriceVolume::InnerOuterPercent, 6}, {PriceVolume::AvgPrice, 6}, {PriceVolume::DiffPercent, 6},
    {PriceVolume::TradeValue, 6}, {PriceVolume::BidVolume, 6}, {PriceVolume::AskVolume, 6},
    {OddLot::OLSPostMarketVolume, 6}, {PriceVolume::TurnOver, 6}, {PriceVolume::TradeTime, 7},
    {Ungrouped::Capital, 8}};

constexpr uint32_t kStockSearchYellow = 306, kStockSearchWhite = 298, kStockSearchBack = 177;

int StockSearchMarketOf(uint32_t commodityId, int fallback) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  return commodity ? commodity->GetType() : fallback;
}

// The combobox of 3_6_3 and the input market type of each item.
const char* const kPhoneticMarketNames[] = {"全市場", "台  股", "港  股", "滬  股", "深  股"};
const int kPhoneticInputMarkets[] = {4, 0, 6, 7, 8};

}  // namespace

// ---- what both panels share ----

IMPLEMENT_DYNAMIC(KorvixStockSearchPanel, CKorvixBatchRegisterPanelEx)

BEGIN_MESSAGE_MAP(KorvixStockSearchPanel, CKorvixBatchRegisterPanelEx)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

int KorvixStockSearchPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBatchRegisterPanelEx::OnCreate(cs) == -1) return -1;
  SetUpSearchReport();
  return 0;
}

void KorvixStockSearchPanel::OnDestroy() {
  VeskDataLib::UnRegisterSearch(GetSafeHwnd());
  CKorvixBatchRegisterPanelEx::OnDestroy();
}

void KorvixStockSearchPanel::SetUpSearchReport() {
  std::vector<CKorvixQuotaReport::enumFieldType> fixed, floating;
  std::vector<int> fixedWidths, floatingWidths;
  for (const StockSearchColumn& column : kStockSearchFixed) {
    fixed.push_back(column.field);
    fixedWidths.push_back(column.width);
  }
  for (const StockSearchColumn& column : kStockSearchFloating) {
    floating.push_back(column.field);
    floatingWidths.push_back(column.width);
  }
  m_report.SetDefaultField(fixed, floating, fixedWidths, floatingWidths, 0);
  VeskDataLib::RegisterSearch(GetSafeHwnd());
}

void KorvixStockSearchPanel::AddSearchCells(int first) {
  const COLORREF back = PanelPaletteColor(kStockSearchBack);
  m_infoBar.AddDrawText(first + 2, 50, "", PanelPaletteColor(kStockSearchYellow), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddDrawText(first, 50, "", PanelPaletteColor(kStockSearchWhite), DT_LEFT, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, back);
  m_infoBar.AddDrawText(first + 1, 60, "", PanelPaletteColor(kStockSearchWhite), DT_RIGHT, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, back);
}

void KorvixStockSearchPanel::ShowTitle(int titleCell, const CString& title, int labelCell, const CString& label) {
  const COLORREF back = PanelPaletteColor(kStockSearchBack);
  const COLORREF yellow = PanelPaletteColor(kStockSearchYellow);
  m_infoBar.ModifyStringData(titleCell, CKorvixInfoBarEx::StringData(title, yellow, DT_CENTER,
                                                                      CKorvixInfoBarEx::eTextBkNone, back));
  int width = 0;
  if (m_infoBar.GetStringRealWidthByClacuteText(titleCell, width, nullptr)) m_infoBar.ModifyObjectWidth(titleCell, width + 2, 0);
  if (!label.IsEmpty())
    m_infoBar.ModifyStringData(labelCell, CKorvixInfoBarEx::StringData(label, yellow, DT_LEFT,
                                                                        CKorvixInfoBarEx::eTextBkNone, back));
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void KorvixStockSearchPanel::ShowSearchText(int cell, const CString& text) {
  m_infoBar.ModifyStringData(cell, CKorvixInfoBarEx::StringData(text, PanelPaletteColor(kStockSearchYellow), DT_LEFT,
                                                                 CKorvixInfoBarEx::eTextBkNone,
                                                                 PanelPaletteColor(kStockSearchBack)));
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CString KorvixStockSearchPanel::QueryText() const {
  CString text = m_searchText;
  while (!text.IsEmpty() && text[text.GetLength() - 1] == '+') text = text.Left(text.GetLength() - 1);
  return text;
}

CString KorvixStockSearchPanel::CellText(int id) const {
  CString text;
  m_infoBar.GetStringText(id, text);
  return text;
}

// ---- 3_6_2 ----

IMPLEMENT_DYNCREATE(CKorvix_3_6_2_Panel, KorvixStockSearchPanel)

CKorvix_3_6_2_Panel::CKorvix_3_6_2_Panel() { SetSearchName("二碼搜尋"); }

void CKorvix_3_6_2_Panel::InitSearchBar() {
  m_title.Format("《%s》", "二碼搜尋");
  m_searchText = VeskConfig::CGlobalSetting::Instance().GetTwoSearchStockID();
  m_searchMarkets.insert({5, 6, 7});
  AddSearchCells(0);
  ShowTitle(2, m_title, 0, "代號：");
  SetMarketIndexCommodity(m_marketType);
}

int CKorvix_3_6_2_Panel::RunSearch() {
  ShowSearchText(1, m_searchText);
  std::vector<UINT> results;
  if (!m_searchText.IsEmpty()) {
    const CString query = QueryText();
    int saved = 0;
    VeskDataLib::GetInputMarketType(&saved);
    VeskDataLib::SetCanSearchMarketType(m_searchMarkets);
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    int count = 0;
    const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), query, &count, 1, 0, 1);
    VeskDataLib::SetInputMarketType(saved);
    if (count <= 0 || !found) {
      m_smallChart.ShowEmptyUI();
      m_fiveLevel.ShowEmptyUI();
      return 0;
    }
    m_marketType = StockSearchMarketOf(found[0], m_marketType);
    results.assign(found, found + count);
  }
  SetMarketIndexCommodity(m_marketType);
  m_report.SetCommodityByList(results, TRUE);
  m_report.MoveToLastFocusCommodityID();
  if (results.empty()) {
    m_smallChart.ShowEmptyUI();
    m_fiveLevel.ShowEmptyUI();
  }
  return 1;
}

int CKorvix_3_6_2_Panel::OnInputCommand(CString* text) {
  if (!text) return 0;
  if (text->GetLength() == 2) {
    m_searchText = *text;
    RunSearch();
    return 1;
  }
  return ExecuteInput(GetInputCommandMap(), this, this, *text);
}

void CKorvix_3_6_2_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  CKorvixBatchRegisterPanelEx::SaveStateToHistory(map);
  if (map) map->AddString("TwoStockIDSearch", m_searchText);
}

void CKorvix_3_6_2_Panel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixBatchRegisterPanelEx::LoadPanelState(map);
  if (m_searchText.IsEmpty() && map && map->IsExist("TwoStockIDSearch")) m_searchText = map->QueryString("TwoStockIDSearch");
}

void CKorvix_3_6_2_Panel::SavePanelState(CVeskSerializableMap* map) {
  CKorvixBatchRegisterPanelEx::SavePanelState(map);
  if (map) map->AddString("TwoStockIDSearchReport", m_searchText);
}

// ---- 3_6_3 ----

IMPLEMENT_DYNCREATE(CKorvix_3_6_3_Panel, KorvixStockSearchPanel)

BEGIN_MESSAGE_MAP(CKorvix_3_6_3_Panel, KorvixStockSearchPanel)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnComboSelect)
END_MESSAGE_MAP()

CKorvix_3_6_3_Panel::CKorvix_3_6_3_Panel() { SetSearchName("注音搜尋"); }

void CKorvix_3_6_3_Panel::InitSearchBar() {
  m_title.Format("《%s》", "注音搜尋");
  m_searchText = VeskConfig::CGlobalSetting::Instance().GetPhoneSearchStockID();
  m_captureTyping = 1;
  m_inputBox.phoneticInput = true;
  const std::deque<CString> items(std::begin(kPhoneticMarketNames), std::end(kPhoneticMarketNames));
  m_infoBar.AddDrawCombobox(1, kComboId, items, 100, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  AddSearchCells(1);
  ShowTitle(3, m_title, 1, "查詢：");
  SetMarketIndexCommodity(m_marketType);
}

BOOL CKorvix_3_6_3_Panel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_ESCAPE && m_report.GetSafeHwnd() && m_report.GetItemCount() > 0) {
      ClearResult();
      return TRUE;
    }
    if (msg->wParam == VK_PROCESSKEY) msg->wParam = ::ImmGetVirtualKey(msg->hwnd);
  }
  return CKorvixBatchRegisterPanelEx::PreTranslateMessage(msg);
}

int CKorvix_3_6_3_Panel::OnInputCommand(CString* text) {
  if (!text) return 1;
  m_searchText.Empty();
  ShowSearchText(2, m_searchText);
  if (text->GetLength() <= 3) {
    for (int i = 0; i < text->GetLength(); ++i) {
      const char key[2] = {(*text)[i], 0};
      CString symbol;
      if (VeskDataLib::GetMatchedPhone(key, symbol) && !symbol.IsEmpty()) m_searchText += symbol;
    }
    VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID(m_searchText, -1);
    m_report.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
    RunSearch();
    RedrawStatusBar(kPartMessage);
  } else if (VeskDataLib::QueryCommodityIDBySymbol(*text) != 0xFFFFFFFFu ||
             VeskDataLib::QueryCommodityIDByEasyID(*text) != 0xFFFFFFFFu) {
    ExecuteInput(GetInputCommandMap(), this, this, *text);
  }
  return 1;
}

int CKorvix_3_6_3_Panel::RunSearch() {
  ShowSearchText(2, m_searchText);
  std::vector<UINT> results;
  if (!m_searchText.IsEmpty()) {
    const CString query = QueryText();
    VeskDataLib::SetInputMarketType(m_inputMarketType);
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(2));
    int count = 0;
    const uint32_t* found = VeskDataLib::GetMatchedCommoditySymbol(GetSafeHwnd(), query, &count, 1, 1, 0);
    VeskConfig::CGlobalSetting::Instance().SetInputType(static_cast<OrderType::EInputType>(0));
    if (count <= 0 || !found) {
      ClearResult();
      return 0;
    }
    m_marketType = StockSearchMarketOf(found[0], m_marketType);
    results.assign(found, found + count);
  }
  SetMarketIndexCommodity(5);
  m_report.SetItemCountEx(static_cast<int>(results.size()), LVSICF_NOINVALIDATEALL);
  m_report.SetCommodityByList(results, TRUE);
  m_report.MoveToLastFocusCommodityID();
  if (results.empty()) ClearResult();
  return 1;
}

void CKorvix_3_6_3_Panel::ClearResult() {
  ShowSearchText(2, "");
  ClearInputText();
  VeskConfig::CGlobalSetting::Instance().SetPhoneSearchStockID("", -1);
  m_smallChart.SetCommodityID(0xFFFFFFFFu);
  m_smallChart.ShowEmptyUI();
  m_fiveLevel.SetCommodityID(0xFFFFFFFFu);
  m_fiveLevel.ShowEmptyUI();
  m_report.SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  m_report.SetCommodityByList(std::vector<UINT>(), TRUE);
  if (m_report.GetSafeHwnd()) m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CKorvix_3_6_3_Panel::OnMarketSelected(WPARAM, LPARAM index) {
  const int at = static_cast<int>(index);
  if (at >= 0 && at < 5) m_inputMarketType = kPhoneticInputMarkets[at];
  m_marketChoice = at;
  ClearResult();
  return 1;
}

LRESULT CKorvix_3_6_3_Panel::OnComboSelect(WPARAM wParam, LPARAM lParam) { return OnMarketSelected(wParam, lParam); }

void CKorvix_3_6_3_Panel::SaveStateToHistory(CVeskSerializableMap* map) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_marketChoice, "SelMarketType", "F3_6_3");
  settings.SetInt(m_inputMarketType, "LastMarketType", "F3_6_3");
  settings.SetInt(m_marketType, "lsMarketType", "F3_6_3");
  CKorvixBatchRegisterPanelEx::SaveStateToHistory(map);
}

void CKorvix_3_6_3_Panel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixBatchRegisterPanelEx::LoadPanelState(map);
  m_searchText.Trim();
  if (m_searchText.IsEmpty()) return;
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_marketChoice = settings.GetInt("SelMarketType", 1, "F3_6_3");
  m_infoBar.SetComboboxCurSelect(kComboId, m_marketChoice);
  m_inputMarketType = settings.GetInt("LastMarketType", 0, "F3_6_3");
  m_marketType = settings.GetInt("lsMarketType", 0, "F3_6_3");
  RunSearch();
  RedrawStatusBar(kPartMessage);
}

