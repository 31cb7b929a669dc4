#include "CKorvixPVDisplay.h"

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CResizableFormView.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityExportTitle.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/CommCtrl.h"

IMPLEMENT_DYNCREATE(CKorvixPVDisplay, CListScrollHost)

BEGIN_MESSAGE_MAP(CKorvixPVDisplay, CListScrollHost)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
bool HidesZero(EMarketType market) {
  const SMarketTypeInfo* info = GetMarketTypeInfo(market);
  return info && info->bDerivative;
}
long UnitWidth() {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return fonts ? fonts->GetUnitWidth() : 8;
}
}  // namespace

CKorvixPVDisplay::CKorvixPVDisplay() : CListScrollHost(m_report) {}

CKorvixPVDisplay::~CKorvixPVDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixPVDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), GetRuntimeClass()->m_lpszClassName, style, rect,
                      parent, id);
}

int CKorvixPVDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_report.Create(CRect(0, 0, 500, 500), this, static_cast<UINT>(-2));
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, static_cast<UINT>(-3));
  m_bar.SetParentCtrl(&m_report);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  if (fonts && fonts->GetFont())
    m_report.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fonts->GetFont()->GetSafeHandle()), TRUE);
  m_report.SetCursorColor(VeskTickList::LayoutColor(7));
  m_report.Initialize();
  m_report.SetHeaderBkColor(VeskTickList::PaletteColor(336));
  m_report.SetHeaderGridLineColor(RGB(20, 20, 20));
  LoadFieldWidth();
  m_report.ShowGridLine(FALSE);
  return 0;
}

void CKorvixPVDisplay::OnDestroy() {
  ResetCommodity();
  SaveFieldWidth();
  CWnd::OnDestroy();
}

BOOL CKorvixPVDisplay::SetCommodityID(UINT commodityId) {
  if (VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID() || commodityId != m_uSubscribed) {
    ResetCommodity();
    RegisterCommodity(commodityId);
  }
  return TRUE;
}

BOOL CKorvixPVDisplay::ResetCommodity() {
  if (m_report.GetSafeHwnd()) m_report.Clear();
  if (m_uSubscribed != kNoCommodity) {
    const UINT old = m_uSubscribed;
    m_uSubscribed = kNoCommodity;
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), old, VeskDataGroup::eCommonAskBidPriceVolumeData);
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), old, VeskDataGroup::eCommonPassivatePriceVolumeData);
  }
  return TRUE;
}

int CKorvixPVDisplay::RegisterCommodity(UINT commodityId) {
  m_uSubscribed = commodityId;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  m_report.SetVeskCommodity(commodity);
  m_report.SetHideZero(HidesZero(commodity->GetType()) ? 1 : 0);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommonAskBidPriceVolumeData);
  return 1;
}

void CKorvixPVDisplay::SetDefFieldWidth() { m_report.SetDefFieldWidth(); }

void CKorvixPVDisplay::ExportToExcel() {
  m_report.ExportToExcel(CommodityExportTitle("F7價量", m_uSubscribed), CString());
}

void CKorvixPVDisplay::SaveFieldWidth() {
  if (!m_report.GetSafeHwnd()) return;
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    int width = static_cast<int>(m_report.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (width < 1) width = 1;
    CString key;
    key.Format("PV_FieldWidth%d", i);
    VeskConfig::CUserSetting::Instance().SetInt(width, key, "F7");
  }
}

void CKorvixPVDisplay::LoadFieldWidth() {
  const int fallback = static_cast<int>(6 * UnitWidth());
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    CString key;
    key.Format("PV_FieldWidth%d", i);
    const int width = VeskConfig::CUserSetting::Instance().GetInt(key, fallback, "F7");
    m_report.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
  }
}

void CKorvixPVDisplay::PaserUserKey(UINT key) {
  if (key != 5 && key != 6) return;
  m_report.PostMessage(WM_VSCROLL, key == 5 ? SB_PAGEUP : SB_PAGEDOWN, 0);
  m_relay.RedrawBar();
}

LRESULT CKorvixPVDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (commodityId != m_uSubscribed || commodityId == kNoCommodity) return 0;
  const DWORD mask = DataTriggerMask(lParam);
  using namespace VeskDataGroup;
  switch (DataTriggerGroup(lParam)) {
    case eCommonPassivatePriceVolumeData: {
      CBaseData* data = VeskDataLib::GetCommodityGroupData_(commodityId, eCommonPassivatePriceVolumeData);
      CBaseDataLock guard(data);
      m_report.UpdateCommonPassivatePriceVolumeData(dynamic_cast<CCommonPassivatePriceVolumeData*>(data), mask);
      break;
    }
    case eCommonAskBidPriceVolumeData: {
      CBaseData* data = VeskDataLib::GetCommodityGroupData_(commodityId, eCommonAskBidPriceVolumeData);
      CBaseDataLock guard(data);
      m_report.UpdateCommonAskBidPriceVolume(dynamic_cast<CCommonAskBidPriceVolumeData*>(data), mask);
      break;
    }
    default:
      break;
  }
  return 0;
}

