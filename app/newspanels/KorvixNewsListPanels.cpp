#include "KorvixNewsListPanels.h"

#include "CGlobalSetting.h"
#include "CVeskSerializableMap.h"

namespace {

constexpr const char* kStockNewsTitle = "《個股新聞》";

// Right after the daily clear the news is not there yet: the opener says so in the parameters.
bool NewsListOpenedFromClear(CKorvixBaseView& view) {
  IKorvixPanelFrame* frame = view.GetPanelFrame();
  CVeskSerializableMap* map = frame ? frame->GetParamMap() : nullptr;
  return map && !map->IsEmpty() && map->QueryInteger("FromClearPanel", 0) != 0;
}

}  // namespace

void GetLastNewsPosition(int market, int& group, int& serial) {
  group = 0;
  serial = -1;
  const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  switch (market) {
    case 3: setting.GetLastTWRealNewsInfo(group, serial); break;
    case 4: setting.GetLastHKNewsInfo(group, serial); break;
    case 5: setting.GetLastTWFinanceNewsInfo(group, serial); break;
    default: break;
  }
}

IMPLEMENT_DYNAMIC(CKorvixMarketNewsPanel, CKorvixNewsPanel)

BEGIN_MESSAGE_MAP(CKorvixMarketNewsPanel, CKorvixNewsPanel)
  ON_WM_CREATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CKorvixMarketNewsPanel::CKorvixMarketNewsPanel(int market) : m_market(market) {}

int CKorvixMarketNewsPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixNewsPanel::OnCreate(cs) == -1) return -1;
  VeskConfig::CGlobalSetting::Instance().SetLastGroupNewsMarket(static_cast<unsigned>(m_market));
  if (NewsListOpenedFromClear(*this)) SetTimer(kFillTimer, kFillDelay, nullptr);
  else FillSource();
  return 0;
}

void CKorvixMarketNewsPanel::FillSource() {
  int group = 0, serial = -1;
  GetLastNewsPosition(m_market, group, serial);
  SetNewsSource(2, group, serial, 0, m_market);
}

void CKorvixMarketNewsPanel::OnTimer(UINT_PTR id) {
  if (id == kFillTimer) {
    KillTimer(kFillTimer);
    FillSource();
    return;
  }
  CKorvixBaseView::OnTimer(id);
}

#define KORVIX_IMPLEMENT_MARKET_NEWS_PANEL(ClassName, Id, Market) \
  IMPLEMENT_DYNCREATE(ClassName, CKorvixMarketNewsPanel)
KORVIX_MARKET_NEWS_PANELS(KORVIX_IMPLEMENT_MARKET_NEWS_PANEL)
#undef KORVIX_IMPLEMENT_MARKET_NEWS_PANEL

IMPLEMENT_DYNCREATE(CKorvix_12_5_1_Panel, CKorvixNewsStockPanel)

BEGIN_MESSAGE_MAP(CKorvix_12_5_1_Panel, CKorvixNewsStockPanel)
  ON_WM_CREATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

int CKorvix_12_5_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixNewsStockPanel::OnCreate(cs) == -1) return -1;
  if (NewsListOpenedFromClear(*this)) SetTimer(kFillTimer, kFillDelay, nullptr);
  else SetTitleName(kStockNewsTitle);
  return 0;
}

void CKorvix_12_5_1_Panel::OnTimer(UINT_PTR id) {
  if (id == kFillTimer) {
    KillTimer(kFillTimer);
    SetTitleName(kStockNewsTitle);
    return;
  }
  CKorvixBaseView::OnTimer(id);
}
