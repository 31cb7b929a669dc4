// Button and tool-bar commands of the technical-analysis window, its three drop-down lists (K
// mode, drawing-object menu, indicator double menu) and the dialogs they open.
#include <algorithm>
#include <deque>
#include <vector>

#include "CKorvixDropDownDlg.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTAToolBar.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAObjectPosDlg.h"
#include "CVeskProductSelectDlg.h"
#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "platform/Clock.h"
#include "platform/CommonDialogs.h"
#include "platform/WindowApi.h"

namespace {

constexpr UINT kTAKModeList = 1000, kTAObjectMenu = 1001, kTADoubleMenu = 1002;
constexpr DWORD kTAPressureClickGap = 100;
const char* const kTAKModeNames[3] = {"MA(均線)", "BBand(布林通道)", "MA(均線)+BB(布林通道)"};
const char* const kTAObjectMenuTexts[5] = {"刪除(繪圖物件)", "刪除全部(繪圖物件)", "設定-顏色", "設定-寬度", "設定-定位點"};

// A live list deletes itself with its window.
template <class List>
void DeleteDropDownList(List*& list) {
  if (list->GetSafeHwnd())
    list->DestroyWindow();
  else
    delete list;
  list = nullptr;
}

}  // namespace

// ---- drop-down lists ----

void CKorvixTAMainWnd::PlaceDropDown(CKorvixDropDownDlg* dialog, int x, int y, int curSel, std::deque<CString>& items,
                                     int listWidth) {
  dialog->SetItemMax(30);
  dialog->SetIsShowTitle(0);
  dialog->SetIsTwoColListCtrl(0);
  dialog->SetListSmallFont(1);
  int cols = 1, rows = 0;
  dialog->SetShowStringList(cols, rows, curSel, items, listWidth, 0, 0);
  const int height = dialog->GetListCtrlOneRowHeight() * std::min(rows, 17);
  const int width = dialog->GetObjectWidth() * cols;
  if (dialog->GetSafeHwnd()) dialog->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
  dialog->SetObjectSize(CRect(0, 0, width, height));
  dialog->SetTitleName(CString());
}

void CKorvixTAMainWnd::DeleteDropDownDlg() {
  if (!m_pDropDownDlg) return;
  DeleteDropDownList(m_pDropDownDlg);
  if (GetSafeHwnd()) SetFocus();
}

void CKorvixTAMainWnd::DeleteDoubleMenuDropDownDlg() {
  if (!m_pDoubleMenuDlg) return;
  DeleteDropDownList(m_pDoubleMenuDlg);
  if (GetSafeHwnd()) SetFocus();
}

LRESULT CKorvixTAMainWnd::OnCloseDlg(WPARAM, LPARAM closing) {
  if (closing == 0) return 1;
  DeleteDropDownDlg();
  DeleteDoubleMenuDropDownDlg();
  return 1;
}

void CKorvixTAMainWnd::InitialKModeDropDownDlg(int x, int y, int) {
  DeleteDropDownDlg();
  m_pDropDownDlg = new CKorvixDropDownDlg(this, CString(), kTAKModeList);
  std::deque<CString> names(std::begin(kTAKModeNames), std::end(kTAKModeNames));
  PlaceDropDown(m_pDropDownDlg, x, y, m_dqIndicators.empty() ? 0 : m_nKMode, names, 200);
}

void CKorvixTAMainWnd::InitialObjectMenuDropDownDlg(int x, int y, int) {
  DeleteDropDownDlg();
  m_pDropDownDlg = new CKorvixDropDownDlg(this, CString(), kTAObjectMenu);
  std::deque<CString> texts(std::begin(kTAObjectMenuTexts), std::end(kTAObjectMenuTexts));
  PlaceDropDown(m_pDropDownDlg, x, y, -1, texts, 200);
}

void CKorvixTAMainWnd::OpenObjectSettingMenu() {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  InitialObjectMenuDropDownDlg(cursor.x, cursor.y, 0);
}

void CKorvixTAMainWnd::InitialDoubleMenuDropDownDlg(int x, int y, int) {
  DeleteDoubleMenuDropDownDlg();
  if (!m_pMenuBar) return;
  m_pDoubleMenuDlg = new CDoubleMenuDropDownDlg(this, kTADoubleMenu);
  std::deque<CString> groups;
  m_pMenuBar->GetMenuGroupNameDQ(groups);
  int main = 0, sub = 0;
  if (m_nActive >= 0 && m_nActive < GetIndicatorCount() &&
      !m_pMenuBar->GetMainSubIndexByIndicatorType(m_dqIndicators[m_nActive].type, main, sub))
    main = sub = 0;
  m_pDoubleMenuDlg->SetDefaultMenuSel(main, sub);
  PlaceDropDown(m_pDoubleMenuDlg, x, y, main, groups, 150);
  const std::deque<EIndicatorType> inUse = m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE ? m_dqSmallK : std::deque<EIndicatorType>();
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    std::deque<CString> names;
    std::deque<int> flags;
    m_pMenuBar->GetSubMenuGroupNameDQ(group, names, flags, inUse);
    m_pDoubleMenuDlg->SetSubMenuNameDQ(group, names, flags);
  }
}

LRESULT CKorvixTAMainWnd::OnGroupChoiceClick(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(lParam);
  const UINT list = static_cast<UINT>(wParam);
  if (list == kTAObjectMenu) DeleteDropDownDlg();
  if (list == kTAKModeList) {
    if (index < 0 || index >= static_cast<int>(std::size(kTAKModeNames))) return 0;
    m_nKMode = index;
    for (SIndicatorInfo& info : m_dqIndicators) info.indicator->SetKMode(static_cast<CTAIndicatorBaseClass::EKMode>(index));
    SendMessage(WM_SIZE, 0, 0);
    Redraw();
    return 1;
  }
  if (list != kTAObjectMenu) return 1;
  int low = 0, high = 0;
  if (m_pToolBar) m_pToolBar->GetDrawBtnCtrlIDRange(low, high);
  auto inRange = [&](int id) { return m_pToolBar && id > low && id < high; };
  switch (index) {
    case 0:
      if (inRange(34)) DeleteDrawObjectSel();
      break;
    case 1:
      if (inRange(33)) DelDrawObjectAll();
      break;
    case 2:
      ChangeDrawObjectColor();
      break;
    case 3:
      if (m_pToolBar) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        m_pToolBar->ShowDropDownChoice(CRect(cursor.x, cursor.y, cursor.x + 1, cursor.y + 1));
      }
      break;
    case 4:
      EditObjectAnchorPrices();
      break;
    default:
      return 0;
  }
  return 1;
}

void CKorvixTAMainWnd::EditObjectAnchorPrices() {
  if (m_nActive < 0 || m_nActive >= GetIndicatorCount()) return;
  CTAIndicatorBaseClass* pane = m_dqIndicators[m_nActive].indicator;
  CTAObject* object = pane->GetObjectSelect();
  if (!object) return;
  std::deque<long> prices;
  for (unsigned i = 0; i < object->GetNeedPointNum(); ++i) prices.push_back(object->GetPriceFromPoint(i));
  const CVeskCommodity* c = m_uRegisteredId == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uRegisteredId);
  long upper = 0, lower = 0;
  pane->GetPriceRange(upper, lower);
  CTAObjectPosDlg dialog(c ? c->GetDot() : 2, this);
  dialog.SetPriceRange(prices, upper, lower);
  if (dialog.DoModal() != IDOK) return;
  dialog.GetEditPrice(prices);
  pane->SetObjectNewPrice(object, prices);
  SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  Redraw();
}

LRESULT CKorvixTAMainWnd::OnDBMenulick(WPARAM wParam, LPARAM lParam) {
  if (!m_pMenuBar) return 0;
  const int main = static_cast<int>(wParam), sub = static_cast<int>(lParam);
  const EIndicatorType type = m_pMenuBar->GetIndiTypeByGroupMainSubIndex(main, sub);
  if (static_cast<int>(type) == -1) return 0;
  DeleteDoubleMenuDropDownDlg();
  ChangeIndicator(static_cast<unsigned>(type));
  m_nDoubleMain = main;
  m_nDoubleSub = sub;
  if (m_eTAMode == OrderType::ETA_MODE_SIMPLE_KLINE && m_nActive >= 0 && m_nActive < static_cast<int>(m_dqSmallK.size()))
    m_dqSmallK[m_nActive] = type;
  SendMessage(WM_SIZE, 0, 0);
  Redraw();
  return 1;
}

void CKorvixTAMainWnd::ChangeDrawObjectColor() {
  if (!m_pToolBar) return;
  CColorDialog dialog(0, 0, this);
  if (dialog.DoModal() != IDOK) return;
  m_pToolBar->SetColor(dialog.GetColor());
  OnChangeDrawColor(0, 0);
}

// ---- buttons and the tool bar ----

LRESULT CKorvixTAMainWnd::OnToolBtnClick(WPARAM wParam, LPARAM lParam) {
  m_rcDrawSetBtn.SetRectEmpty();
  const int id = static_cast<int>(wParam);
  switch (id) {
    case 999:
      for (SIndicatorInfo& info : m_dqIndicators) {
        if (info.type != IT_KLINE) continue;
        CRect name = info.indicator->GetDrawNameRect();
        ClientToScreen(&name);
        InitialKModeDropDownDlg(name.left, name.bottom, 0);
        break;
      }
      return 1;
    case 1001:
      OpenObjectSettingMenu();
      break;
    case 1003:
    case 1004: {
      SetIndicatorActive(id - 1003);
      CPoint cursor;
      ::GetCursorPos(&cursor);
      InitialDoubleMenuDropDownDlg(cursor.x, cursor.y, 0);
      break;
    }
    case 1005: {
      // Its own click time: the input throttle is not involved.
      const DWORD now = ::GetTickCount();
      if (m_dwPressureClick != 0 && now - m_dwPressureClick < kTAPressureClickGap) return 1;
      m_dwPressureClick = now;
      SetIsPressureSupportPriceMode(0, 1);
      return 1;
    }
    default:
      break;
  }
  if (m_eTAMode != OrderType::ETA_MODE_MAIN || !CheckPointAvoidCrash() || !m_pNews) return 0;
  return DoToolBtnClick(id, lParam);
}

int CKorvixTAMainWnd::DoToolBtnClick(int id, LPARAM) {
  switch (id) {
    case -999:
      SwitchLeftInfoShowType();
      return 1;
    case 0:
      ChangeIndicatorMenu(1);
      return 1;
    case 1:
      ChangeProduct();
      return 1;
    case 2:
      SetRecoveryDividend(1, 0);
      return 1;
    case 3:
      ToggleHalfLog(1, 0);
      return 1;
    case 4:
    case 5:
      OnChangeIndicatorAddSub(static_cast<WPARAM>(-1), id == 4 ? 1 : 0);
      return 1;
    case 6:
      DoSetAppearNewsInfo();
      return 1;
    case 31:
      ChangeDrawObjectColor();
      return 1;
    case 35:
      SetFindPriceLine();
      return 1;
    default:
      break;
  }
  if (id >= 8 && id <= 17) ChangePeriod(static_cast<unsigned>(id - 7));
  int low = 0, high = 0;
  if (!m_pToolBar) return 1;
  m_pToolBar->GetDrawBtnCtrlIDRange(low, high);
  if (id <= low || id >= high) return 1;
  if (id == 33) {
    DelDrawObjectAll();
  } else if (id == 34) {
    DeleteDrawObjectSel();
  } else {
    m_nDrawTool = id - low - 1;
    m_bToolButton = TRUE;
    m_pToolBar->SetDrawBtnIsClicked(id, 1);
    if (m_pToolBar->GetSafeHwnd()) m_pToolBar->Invalidate(FALSE);
  }
  return 1;
}

void CKorvixTAMainWnd::ChangeProduct() {
  EMarketType market = static_cast<EMarketType>(0);
  CString listName;
  const UINT commodity = CVeskProductSelectDlg::ChooseDisplayCommodity(this, market, listName);
  if (commodity == kNoCommodity) return;
  SetCommodityID(commodity);
  ChangeProductList(static_cast<int>(market) == 0, listName);
}

void CKorvixTAMainWnd::ChangeProductList(BOOL fromGroup, const CString& groupName) {
  // A favourites group chosen: up and down step through its commodities.
  std::deque<UINT> list;
  if (fromGroup) {
    std::vector<uint32_t> ids;
    VeskDataLib::GetSimpleSelCommodityList(groupName, ids);
    list.assign(ids.begin(), ids.end());
  }
  SetPageUDCommodityList(list);
}
