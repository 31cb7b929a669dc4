// The main frame's splitter: the panel pane with its history, the lower strip, and the messages
// by which panels open panels, activate panes and switch the strip.
#include "CDummyView.h"
#include "CGlobalSetting.h"
#include "CKorvixExtraInfo.h"
#include "CKorvixMainFrame.h"
#include "CKorvixOTRDM.h"
#include "CVeskCommodity.h"
#include "KorvixConstants.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "PanelViewMessages.h"
#include "VeskDataInterface.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

const char* const CKorvixMainFrame::kOrderLoginNeededText = "啟動下單功能前，請先進行委成回登入(Ctrl+L)!";
const char* const CKorvixMainFrame::kOrderRightMissingText = "無使用下單功能的權限!";
const char* const CKorvixMainFrame::kStartPageClosedText = "預設畫面 %d 未開放，改開本群組的預設畫面";
const char* const CKorvixMainFrame::kStartPageRefusedText = "預設畫面 %d 無法開啟，改開本群組的預設畫面：%s";

namespace {

// Panels that re-select their content when chosen again while shown, and the message they get.
struct FrameReselectRow {
  PanelId panel;
  UINT message;
};
const FrameReselectRow kFrameReselectRows[] = {
    {MakePanelId(12, 1, 1), CKorvixMainFrame::kNewsDetailReselectMessage},
    {MakePanelId(7, 1, 1), CKorvixMainFrame::kPVChartReselectMessage},
};

// The order-record panels and the trading switch each needs beside the report login.
enum class FrameOrderMarket { kStock, kFutures };
struct FrameOrderRecordRow {
  PanelId panel;
  FrameOrderMarket market;
};
const FrameOrderRecordRow kFrameOrderRecordRows[] = {
    {MakePanelId(11, 9, 1), FrameOrderMarket::kStock},
    {MakePanelId(11, 9, 2), FrameOrderMarket::kStock},
    {MakePanelId(11, 9, 3), FrameOrderMarket::kFutures},
    {MakePanelId(11, 9, 6), FrameOrderMarket::kFutures},
};

constexpr PanelId kFramePVChartPanel = MakePanelId(7, 1, 1);

bool FrameReportLoggedIn() {
  const CKorvixOTRDM* reports = CKorvixOTRDM::Instance();
  return reports && reports->IsLogin() != 0;
}

}  // namespace

BOOL CKorvixMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
  // The panel pane over the lower strip; the strip stays hidden until a panel asks for it.
  if (!m_splitter.CreateStatic(this, 2, 1)) return FALSE;
  if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CDummyView), CSize(0, 0), nullptr)) return FALSE;
  if (!m_splitter.CreateView(1, 0, RUNTIME_CLASS(CKorvixExtraInfo), CSize(0, 0), nullptr)) return FALSE;
  m_splitter.HideLowerRow();
  return TRUE;
}

CView* CKorvixMainFrame::GetPaneView() const {
  return m_splitter.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CView, m_splitter.GetPane(0, 0)) : nullptr;
}

CKorvixExtraInfo* CKorvixMainFrame::GetExtraInfo() const {
  return m_splitter.GetSafeHwnd() ? DYNAMIC_DOWNCAST(CKorvixExtraInfo, m_splitter.GetPane(1, 0)) : nullptr;
}

bool CKorvixMainFrame::PaneOfId(UINT paneId, int& row, int& col) const {
  const int index = static_cast<int>(paneId) - AFX_IDW_PANE_FIRST;
  if (index < 0 || index >= 16 * 16) return false;
  row = index / 16;
  col = index % 16;
  return row < m_splitter.GetRowCount() && col < m_splitter.GetColumnCount();
}

const char* CKorvixMainFrame::OrderRecordPanelRefusal(PanelId panel) {
  const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  for (const FrameOrderRecordRow& row : kFrameOrderRecordRows) {
    if (row.panel != panel) continue;
    const bool allowed =
        row.market == FrameOrderMarket::kStock ? settings.IsEnableStockTrade() : settings.IsEnableFutureTrade();
    if (!allowed) return kOrderRightMissingText;
    if (!FrameReportLoggedIn()) return kOrderLoginNeededText;
    return nullptr;
  }
  return nullptr;
}

bool CKorvixMainFrame::CheckOrderRecordPanel(PanelId panel) {
  const char* refusal = OrderRecordPanelRefusal(panel);
  if (!refusal) return true;
  MessageBox(refusal, AfxGetAppName(), MB_OK | MB_ICONINFORMATION);
  return false;
}

int CKorvixMainFrame::OpenStartPage(int quickCode, int fallbackQuickCode) {
  PanelCommandTable& table = PanelCommandTable::Instance();
  const auto openable = [](PanelId panel) {
    return panel != static_cast<PanelId>(-1) && GetPanelRegistry()->FindPanel(panel) && !OrderRecordPanelRefusal(panel);
  };
  const PanelId named = table.FindPanelByQuickCode(quickCode);
  if (openable(named)) return OpenPanelByQuickCode(quickCode);
  // No box at start-up: the group's own first page opens, and its status bar says why.
  CString why;
  if (const char* refusal = named != static_cast<PanelId>(-1) ? OrderRecordPanelRefusal(named) : nullptr)
    why.Format(kStartPageRefusedText, quickCode, refusal);
  else
    why.Format(kStartPageClosedText, quickCode);
  PanelId instead = 0;
  const int group = quickCode >= 10000 && quickCode <= 99999 ? (quickCode / 100) % 100 : 0;
  if (group < 1 || group > 12 || !table.GetGroupDefault(FunctionKeyGroupCommand(group), instead) || !openable(instead))
    instead = table.FindPanelByQuickCode(fallbackQuickCode);
  if (!openable(instead)) return 0;
  if (const PanelRegistration* row = GetPanelRegistry()->FindPanel(instead)) {
    CString line;
    line.Format(" 開啟[ %s ]", row->title.GetString());
    WritePanelLog(line);
  }
  if (!OpenPanel(AFX_IDW_PANE_FIRST, instead, &m_params)) return 0;
  if (CView* view = GetPaneView()) view->SendMessage(WM_KORVIX_STATUS_TEXT, 0, reinterpret_cast<LPARAM>(why.GetString()));
  return 1;
}

int CKorvixMainFrame::OpenPanel(UINT paneId, PanelId panel, CVeskSerializableMap* params) {
  int row = 0, col = 0;
  if (!PaneOfId(paneId, row, col)) {
    if (params) params->Clear();
    return 0;
  }
  const std::deque<CKorvixSplitterWnd::HistoryEntry>* history = m_splitter.GetHistory(row, col);
  if (history && !history->empty() && history->back().panel == panel) {
    // The panel already shown keeps its view and what the user set in it. Some panels show their
    // latest choice again; with parameters, the views redraw. A commodity asked for becomes that
    // latest choice, or a chart already shown would keep its old stock.
    if (params) {
      const uint32_t asked = static_cast<uint32_t>(params->QueryInteger("CommodityID", -1));
      if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(asked))
        VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(asked, static_cast<unsigned>(commodity->GetType()));
    }
    for (const FrameReselectRow& reselect : kFrameReselectRows)
      if (reselect.panel == panel) SendMessageToDescendants(reselect.message, 0, 0, TRUE, TRUE);
    if (params) {
      params->Clear();
      for (int r = 0; r < m_splitter.GetRowCount(); ++r)
        if (CWnd* pane = m_splitter.GetPane(r, 0)) pane->Invalidate();
    }
    return 1;
  }
  if (!CheckOrderRecordPanel(panel)) {
    if (params) params->Clear();
    return 1;
  }
  // A panel counts its own use when it closes.
  if (!GetPanelRegistry()->FindPanel(panel)) {
    if (params) params->Clear();
    return 0;
  }
  CVeskSerializableMap& map = params ? *params : m_params;
  map.AddInteger("PanelID", static_cast<int32_t>(panel));
  const int made = ShowPanel(row, col, panel, &map) ? 1 : 0;
  map.Clear();
  return made;
}

int CKorvixMainFrame::CreatePanelView(UINT paneId, PanelId panel) {
  int row = 0, col = 0;
  if (!PaneOfId(paneId, row, col)) return 0;
  return ShowPanel(row, col, panel, &m_params) ? 1 : 0;
}

bool CKorvixMainFrame::ShowPanel(int row, int col, PanelId panel, const CVeskSerializableMap* params) {
  CRuntimeClass* viewClass = GetPanelRegistry()->GetViewClass(panel);
  if (!viewClass || !m_splitter.ShowPanel(row, col, panel, viewClass, params)) return false;
  // A panel writes the caption itself when it becomes active; any other view gets the row's title.
  if (!dynamic_cast<CKorvixBaseView*>(m_splitter.GetPane(row, col)))
    if (const PanelRegistration* entry = GetPanelRegistry()->FindPanel(panel)) SetWindowText(entry->title);
  return true;
}

void CKorvixMainFrame::GoBackPanel() {
  int row = 0, col = 0;
  if (!m_splitter.GetActivePane(&row, &col)) row = col = 0;
  GoBackInPane(static_cast<UINT>(m_splitter.IdFromRowCol(row, col)));
}

int CKorvixMainFrame::GoBackInPane(UINT paneId) {
  int row = 0, col = 0;
  if (!PaneOfId(paneId, row, col)) return 0;
  return m_splitter.GoBack(row, col);
}

LRESULT CKorvixMainFrame::OnLowerArea(WPARAM mode, LPARAM) {
  if (mode > 1) return 0;
  CKorvixExtraInfo* strip = GetExtraInfo();
  if (!strip) return 0;
  if (mode == 1) {
    // The frame's own order check: a trading switch and the report login.
    const VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
    if (!(settings.IsEnableStockTrade() || settings.IsEnableFutureTrade()) || !FrameReportLoggedIn()) return 0;
  }
  if (m_splitter.IsLowerRowShown() && m_lowerMode == static_cast<int>(mode)) {
    // The same mode again hides the strip.
    if (m_splitter.GetActivePane() == strip) m_splitter.SetActivePane(0, 0);
    m_splitter.HideLowerRow();
  } else {
    m_lowerMode = static_cast<int>(mode);
    strip->SetMode(mode == 1 ? CKorvixExtraInfo::kOrderEntryMode : CKorvixExtraInfo::kInformationMode);
    m_splitter.ShowLowerRow(mode == 1 ? kOrderAreaHeight : kInformationAreaHeight);
    if (mode == 1) {
      // The order is typed at once: the strip takes the keys, its line's first field the focus.
      OnActivatePane(1, 0);
      strip->GetOrderDisplay().FocusFirstStep();
    }
  }
  // The panel above hears of it (a report panel pages to its end).
  if (CView* view = GetPaneView()) view->SendMessage(kLowerAreaMessage, mode, 0);
  return 1;
}

LRESULT CKorvixMainFrame::OnActivatePane(WPARAM rowArg, LPARAM colArg) {
  int row = static_cast<int>(rowArg), col = static_cast<int>(colArg);
  CWnd* target = m_splitter.GetPane(row, col);
  if (!target) return 0;
  if (CKorvixExtraInfo* strip = GetExtraInfo(); strip && target == strip) {
    // A hidden strip is not activated; one that shows the two-sided boxes leaves the keys to the
    // panel above.
    if (!m_splitter.IsLowerRowShown() || strip->GetKeyHelpText().Find(KorvixConstants::kAltEMark) >= 0) row = col = 0;
  }
  int activeRow = -1, activeCol = -1;
  if (m_splitter.GetActivePane(&activeRow, &activeCol) && activeRow == row && activeCol == col) return 0;
  m_splitter.SetActivePane(row, col);
  if (CKorvixExtraInfo* strip = GetExtraInfo(); strip && m_splitter.IsLowerRowShown()) strip->Invalidate();
  return 1;
}

LRESULT CKorvixMainFrame::OnShowCommodity(WPARAM commodityArg, LPARAM panelArg) {
  const uint32_t commodityId = static_cast<uint32_t>(commodityArg);
  const PanelId panel = static_cast<PanelId>(panelArg);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(
      commodityId, commodity ? static_cast<unsigned>(commodity->GetType()) : 0u);
  if (GetPanePanel() == panel) {
    if (CView* view = GetPaneView()) return view->SendMessage(kShowCommodityMessage, commodityArg, panelArg);
    return 0;
  }
  m_params.AddInteger("CommodityID", static_cast<int32_t>(commodityId));
  return OpenPanel(AFX_IDW_PANE_FIRST, panel, &m_params);
}

int CKorvixMainFrame::OpenPanelFromClearPanel(PanelId panel) {
  m_params.AddInteger("FromClearPanel", 1);
  return OpenPanel(AFX_IDW_PANE_FIRST, panel, &m_params);
}

void CKorvixMainFrame::OrderReportLoginChanged(bool loggedIn) {
  if (!loggedIn) {
    for (int row = 0; row < m_splitter.GetRowCount(); ++row)
      for (int col = 0; col < m_splitter.GetColumnCount(); ++col)
        if (GetPanelRegistry()->IsOrderLoginPanel(m_splitter.GetPanePanel(row, col))) m_splitter.GoBack(row, col);
  }
  PanelCommandTable::Instance().EnableOrderFunctionKeyPanels(loggedIn);
}

LRESULT CKorvixMainFrame::OnOpenPVChart(WPARAM, LPARAM) {
  const uint32_t last = VeskConfig::CGlobalSetting::Instance().GetLastCommodityID();
  if (VeskDataLib::IsValidCommodityID(last)) m_params.AddInteger("CommodityID", static_cast<int32_t>(last));
  return OpenPanel(AFX_IDW_PANE_FIRST, kFramePVChartPanel, &m_params);
}

BOOL CKorvixMainFrame::PreTranslatePanelAccelerators(MSG* msg) {
  if (msg->message != WM_SYSKEYDOWN) return FALSE;
  if (!(::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_SHIFT) & 0x8000))
    return FALSE;
  static const struct {
    WPARAM key;
    UINT command;
  } kPanelAccelerators[] = {{'C', 33002}, {'D', 33003}, {'E', 33004}, {'F', 33005}, {'Q', 33006}};
  for (const auto& accelerator : kPanelAccelerators) {
    if (msg->wParam != accelerator.key) continue;
    CView* view = GetPaneView();
    if (!view || !view->GetSafeHwnd()) return FALSE;
    view->SendMessage(WM_COMMAND, accelerator.command, 0);
    return TRUE;
  }
  return FALSE;
}
