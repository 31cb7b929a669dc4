#include "CKorvixTimePriceDisplayEx.h"

#include <utility>

#include "CGlobalSetting.h"
#include "CKorvixControlScrollWnd.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CResizableFormView.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityExportTitle.h"
#include "ElementArrayData.h"
#include "OffScreenPaint.h"
#include "SnapshotData.h"
#include "TickListDisplay.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CSkinnedTickDisplay, CKorvixControlWnd)
IMPLEMENT_DYNCREATE(CKorvixTimePriceDisplayEx, CSkinnedTickDisplay)
IMPLEMENT_DYNCREATE(CKorvixTimePriceDisplayPlus, CSkinnedTickDisplay)

BEGIN_MESSAGE_MAP(CSkinnedTickDisplay, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_VESK_SET_UNIT, OnVeskSetUnit)
END_MESSAGE_MAP()

namespace {
constexpr UINT kTickReportId = static_cast<UINT>(-2);
constexpr UINT kPriceVolumeReportId = static_cast<UINT>(-3);

CKorvixFontHolder* SkinnedFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

bool SkinnedHidesZero(EMarketType market) { return market >= eMarketFUT && market <= eMarketTFS2; }

HBITMAP LoadScrollSkin() {
  const std::string path = Platform::ResourcesDir() + "/KorvixDataCtrl/Bitmap8001.png";
  return Platform::LoadBitmapFile(path.c_str());
}

bool IsWithin(HWND window, const CWnd& report) {
  for (HWND w = window; w; w = ::GetParent(w))
    if (w == report.GetSafeHwnd()) return true;
  return false;
}
}  // namespace

CSkinnedTickDisplay::CSkinnedTickDisplay(std::vector<SReport> reports, CVeskTickListBase& tickList)
    : m_reports(std::move(reports)), m_tickList(tickList) {
  CQuoteDisplayShell::DisplayWindowClass(0);
}

CSkinnedTickDisplay::~CSkinnedTickDisplay() {
  if (m_hSkin) ::DeleteObject(m_hSkin);
}

BOOL CSkinnedTickDisplay::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), GetRuntimeClass()->m_lpszClassName, style, rect,
                      parent, id);
}

CWnd* CSkinnedTickDisplay::FrameOf(CWnd& report) {
  CWnd* holder = report.GetParent();
  CWnd* frame = holder ? holder->GetParent() : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(CKorvixControlScrollWnd)) ? frame : &report;
}

int CSkinnedTickDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  CreateReports();
  TickListOrder(m_nOrdersType);
  m_hSkin = LoadScrollSkin();
  for (const SReport& report : m_reports) {
    CVeskTickListBase& list = *report.list;
    if (SkinnedFonts() && SkinnedFonts()->GetFont())
      list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(SkinnedFonts()->GetFont()->GetSafeHandle()), TRUE);
    list.SetCursorColor(VeskTickList::LayoutColor(7));
  }
  ReportsInitialize();
  for (const SReport& report : m_reports) {
    CVeskTickListBase& list = *report.list;
    list.SetHeaderBkColor(VeskTickList::PaletteColor(336));
    list.SetHeaderGridLineColor(RGB(20, 20, 20));
    list.ShowGridLine(FALSE);
    SkinWndScroll(&list, m_hSkin);
  }
  LoadColumnWidth();
  if (m_nOrdersType == 0) SetTimer(kOrderTimer, 100, nullptr);
  return 0;
}

void CSkinnedTickDisplay::OnDestroy() {
  KillTimer(kOrderTimer);
  UnregisterTrigger();
  SaveColumnWidth();
  CWnd::OnDestroy();
  if (m_hSkin) {
    ::DeleteObject(m_hSkin);
    m_hSkin = nullptr;
  }
}

void CSkinnedTickDisplay::SaveColumnWidth() {
  for (const SReport& report : m_reports) {
    if (!report.list->GetSafeHwnd()) continue;
    for (int i = 0; i < report.list->GetColumnCount(); ++i) {
      int width = static_cast<int>(report.list->SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
      if (width <= 0) width = 1;
      CString key;
      key.Format(report.widthKey, i);
      VeskConfig::CUserSetting::Instance().SetInt(width, key, "F7");
    }
  }
}

void CSkinnedTickDisplay::LoadColumnWidth() {
  const int unit = SkinnedFonts() ? static_cast<int>(SkinnedFonts()->GetUnitWidth()) : 8;
  for (const SReport& report : m_reports) {
    for (int i = 0; i < report.list->GetColumnCount(); ++i) {
      CString key;
      key.Format(report.widthKey, i);
      const int width = VeskConfig::CUserSetting::Instance().GetInt(key, report.defaultUnits * unit, "F7");
      report.list->SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
    }
  }
}

void CSkinnedTickDisplay::LoadDefaultFields() { ReportsInitialize(); }

void CSkinnedTickDisplay::SetDefFieldWidth() {
  for (const SReport& report : m_reports) report.list->SetDefFieldWidth();
}

BOOL CSkinnedTickDisplay::SetCommodityID(UINT commodityId) {
  if (VeskConfig::CGlobalSetting::Instance().GetIsCanReRegisterSameID() || commodityId != m_uSubscribed) {
    UnregisterTrigger();
    RegisterTrigger(commodityId);
  }
  return TRUE;
}

int CSkinnedTickDisplay::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity) return 0;
  m_uSubscribed = commodityId;
  m_nNotifications = 0;
  TickListCommodity(commodityId);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  ReportsCommodity(commodity, SkinnedHidesZero(commodity->GetType()) ? TRUE : FALSE);
  TickListDisplay::Watch(GetSafeHwnd(), commodityId);
  TickListSort();
  return 1;
}

int CSkinnedTickDisplay::UnregisterTrigger() {
  m_refresh.Fired(this);
  ReportsClear();
  if (m_uSubscribed != kNoCommodity)
    TickListDisplay::Unwatch(GetSafeHwnd(), std::exchange(m_uSubscribed, kNoCommodity));
  return 1;
}

void CSkinnedTickDisplay::Refresh() {
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(m_uSubscribed, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataGroup::CBaseDataLock guard(data);
  if (auto* record = dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(data)) ReportsTicks(record);
}

LRESULT CSkinnedTickDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (commodityId == kNoCommodity || commodityId != m_uSubscribed) return 0;
  const DWORD mask = DataTriggerMask(lParam);
  if (DataTriggerGroup(lParam) == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    // A notice that changed no field has nothing to read.
    if (mask != 0)
      TickListDisplay::ReadPassive(commodityId, [&](const VeskDataGroup::CCommonPassivatePriceVolumeData* record) {
        if (record) ReportsPassive(record, mask);
      });
  } else if (DataTriggerGroup(lParam) == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    // The first two notifications after a subscription show at once.
    if (m_nNotifications < 2 || m_refresh.Request(this)) {
      m_refresh.Painted(this);
      Refresh();
    }
    ++m_nNotifications;
  }
  return 0;
}

void CSkinnedTickDisplay::OnTimer(UINT_PTR id) {
  if (id == kRefreshTimer) {
    m_refresh.Painted(this);
    Refresh();
  } else if (id == kOrderTimer) {
    TickListOrder(m_nOrdersType);
    KillTimer(kOrderTimer);
  }
}

void CSkinnedTickDisplay::SetTimePriceDisplayOrdersType(int type) {
  if (type == m_nOrdersType) return;
  m_nOrdersType = type;
  TickListOrder(type);
  if (m_tickList.GetSafeHwnd()) m_tickList.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinnedTickDisplay::SetCrossLineInfo(long position, int flag) {
  m_lCrossLine = position;
  if (m_tickList.GetSafeHwnd()) m_tickList.SendMessage(WM_SETREDRAW, FALSE, 0);
  TickListCrossLine(position, flag);
  if (m_tickList.GetSafeHwnd()) m_tickList.SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate(TRUE);
}

void CSkinnedTickDisplay::DeselectedItem() { TickListDisplay::Deselect(m_tickList, m_nOrdersType); }

void CSkinnedTickDisplay::DeselectedItemEx() {
  TickListDisplay::DeselectSelected(m_tickList, m_nOrdersType, m_lCrossLine == 0);
}

void CSkinnedTickDisplay::PaserUserKey(UINT key) {
  if (key != 5 && key != 6) return;
  for (const SReport& report : m_reports) report.list->PostMessage(WM_VSCROLL, key == 5 ? SB_PAGEUP : SB_PAGEDOWN, 0);
}

BOOL CSkinnedTickDisplay::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEWHEEL) {
    for (const SReport& report : m_reports)
      if (IsWithin(message->hwnd, *report.list)) {
        report.list->SendMessage(WM_MOUSEWHEEL, message->wParam, message->lParam);
        return TRUE;
      }
    return TRUE;  // a wheel turn aimed at no list is dropped
  }
  return CKorvixControlWnd::PreTranslateMessage(message);
}

void CSkinnedTickDisplay::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  for (const SReport& report : m_reports)
    if (!report.list->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  LayoutReports(client);
}

void CSkinnedTickDisplay::OnPaint() {
  PaintOffScreen(*this, [&](CVeskMemDC& dc, const CRect& client) {
    PaintBackground(dc, client);
  });
}

BOOL CSkinnedTickDisplay::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CSkinnedTickDisplay::OnVeskSetFont(WPARAM wParam, LPARAM lParam) {
  for (const SReport& report : m_reports) report.list->SendMessage(WM_SETFONT, wParam, lParam);
  return 1;
}

LRESULT CSkinnedTickDisplay::OnVeskSetUnit(WPARAM, LPARAM) {
  for (const SReport& report : m_reports) report.list->SyncFieldWidth();
  return 1;
}

// ---- side by side ----------------------------------------------------------------------------

CKorvixTimePriceDisplayEx::CKorvixTimePriceDisplayEx()
    : CSkinnedTickDisplayOver({{&m_ticks, "TPEX_FieldWidth%d", 6}, {&m_priceVolume, "TPEXPV_FieldWidth%d", 6}}) {}

CKorvixTimePriceDisplayEx::~CKorvixTimePriceDisplayEx() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CKorvixTimePriceDisplayEx::CreateReports() {
  m_ticks.Create(CRect(0, 0, 500, 500), this, kTickReportId);
  m_priceVolume.Create(CRect(0, 0, 500, 500), this, kPriceVolumeReportId);
}

void CKorvixTimePriceDisplayEx::ReportsInitialize() {
  m_ticks.Initialize();
  m_priceVolume.Initialize();
}

void CKorvixTimePriceDisplayEx::ReportsClear() {
  if (m_ticks.GetSafeHwnd()) m_ticks.Clear();
  if (m_priceVolume.GetSafeHwnd()) m_priceVolume.Clear();
}

void CKorvixTimePriceDisplayEx::ReportsCommodity(const CVeskCommodity* commodity, BOOL hideZero) {
  m_ticks.SetVeskCommodity(commodity);
  m_ticks.SetHideZero(hideZero);
  m_priceVolume.SetVeskCommodity(commodity);
  m_priceVolume.SetHideZero(hideZero);
}

void CKorvixTimePriceDisplayEx::ReportsTicks(const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
  m_ticks.UpdateCommonAskBidPriceVolume(record);
  m_priceVolume.UpdateCommonAskBidPriceVolume(record);
}

void CKorvixTimePriceDisplayEx::ReportsPassive(const VeskDataGroup::CCommonPassivatePriceVolumeData* record,
                                               DWORD mask) {
  m_ticks.UpdateCommonPassivatePriceVolumeData(record, mask);
  m_priceVolume.UpdateCommonPassivatePriceVolumeData(record, mask);
}

void CKorvixTimePriceDisplayEx::LayoutReports(const CRect& client) {
  const int middle = client.left + client.Width() / 2;
  FrameOf(m_ticks)->MoveWindow(client.left, client.top, middle - client.left, client.Height(), TRUE);
  FrameOf(m_priceVolume)->MoveWindow(middle + 4, client.top, client.right - middle - 4, client.Height(), TRUE);
}

void CKorvixTimePriceDisplayEx::PaintBackground(CDC& dc, const CRect& client) {
  const int middle = client.left + client.Width() / 2;
  dc.FillSolidRect(middle, client.top, 2, client.Height(), RGB(30, 30, 30));
  dc.FillSolidRect(middle + 2, client.top, 2, client.Height(), VeskTickList::PaletteColor(304));
}

// ---- milliseconds ----------------------------------------------------------------------------

CKorvixTimePriceDisplayPlus::CKorvixTimePriceDisplayPlus()
    : CSkinnedTickDisplayOver({{&m_ticks, "TPPlus_FieldWidth%d", 7}}) {}

CKorvixTimePriceDisplayPlus::~CKorvixTimePriceDisplayPlus() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CKorvixTimePriceDisplayPlus::CreateReports() { m_ticks.Create(CRect(0, 0, 500, 500), this, kTickReportId); }

void CKorvixTimePriceDisplayPlus::ReportsCommodity(const CVeskCommodity* commodity, BOOL hideZero) {
  m_ticks.SetVeskCommodity(commodity);
  m_ticks.SetHideZero(hideZero);
}

void CKorvixTimePriceDisplayPlus::SetTimePriceShowMS(int show) {
  if (show == m_nShowMS) return;
  m_nShowMS = show;
  m_ticks.SetTimePriceShowMS(show);
  if (m_ticks.GetSafeHwnd()) m_ticks.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixTimePriceDisplayPlus::ExportToExcel() {
  m_ticks.ExportToExcel(CommodityExportTitle("F7[分時+]", m_uSubscribed), CString());
}

void CKorvixTimePriceDisplayPlus::LayoutReports(const CRect& client) { FrameOf(m_ticks)->MoveWindow(&client, TRUE); }

void CKorvixTimePriceDisplayPlus::PaintBackground(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(304));
}
