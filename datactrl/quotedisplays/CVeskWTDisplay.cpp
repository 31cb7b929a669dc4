#include "CVeskWTDisplay.h"

#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CResizableFormView.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "WarrantTargets.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNCREATE(CVeskWTDisplay, CListScrollHost)

BEGIN_MESSAGE_MAP(CVeskWTDisplay, CListScrollHost)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_CHANGE_COMMODITY_ID, OnChangeCommodity)
END_MESSAGE_MAP()

namespace {
constexpr UINT kWTListId = static_cast<UINT>(-2);
constexpr UINT kWTBarId = static_cast<UINT>(-3);
const VeskDataGroup::EDataGroupType kWTGroups[3] = {VeskDataGroup::eCommonPassivatePriceVolumeData,
                                                    VeskDataGroup::eCommonPriceVolumeData,
                                                    VeskDataGroup::eCommodityWarningData};

CKorvixFontHolder* WTFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

CString WTWidthKey(int column) {
  CString key;
  key.Format("WT_FieldWidth%d", column);
  return key;
}
}  // namespace

CVeskWTDisplay::CVeskWTDisplay() : CListScrollHost(m_report) { CQuoteDisplayShell::DisplayWindowClass(0); }

CVeskWTDisplay::~CVeskWTDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CVeskWTDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "CVeskWTDisplay", style, rect, parent, id);
}

int CVeskWTDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_report.Create(CRect(0, 0, 500, 500), this, kWTListId);
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kWTBarId);
  m_bar.SetParentCtrl(&m_report);
  if (WTFonts() && WTFonts()->GetFont())
    m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(WTFonts()->GetFont()->GetSafeHandle()), TRUE);
  m_report.SetCursorColor(VeskTickList::LayoutColor(7));
  m_report.Initialize();
  m_report.SetHeaderBkColor(VeskTickList::PaletteColor(336));
  m_report.SetHeaderGridLineColor(RGB(20, 20, 20));
  m_report.ShowGridLine(FALSE);
  LoadColumnWidth();
  InitTargetTable();
  return 0;
}

void CVeskWTDisplay::OnDestroy() {
  UnregisterTrigger();
  SaveColumnWidth();
  CWnd::OnDestroy();
}

void CVeskWTDisplay::LoadColumnWidth() {
  const int unit = WTFonts() ? static_cast<int>(WTFonts()->GetUnitWidth()) : 8;
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    const int width = VeskConfig::CUserSetting::Instance().GetInt(WTWidthKey(i), (i == 0 ? 10 : 6) * unit, "F7");
    m_report.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
  }
}

void CVeskWTDisplay::SaveColumnWidth() {
  if (!m_report.GetSafeHwnd()) return;
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    int width = static_cast<int>(m_report.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (width < 1) width = 1;
    VeskConfig::CUserSetting::Instance().SetInt(width, WTWidthKey(i), "F7");
  }
}

void CVeskWTDisplay::InitTargetTable() { m_targets = WarrantTargets::BuildTargetTable(); }

BOOL CVeskWTDisplay::IsWarrantsData(UINT commodityId) const { return WarrantTargets::IsTarget(m_targets, commodityId); }

void CVeskWTDisplay::GetTargetId(const char* symbol, std::vector<unsigned>& out) const {
  out = WarrantTargets::WarrantsOf(symbol, m_bIsTarget != FALSE);
}

BOOL CVeskWTDisplay::SetCommodityID(UINT commodityId) {
  UnregisterTrigger();
  m_uCommodityID = commodityId;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return FALSE;
  m_bIsTarget = IsWarrantsData(commodityId);
  const char* symbol = commodity->GetSymbol();
  if (!symbol || !*symbol) return FALSE;
  std::vector<unsigned> warrants;
  GetTargetId(symbol, warrants);
  m_report.SetCommodityList(warrants);
  RegisterTrigger(warrants);
  return TRUE;
}

void CVeskWTDisplay::RegisterTrigger(const std::vector<unsigned>& ids) {
  m_registered = ids;
  for (unsigned id : m_registered)
    for (VeskDataGroup::EDataGroupType group : kWTGroups) VeskDataLib::RegisterTrigger(GetSafeHwnd(), id, group);
}

void CVeskWTDisplay::UnregisterTrigger() {
  if (m_report.GetSafeHwnd()) m_report.Clear();
  for (unsigned id : m_registered) {
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommodityWarningData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommonPriceVolumeData);
  }
  m_registered.clear();
}

void CVeskWTDisplay::PaserUserKey(UINT key) {
  if (key == 5) m_report.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  else if (key == 6) m_report.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  else return;
  m_relay.RedrawBar();
}

LRESULT CVeskWTDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  const unsigned id = static_cast<unsigned>(wParam);
  if (group == VeskDataGroup::eCommodityWarningData) {
    m_report.RedrawList();
  } else if (group == VeskDataGroup::eCommonPriceVolumeData) {
    VeskDataGroup::CBaseData* data = VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData);
    VeskDataGroup::CBaseDataLock guard(data);
    auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data);
    if (record && mask) m_report.UpdateCommonPriceVolumeData(record, mask, id);
  }
  return 0;
}


LRESULT CVeskWTDisplay::OnChangeCommodity(WPARAM wParam, LPARAM) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  parent->SendMessage(WM_VESK_CHANGE_COMMODITY_ID, wParam, 0);
  return 1;
}
