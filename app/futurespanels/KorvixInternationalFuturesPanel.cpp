#include "KorvixInternationalFuturesPanel.h"

#include <algorithm>
#include <utility>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "PanelViewMessages.h"
#include "PanelConstantTables.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"

namespace {

constexpr int kInternationalFuturesMarket = 24;
constexpr UINT kInternationalNoticeMilliseconds = 2000;

}  // namespace

const FuturesFrameRow kInternationalFuturesRow = {FuturesFrameRow::Report::kFuture, "TaimexQuoReport", "國際期貨報價",
                                                  "CKorvix_6_9_1_Panel", false, true, false};

std::vector<UINT> OrderedInternationalFutures() {
  const uint32_t count = VeskDataLib::GetMarketGroupCommodityIDCount(kInternationalFuturesMarket);
  std::vector<uint32_t> ids(count);
  if (count) ids.resize(VeskDataLib::GetMarketGroupCommodityIDRange(kInternationalFuturesMarket, 0, ids.data(), count));
  std::vector<std::pair<CString, UINT>> keyed;
  for (uint32_t id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    const CString symbol = c->GetSymbol();
    const CString name = c->GetName();
    const char last = name.IsEmpty() ? 0 : name[name.GetLength() - 1];
    const int n = last >= '0' && last <= '9' ? last - '0' : 0;
    const bool continuous = (n < 1 || n > 8) && (symbol.Right(1) == "1" || symbol.Right(1) == "2");
    const CString stem = symbol.Left(std::max(0, symbol.GetLength() - (continuous ? 1 : 2)));
    CString key;
    key.Format("%s_%d_%s", stem.GetString(), continuous ? 0 : 1, CommodityHelper::GetContractDate(c).GetString());
    keyed.emplace_back(key, id);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UINT> ordered;
  ordered.reserve(keyed.size());
  for (const auto& [key, id] : keyed) ordered.push_back(id);
  return ordered;
}

IMPLEMENT_DYNAMIC(KorvixInternationalFuturesPanel, KorvixFuturesQuoteFrame)
IMPLEMENT_DYNCREATE(CKorvix_6_9_1_Panel, KorvixInternationalFuturesPanel)

BEGIN_MESSAGE_MAP(KorvixInternationalFuturesPanel, KorvixFuturesQuoteFrame)
  ON_MESSAGE(WM_KORVIX_REGET_MARKET, OnMarketReloaded)
END_MESSAGE_MAP()

void KorvixInternationalFuturesPanel::BuildContracts() {
  m_contracts = OrderedInternationalFutures();
  m_infoBar.AddDrawText(kHintId, 400, CString(), PanelPaletteColor(302), DT_CENTER,
                        CKorvixInfoBarEx::eAlignCenter, CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  ShowContracts(m_contracts);
}

void KorvixInternationalFuturesPanel::MakeInitialSelection() {
  RestoreSavedCommodity();
  m_report->Invalidate();
  RedrawInfoBar();
}

void KorvixInternationalFuturesPanel::BeforeDestroy() {
  delete m_fade;
  m_fade = nullptr;
}

LRESULT KorvixInternationalFuturesPanel::OnMarketReloaded(WPARAM, LPARAM) {
  VeskDataLib::WriteMDLibLog(" GFT 報表清盤開始.");
  delete m_fade;
  CRect client;
  GetClientRect(&client);
  m_fade = new CKorvixFadeMessageDlg(this, client, KorvixPanelTables::kReloadNotice, kInternationalNoticeMilliseconds);
  m_contracts = OrderedInternationalFutures();
  m_report->ReSetCommodityByList(m_contracts, TRUE);
  VeskDataLib::WriteMDLibLog(" GFT 報表清盤完畢.");
  return 1;
}

int KorvixInternationalFuturesPanel::OnPanelKey(int code) {
  switch (code) {
    case 3: case 4: case 5: case 6: case 7: case 10: case 11: case 12: case 13: case 14: case 15:
      return KorvixFuturesQuoteFrame::OnPanelKey(code);
    default:
      return 0;
  }
}

void KorvixInternationalFuturesPanel::FillContextMenu(CMenu& menu) {
  m_skeleton.AppendFavourites(menu);
  menu.AppendMenu(MF_SEPARATOR);
  AppendCommonBlock(menu);
}

void KorvixInternationalFuturesPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("DisplayType", m_skeleton.GetDisplayType());
  const uint32_t current = ReportCurrent();
  if (const CVeskCommodity* c = VeskDataLib::QueryCommodity(current)) {
    map->AddString("CommoditySymbol", c->GetSymbol());
    map->AddString("StockUnderlyingSymbol", CommodityHelper::GetUnderlyingSymbol(c));
    const CString date = CommodityHelper::GetContractDate(c);
    if (!date.IsEmpty()) map->AddString("StockUnderlyingContractSerise", date);
    map->AddString("TFSGroup", CString(c->GetID()).Left(3));
  }
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
}
