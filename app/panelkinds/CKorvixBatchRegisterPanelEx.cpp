#include "CKorvixBatchRegisterPanelEx.h"

#include <vector>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "PanelBandLayout.h"
#include "PanelId.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "ReportPanelSkeleton.h"
#include "TypedInputInterpreter.h"
#include "VeskDataInterface.h"
#include "platform/Gdi.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kBatchDisplayTypes = 6;
constexpr int kBatchMaxSymbol = 13;
constexpr UINT kBatchFavouritesBase = 20030, kBatchFavouritesLast = 20049;
constexpr PanelId kBatchChartPanel = MakePanelId(7, 1, 1);

CString BatchSymbolOf(uint32_t commodityId) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  return commodity ? CString(commodity->GetSymbol()) : CString();
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixBatchRegisterPanelEx, CKorvixAutoLayoutBaseView)

#define KORVIX_BATCH_REPORT_NOTIFY(code, handler)                                                     \
  AFX_CMD_ENTRY(WM_COMMAND, code, CKorvixBatchRegisterPanelEx::kReportId, CKorvixBatchRegisterPanelEx::kReportId, \
                self->handler(); return TRUE;)

BEGIN_MESSAGE_MAP(CKorvixBatchRegisterPanelEx, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  KORVIX_BATCH_REPORT_NOTIFY(0, OnReportActivate)
  KORVIX_BATCH_REPORT_NOTIFY(1, OnReportSelChange)
  KORVIX_BATCH_REPORT_NOTIFY(2, OnReportPageChange)
  ON_WM_INITMENU()
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_RBUTTONDOWN()
  ON_WM_TIMER()
END_MESSAGE_MAP()

#undef KORVIX_BATCH_REPORT_NOTIFY

CKorvixBatchRegisterPanelEx::CKorvixBatchRegisterPanelEx() = default;

CKorvixBatchRegisterPanelEx::~CKorvixBatchRegisterPanelEx() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
}

int CKorvixBatchRegisterPanelEx::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kInfoBarId, {0, 0}, {100, 5}}, {kReportId, {0, 5}, {100, 100}},
                                {kSmallChartId, {0, 0}, {0, 0}}, {kFiveLevelId, {0, 0}, {0, 0}}});
  const CRect none(0, 0, 0, 0);
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, none, this, kInfoBarId)) return -1;
  if (!m_report.Create(none, this, kReportId)) return -1;
  if (!m_smallChart.Create(WS_CHILD | WS_VISIBLE, none, this, kSmallChartId)) return -1;
  if (!m_fiveLevel.Create(WS_CHILD | WS_VISIBLE, none, this, kFiveLevelId)) return -1;
  m_infoBar.SetBKStyle(CKorvixInfoBarEx::eBkTwoHalves);
  m_infoBar.SetTitleBarBkColor(0x6C3600, 0x934900, 0xCA6500);
  InitSearchBar();
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) {
      const int type = params->QueryInteger("DisplayType", m_displayType);
      if (type >= 0 && type < kBatchDisplayTypes) m_displayType = type;
    }
  }
  SetTimer(kSearchTimer, 10, nullptr);
  ShowMarketStrip();
  InitMarketStripLabels();
  ShowLatestMessage();
  m_showSmallChart = VeskConfig::CUserSetting::Instance().GetInt("IsShowSmallChart", 0, "F_3_6");
  ApplySmallChartLayout();
  return 0;
}

void CKorvixBatchRegisterPanelEx::OnDestroy() {
  if (m_menu.GetSafeHmenu()) m_menu.DestroyMenu();
  if (m_report.GetSafeHwnd()) m_report.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

uint32_t CKorvixBatchRegisterPanelEx::CurrentCommodity() const {
  return m_report.GetSafeHwnd() ? m_report.GetCurrentCommodityID() : 0xFFFFFFFFu;
}

void CKorvixBatchRegisterPanelEx::ApplySmallChartLayout() {
  CRect client;
  GetClientRect(&client);
  CString line;
  line.Format(" 開啟 %s", m_searchName.GetString());
  if (m_showSmallChart) {
    const uint32_t current = CurrentCommodity();
    m_smallChart.SetCommodityID(current);
    m_fiveLevel.SetCommodityID(current);
    line += "[含走勢]";
  }
  if (IKorvixPanelFrame* frame = GetPanelFrame()) frame->WritePanelLog(line);
  OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CKorvixBatchRegisterPanelEx::ToggleSmallCharts() {
  m_showSmallChart = m_showSmallChart ? 0 : 1;
  ApplySmallChartLayout();
}

void CKorvixBatchRegisterPanelEx::OnSize(UINT type, int cx, int cy) {
  if (!TakeSettledClientSize(*this, m_layout, cx, cy)) return;
  const CPoint origin(0, 0), barEnd(cx, kInfoBarHeight), end(cx, cy);
  m_layout.SetItemRect(kInfoBarId, &origin, &barEnd);
  if (!m_showSmallChart) {
    m_layout.SetItemRect(kSmallChartId, &origin, &origin);
    m_layout.SetItemRect(kFiveLevelId, &origin, &origin);
    const CPoint reportStart(0, kInfoBarHeight);
    m_layout.SetItemRect(kReportId, &reportStart, &end);
  } else {
    unsigned size = 12;
    if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
      size = holder->ConvertReportLevelToSize(CLineFont::ReportFontLevel2);
    if (CFont* font = m_lineFont.GetLevelFont(size)) {
      m_smallChart.SetCtrlFont(font);
      m_fiveLevel.SetCtrlFont(font);
    }
    const int bottom = kInfoBarHeight + 8 * static_cast<int>(size);
    const int half = cx / 2;
    const CPoint chartStart(0, kInfoBarHeight), chartEnd(half, bottom), fiveStart(half, kInfoBarHeight),
        fiveEnd(cx, bottom), reportStart(0, bottom);
    m_layout.SetItemRect(kSmallChartId, &chartStart, &chartEnd);
    m_layout.SetItemRect(kFiveLevelId, &fiveStart, &fiveEnd);
    m_layout.SetItemRect(kReportId, &reportStart, &end);
  }
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  m_report.ReBatchRegisterScreenID();
}

void CKorvixBatchRegisterPanelEx::OnTimer(UINT_PTR id) {
  if (id == kSearchTimer) {
    KillTimer(kSearchTimer);
    RunSearch();
    RedrawStatusBar(-1);
  }
  CKorvixBaseView::OnTimer(id);
}

void CKorvixBatchRegisterPanelEx::OnSetFocus(CWnd*) {
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

void CKorvixBatchRegisterPanelEx::OnReportActivate() {
  const uint32_t current = CurrentCommodity();
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(current);
  if (!commodity) return;
  CString sector = m_report.GetCurrentTargetSector();
  if (!sector.IsEmpty()) {
    if (ExecuteInput(GetInputCommandMap(), this, GetPanelIdentity(), sector) != 0) return;
  }
  CString symbol = commodity->GetSymbol();
  if (symbol.GetLength() > kBatchMaxSymbol) return;
  if (OnInputCommand(&symbol) != 0) return;
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox | kPartMessage);
}

void CKorvixBatchRegisterPanelEx::OnReportSelChange() {
  const uint32_t current = CurrentCommodity();
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(current)) {
    const CString symbol = commodity->GetSymbol();
    if (symbol.GetLength() <= kBatchMaxSymbol) {
      SetInputText(symbol.GetLength(), symbol);
      RedrawStatusBar(kPartInputBox);
    }
  }
  if (m_showSmallChart) {
    m_smallChart.SetCommodityID(current);
    m_fiveLevel.SetCommodityID(current);
  }
}

void CKorvixBatchRegisterPanelEx::OnReportPageChange() {
  RedrawStatusBar(kPartMessage);
  m_report.ReBatchRegisterScreenID();
}

void CKorvixBatchRegisterPanelEx::StepDisplayType(bool up) {
  int next = m_displayType + (up ? 1 : -1);
  if (next >= kBatchDisplayTypes) next = 0;
  if (next < 0) next = kBatchDisplayTypes - 1;
  if (next == m_displayType) return;
  m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(next));
  m_displayType = next;
}

int CKorvixBatchRegisterPanelEx::OnPanelKey(int code) {
  if (MoveReportByKey(m_report, code)) return 1;
  switch (code) {
    case 2:
      ToggleSmallCharts();
      return 1;
    case 7: {
      const CString typed = GetInputText();
      if (!typed.IsEmpty()) AddToSelfSelectGroup(-1, CString(typed));
      return 1;
    }
    case 14:
    case 15:
      StepDisplayType(code == 14);
      return 1;
    default:
      // The market strip's key among others.
      return CKorvixAutoLayoutBaseView::OnPanelKey(code);
  }
}

BOOL CKorvixBatchRegisterPanelEx::PreTranslateMessage(MSG* msg) {
  if (ForwardRightClick(msg)) return TRUE;
  if (m_captureTyping && (msg->message == WM_CHAR || msg->message == WM_UNICHAR || msg->message == WM_IME_CHAR)) {
    if (msg->wParam != 13) {
      CString typed;
      typed.Format("%c", static_cast<int>(msg->wParam));
      m_typedText += typed;
      return CKorvixBaseView::PreTranslateMessage(msg);
    }
    if (!m_typedText.IsEmpty()) {
      ClearInputText();
      CString typed = m_typedText;
      m_typedText.Empty();
      OnInputCommand(&typed);
      return TRUE;
    }
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

void CKorvixBatchRegisterPanelEx::OnRButtonDown(UINT, CPoint) { TrackContextMenuAtCursor(m_menu, this); }

void CKorvixBatchRegisterPanelEx::OnInitMenu(CMenu* menu) {
  if (!menu || menu->GetSafeHmenu() != m_menu.GetSafeHmenu()) return;
  AppendPanelMenuItems(menu);
  BuildContextMenu(menu, m_displayType);
}

void CKorvixBatchRegisterPanelEx::BuildContextMenu(CMenu* menu, int displayType) {
  // Past twenty groups the items reach the panel's own commands, which add nothing.
  AppendFavouritesSubmenu(*menu, kBatchFavouritesBase);
  menu->AppendMenu(MF_SEPARATOR);
  AppendReportLayoutItems(*menu, displayType);
  menu->AppendMenu(MF_STRING, 20020, "開啟走勢圖及五筆價量\t\t\tSpace");
  AppendReportJumpItems(*menu, 20005);
}

BOOL CKorvixBatchRegisterPanelEx::OnMenuCommand(UINT command) {
  if (command >= kFirstPanelCommand) {
    OnPanelMenuCommand(command);
  } else if (HandleReportCommand(command) == 0) {
    OnAddToGroup(command);
  }
  return TRUE;
}

int CKorvixBatchRegisterPanelEx::HandleReportCommand(UINT command) {
  if (command >= 20011 && command <= 20016) {
    m_displayType = static_cast<int>(command - 20011);
    m_report.SetDisplayType(static_cast<CKorvixQuotaReport::enDisplayType>(m_displayType));
    return 1;
  }
  if (HandleReportMoveCommand(m_report, command, "")) return 1;
  switch (command) {
    case 20005:
      GoBackPanel();
      return 1;
    case 20020:
      ToggleSmallCharts();
      return 1;
    case 20021:
      OpenPanel(kBatchChartPanel, true, nullptr);
      return 1;
    case 20022:
      OpenTAPanel();
      return 1;
    case 20023:
      OpenStockOverviewPanel();
      return 1;
    case 20024:
      if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(CurrentCommodity()))
        OpenStockNewsPanel(commodity->GetType());
      return 1;
    default:
      return 0;
  }
}

void CKorvixBatchRegisterPanelEx::OnAddToGroup(UINT command) {
  if (command >= kBatchFavouritesBase && command <= kBatchFavouritesLast) {
    const CString symbol = BatchSymbolOf(CurrentCommodity());
    if (!symbol.IsEmpty()) AddToSelfSelectGroup(static_cast<int>(command - kBatchFavouritesBase), symbol);
  }
  if (m_report.GetSafeHwnd()) m_report.SetFocus();
}

CString CKorvixBatchRegisterPanelEx::PageIndicatorText() const {
  CString text;
  if (!m_report.GetSafeHwnd()) return text;
  const int pages = m_report.GetDMTotalPageCount();
  const int page = m_report.GetDMCurrentPageNo() + 1;
  if (pages > 0 && page >= 0) text.Format("%d/%d頁", page, pages);
  return text;
}

void CKorvixBatchRegisterPanelEx::DrawStatusMessage(CDC* dc, const RECT& cell) {
  const CString text = PageIndicatorText();
  if (text.IsEmpty()) {
    dc->FillSolidRect(&cell, PanelLayoutColor(3));
    CKorvixBaseView::DrawStatusMessage(dc, cell);
    return;
  }
  const RECT rest = DrawPageIndicatorCell(dc, cell, text, PanelLayoutColor(3), PanelLayoutColor(9));
  if (rest.left < rest.right) CKorvixBaseView::DrawStatusMessage(dc, rest);
}

void CKorvixBatchRegisterPanelEx::SaveStateToHistory(CVeskSerializableMap* map) {
  m_report.SaveFieldSetting(static_cast<KorvixReportLayout::ESaveUsMode>(0));
  const uint32_t current = CurrentCommodity();
  if (map) {
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(current)) {
      map->AddString("CommoditySymbol", commodity->GetSymbol());
      VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(current, commodity->GetType());
    }
    map->AddInteger("bIsShowSmallChart", m_showSmallChart);
  }
  VeskConfig::CUserSetting::Instance().SetInt(m_showSmallChart, "IsShowSmallChart", "F_3_6");
}

void CKorvixBatchRegisterPanelEx::LoadPanelState(CVeskSerializableMap* map) {
  m_report.LoadFieldSetting("BatchRegisterReport");
  CKorvixQuotaReport::enDisplayType type{};
  m_report.GetDisplayType(type);
  m_displayType = static_cast<int>(type);
  m_report.SetDisplayType(type);
  if (map && map->IsExist("CommoditySymbol"))
    m_focusCommodity = VeskDataLib::QueryCommodityIDBySymbol(map->QueryString("CommoditySymbol"));
  if (m_focusCommodity != 0xFFFFFFFFu) {
    m_report.SetLastFocusCommodityID(m_focusCommodity);
    m_report.MoveToCommodityIDPosition(m_focusCommodity, TRUE);
  }
}

void CKorvixBatchRegisterPanelEx::SavePanelState(CVeskSerializableMap* map) {
  if (!map) return;
  map->AddInteger("DisplayType", m_displayType);
  const uint32_t current = CurrentCommodity();
  const CString symbol = BatchSymbolOf(current);
  if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
  map->AddInteger("CommodityID", static_cast<int32_t>(current));
}

int CKorvixBatchRegisterPanelEx::FocusCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  m_report.MoveToCommodityIDPosition(commodityId, TRUE);
  m_focusCommodity = commodityId;
  return 1;
}

int CKorvixBatchRegisterPanelEx::SuspendDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return SuspendPanelTriggers(*this, map, BatchSymbolOf(m_focusCommodity));
}

int CKorvixBatchRegisterPanelEx::ResumeDataTriggers(WPARAM, CVeskSerializableMap* map) {
  return ResumePanelTriggers(*this, map, ResumeGuard::kStoredKnownCommodity,
                             [this](uint32_t id) { FocusCommodity(id); });
}
