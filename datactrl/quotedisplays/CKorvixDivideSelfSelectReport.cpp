#include "CKorvixDivideSelfSelectReport.h"

#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "KorvixReportColumns.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/MessageBox.h"

IMPLEMENT_DYNAMIC(CKorvixDivideSelfSelectReport, CKorvixQuotaReport)
BEGIN_MESSAGE_MAP(CKorvixDivideSelfSelectReport, CKorvixQuotaReport)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_SELF_SELECT_CHANGED, OnSelfSelectChanged)
  ON_MESSAGE(WM_VESK_SELF_SELECT_IMPORTED, OnSelfSelectImported)
END_MESSAGE_MAP()

void CKorvixDivideSelfSelectReport::InitializeReportField() {
  SetIsHdDragDropEnable(TRUE);
  SetDefaultColumns(KorvixReportColumns::eSelfSelect);
  SetFixedColumnWidth(0);
  EnableAutoColumneSize(TRUE);
}

int CKorvixDivideSelfSelectReport::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixQuotaReport::OnCreate(create) == -1) return -1;
  VeskDataLib::RegisterSimpleSel(GetSafeHwnd());
  ReadGroupNames();
  VeskConfig::CGlobalSetting& global = VeskConfig::CGlobalSetting::Instance();
  if (global.GetLastSelGroup() != 0xFFFFFFFFu) m_nCurGroup = static_cast<int>(global.GetLastSelGroup());
  SetDisplayGroup(m_nCurGroup, global.GetLastSelSymbol().IsEmpty() ? 1 : 0);
  global.SetLastSelGroup(static_cast<unsigned>(m_nCurGroup));
  return 0;
}

void CKorvixDivideSelfSelectReport::OnDestroy() {
  const UINT id = GetCurrentCommodityID();
  if (const CVeskCommodity* c = id == kNoField ? nullptr : VeskDataLib::QueryCommodity(id))
    VeskConfig::CGlobalSetting::Instance().SetLastSelSymbol(c->GetSymbol(), c->GetSymbolLength());
  VeskDataLib::UnregisterSimpleSel(GetSafeHwnd());
  CKorvixQuotaReport::OnDestroy();
}

void CKorvixDivideSelfSelectReport::ReadGroupNames() {
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  m_groups.assign(names.begin(), names.end());
  m_nGroupCount = static_cast<int>(m_groups.size());
}

void CKorvixDivideSelfSelectReport::ReSetSelfCommodityIDs() { ReadGroupNames(); }

void CKorvixDivideSelfSelectReport::SetDisplayGroup(int index, int selectFirst) {
  m_nCurGroup = index;
  if (index < 0 || index >= static_cast<int>(m_groups.size())) return;
  std::vector<uint32_t> ids;
  VeskDataLib::GetSimpleSelCommodityList(m_groups[static_cast<size_t>(index)], ids);
  m_ids.assign(ids.begin(), ids.end());
  SetCommodityByList(m_ids, selectFirst);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  NotifyGroupChanged();
}

void CKorvixDivideSelfSelectReport::MoveToNextGroup() {
  if (m_nGroupCount < 1) return;
  m_nCurGroup = m_nCurGroup + 1 >= m_nGroupCount ? 0 : m_nCurGroup + 1;
  SetDisplayGroup(m_nCurGroup, 1);
}

void CKorvixDivideSelfSelectReport::MoveToPriorGroup() {
  if (m_nGroupCount < 1) return;
  m_nCurGroup = m_nCurGroup - 1 < 0 ? m_nGroupCount - 1 : m_nCurGroup - 1;
  SetDisplayGroup(m_nCurGroup, 1);
}

const char* CKorvixDivideSelfSelectReport::GetCurGroupSymbol() const {
  if (m_nCurGroup < 0 || m_nCurGroup >= m_nGroupCount || m_nCurGroup >= static_cast<int>(m_groups.size()))
    return nullptr;
  return m_groups[static_cast<size_t>(m_nCurGroup)].GetString();
}

void CKorvixDivideSelfSelectReport::NotifyGroupChanged() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), kGroupChangedCode), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

LRESULT CKorvixDivideSelfSelectReport::OnSelfSelectChanged(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0: {
      // The group count follows every notice, so the steps wrap over the groups that exist.
      ReadGroupNames();
      const char* group = reinterpret_cast<const char*>(lParam);
      const char* current = GetCurGroupSymbol();
      if (group && current && CString(group) == current) SetDisplayGroup(m_nCurGroup, 0);
      break;
    }
    case 1:
      ReadGroupNames();
      if (m_nCurGroup >= m_nGroupCount) m_nCurGroup = 0;
      break;
    case 2:
      ::MessageBox(GetSafeHwnd(), "自選股設定發生異常，且修復失敗，請選擇欲匯入之自選股設定。\n", "", MB_OK);
      VeskDataLib::ImportSimpleSelGroup(0);
      ReSetSelfCommodityIDs();
      break;
    case 3:
      ::MessageBox(GetSafeHwnd(), "自選股設定發生異常，系統自動執行上次設定。\n", "", MB_OK);
      break;
    case 4:
      ::MessageBox(GetSafeHwnd(), "自選股設定發生異常，且執行上次設定失敗，系統已進行修復。\n", "", MB_OK);
      break;
    default:
      break;
  }
  return 1;
}

LRESULT CKorvixDivideSelfSelectReport::OnSelfSelectImported(WPARAM, LPARAM) {
  ReadGroupNames();
  if (m_nCurGroup >= m_nGroupCount) m_nCurGroup = 0;
  SetDisplayGroup(m_nCurGroup, 1);
  return 1;
}
