#include "KorvixWebInfoPanels.h"

#include "CGlobalSetting.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskCommodity.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskSerializableMap.h"
#include "PanelRegistry.h"
#include "VeskDataInterface.h"

namespace {

constexpr const char* kStockPageHelp = " [Home/End] 上一股/下一股 [+/-] 切換項目 [ESC] 回上頁 ";
constexpr const char* kMarketPageHelp = " [+/-] 切換項目 [ESC] 回上頁 ";

// The catalogue titles name the regional markets shorter than the pages' categories.
const struct {
  const char* title;
  const char* category;
} kRegionalCategories[] = {{"港股", "香港股市"}, {"滬股", "上海股市"}, {"深股", "深圳股市"}};

CString WebUrlKey(const char* key) {
  CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting();
  return web ? web->QueryString_WebURL("WEBURL", key, "") : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(KorvixWebInfoPanel, CKorvixHtmlPanelEx)

BEGIN_MESSAGE_MAP(KorvixWebInfoPanel, CKorvixHtmlPanelEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

#define KORVIX_IMPLEMENT_WEB_INFO_PANEL(ClassName, Id, Scope, Query) IMPLEMENT_DYNCREATE(ClassName, KorvixWebInfoPanel)
KORVIX_WEB_INFO_PANELS(KORVIX_IMPLEMENT_WEB_INFO_PANEL)
#undef KORVIX_IMPLEMENT_WEB_INFO_PANEL

int KorvixWebInfoPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixHtmlPanelEx::OnCreate(cs) == -1) return -1;
  OnPanelCreated();
  return 0;
}

void KorvixWebInfoPanel::LoadPage(const SWebInfoPage& page) {
  const IPanelIdentity* identity = GetPanelIdentity();
  if (!identity) return;
  m_page = page;
  const PanelId id = identity->GetPanelId();
  m_pageKey.Format("F9_%u_%u", (id >> 8) & 0xFFu, id >> 16);
  m_hongKong = ((id >> 8) & 0xFFu) == 6;
  // The catalogue title is "類別-標題".
  const PanelRegistration* row = PanelRegistry::Instance().FindPanel(id);
  const CString title = row ? row->title : CString();
  const int dash = title.Find('-');
  CString category = dash > 0 ? title.Left(dash) : CString();
  const CString pageTitle = dash > 0 ? title.Mid(dash + 1) : title;
  for (const auto& regional : kRegionalCategories)
    if (category == regional.title) category = regional.category;

  if (m_page.scope == SWebInfoPage::kStockPage) {
    // The commodity the opening panel handed over, else the last one shown.
    uint32_t commodity = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
    IKorvixPanelFrame* frame = GetPanelFrame();
    if (CVeskSerializableMap* params = frame ? frame->GetParamMap() : nullptr) {
      if (const char* symbol = params->QueryString("CommoditySymbol"))
        commodity = VeskDataLib::QueryCommodityIDBySymbol(symbol);
      else if (params->IsExist("CommodityID"))
        commodity = static_cast<uint32_t>(params->QueryInteger("CommodityID", -1));
    }
    if (VeskDataLib::QueryCommodity(commodity)) m_commodityId = commodity;
  }
  std::deque<CString> categories, tabNames;
  std::deque<PanelId> tabPanels;
  int categoryIndex = -1, tabIndex = -1;
  InitPage(id, category, pageTitle, categories, tabNames, tabPanels, categoryIndex, tabIndex);
  FillTabItems(tabNames, categoryIndex, tabIndex);
  SetHelpText(m_page.scope == SWebInfoPage::kStockPage ? kStockPageHelp : kMarketPageHelp);
  ShowPage();
}

CString KorvixWebInfoPanel::PageAddress() const {
  const CString host = WebUrlKey("F9WEB_HOST"), page = WebUrlKey(m_pageKey);
  if (host.IsEmpty() || page.IsEmpty()) return CString();
  CString address;
  address.Format("http://%s:%s/%s/%s%s", host.GetString(), WebUrlKey("Port").GetString(),
                 WebUrlKey(m_hongKong ? "F9_HK_Path" : "F9_TW_Path").GetString(), page.GetString(), m_page.query);
  if (m_page.scope == SWebInfoPage::kStockPage) {
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
    if (!commodity) return CString();
    address += commodity->GetSymbol();
  }
  return address;
}

void KorvixWebInfoPanel::ShowPage() {
  CString left, right;
  if (m_page.scope == SWebInfoPage::kStockPage) {
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId)) {
      left.Format("%s  %s", commodity->GetSymbol(), commodity->GetName());
      right = FormatMarketTypeLabel(static_cast<int>(commodity->GetType()));
    }
  }
  SetInfoBar(CString("《") + m_category + "》", m_pageTitle, right, left);
  // Without an address the web area stays blank.
  const CString address = PageAddress();
  if (address.IsEmpty()) return;
  if (m_page.scope == SWebInfoPage::kCallbackPage)
    NavigateWithExternal(address);
  else
    NavigateTo(address);
}

void KorvixWebInfoPanel::StepCommodity(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || commodityId == m_commodityId) return;
  m_commodityId = commodityId;
  // The other pages of the group open on it.
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodityId, static_cast<unsigned>(commodity->GetType()));
  ShowPage();
}

int KorvixWebInfoPanel::OnPanelKey(int code) {
  switch (code) {
    case 3:
    case 4:
      if (m_page.scope != SWebInfoPage::kStockPage) return 0;
      StepCommodity(code == 3 ? PrevCommodity() : NextCommodity());
      return 1;
    case 14:
      SelectNextTab();
      return 1;
    case 15:
      SelectPrevTab();
      return 1;
    default:
      return CKorvixHtmlPanelEx::OnPanelKey(code);
  }
}

void KorvixWebInfoPanel::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_commodityId);
  if (!commodity) return;
  map->AddString("CommoditySymbol", commodity->GetSymbol());
  map->AddInteger("CommodityID", static_cast<int32_t>(m_commodityId));
}
