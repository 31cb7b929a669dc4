#include "KorvixSentimentPanel.h"

#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "KorvixDataCtrlMessages.h"
#include "MarketPanelParts.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kSentimentListed = 20001, kSentimentOtc = 20002, kSentimentKindBase = 20003;
constexpr UINT kSentimentTechAnalysis = 20101;
constexpr const char* kSentimentSection = "F4_8_1";
const char* const kSentimentKinds[3] = {"內外盤量", "內外盤量(綜合)", "內外盤家數"};


}  // namespace

IMPLEMENT_DYNCREATE(CKorvix_4_8_1_Panel, CKorvixChartPanelFrame)

BEGIN_MESSAGE_MAP(CKorvix_4_8_1_Panel, CKorvixChartPanelFrame)
  ON_MESSAGE(WM_KORVIX_TITLEBAR_CHOICE, OnTitleBarButton)
  ON_WM_CREATE()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

CKorvix_4_8_1_Panel::CKorvix_4_8_1_Panel() : CKorvixChartPanelFrame(true), m_lineFont(this, true, true) {}

int CKorvix_4_8_1_Panel::OnCreate(LPCREATESTRUCT cs) {
  if (!CreateTitleBarOverChart(cs, m_chart, MarketPanelParts::kWideTitleBar)) return -1;
  m_titleBar.AddBtnImage("Market1_1.png", "Market1_2.png", 0, 0, "");
  m_titleBar.AddBtnImage("Market2_1.png", "Market2_2.png", 1, 0, "");
  m_titleBar.SetShowText("《大盤買賣氣》", 0);
  m_listedIndex = VeskDataLib::GetMarketGroupCommodityID(1, 0);
  m_otcIndex = VeskDataLib::GetMarketGroupCommodityID(2, 0);
  m_chart.SetCommodityID(m_listedIndex);
  m_titleBar.SetBtnClick(0, -1);
  if (CFont* font = m_lineFont.GetLevelFont(30)) m_chart.SetFont(font, 30);
  return 0;
}

void CKorvix_4_8_1_Panel::SelectMarket(int button) {
  if (button == 0) {
    m_market = 1;
    m_chart.SetCommodityID(m_listedIndex);
  } else if (button == 1) {
    m_market = 2;
    m_chart.SetCommodityID(m_otcIndex);
  }
}

void CKorvix_4_8_1_Panel::SetDisplayKind(int kind, BOOL redraw) {
  if (kind > 2) kind = 0;
  if (kind < 0) kind = 2;
  m_displayKind = kind;
  m_chart.SetDrawStyle(kind, redraw);
}

LRESULT CKorvix_4_8_1_Panel::OnTitleBarButton(WPARAM button, LPARAM) {
  SelectMarket(static_cast<int>(button));
  return 1;
}

void CKorvix_4_8_1_Panel::ShowNextMarket() {
  const int button = m_market == 1 ? 1 : 0;
  SelectMarket(button);
  m_titleBar.SetBtnClick(button, -1);
}

int CKorvix_4_8_1_Panel::OnPanelKey(int code) {
  if (TakePriceChartKey(m_chart, code, true)) return 1;
  switch (code) {
    case 16:
      SetDisplayKind(m_displayKind + 1, TRUE);
      return 1;
    default:
      return 0;
  }
}

void CKorvix_4_8_1_Panel::SaveStateToHistory(CVeskSerializableMap*) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  settings.SetInt(m_market, "MarketType", kSentimentSection);
  settings.SetInt(m_displayKind, "DrawStyle", kSentimentSection);
}

void CKorvix_4_8_1_Panel::LoadPanelState(CVeskSerializableMap*) {
  VeskConfig::CUserSetting& settings = VeskConfig::CUserSetting::Instance();
  m_market = settings.GetInt("MarketType", 1, kSentimentSection);
  SetDisplayKind(settings.GetInt("DrawStyle", 0, kSentimentSection), FALSE);
  if (m_market == 1 || m_market == 2) {
    SelectMarket(m_market - 1);
    m_titleBar.SetBtnClick(m_market - 1, -1);
  }
}

void CKorvix_4_8_1_Panel::SavePanelState(CVeskSerializableMap* map) {
  MarketPanelParts::SaveShownCommodity(map, m_chart.GetCurCommodityID());
}

void CKorvix_4_8_1_Panel::AppendMenuItems(CMenu& menu) {
  if (m_market == 1 || m_market == 2) {
    menu.AppendMenu(MF_STRING | (m_market == 1 ? MF_CHECKED : 0), kSentimentListed, "集中市場");
    menu.AppendMenu(MF_STRING | (m_market == 2 ? MF_CHECKED : 0), kSentimentOtc, "店頭市場");
    menu.AppendMenu(MF_SEPARATOR);
  }
  CMenu kinds;
  kinds.CreatePopupMenu();
  for (int kind = 0; kind < 3; ++kind)
    kinds.AppendMenu(MF_STRING | (kind == m_displayKind ? MF_CHECKED : 0), kSentimentKindBase + static_cast<UINT>(kind),
                     kSentimentKinds[kind]);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(kinds.Detach()), "圖形顯示\t\t/");
  menu.AppendMenu(MF_STRING, kSentimentTechAnalysis, STR_MENU_TA_ALT_F4);
}

BOOL CKorvix_4_8_1_Panel::OnMenuCommand(UINT command) {
  switch (command) {
    case kSentimentListed:
    case kSentimentOtc: {
      const int button = command == kSentimentListed ? 0 : 1;
      SelectMarket(button);
      m_titleBar.SetBtnClick(button, -1);
      DestroyContextMenu();
      break;
    }
    case kSentimentKindBase:
    case kSentimentKindBase + 1:
    case kSentimentKindBase + 2:
      SetDisplayKind(static_cast<int>(command - kSentimentKindBase), TRUE);
      DestroyContextMenu();
      break;
    default:
      TakeFrameCommand(command, kSentimentTechAnalysis);
      break;
  }
  return TRUE;
}
