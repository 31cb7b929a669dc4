#include "CVeskTimePriceDisplay.h"

#include <utility>

#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CResizableFormView.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CommodityExportTitle.h"
#include "CommodityReferenceHelper.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "TickListDisplay.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CTimePriceDisplayBase, CListScrollHost)
IMPLEMENT_DYNAMIC(CVeskTimePriceDisplay, CTimePriceDisplayBase)
IMPLEMENT_DYNAMIC(CVeskTimePriceINTDisplay, CTimePriceDisplayBase)
IMPLEMENT_DYNCREATE(CKorvixCompositeTimePrice, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CTimePriceDisplayBase, CListScrollHost)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVeskTimePriceDisplay, CTimePriceDisplayBase)
  ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CVeskTimePriceINTDisplay, CTimePriceDisplayBase)
  ON_MESSAGE(WM_KORVIX_CLEAR_INT_DATA, OnClearINTData)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKorvixCompositeTimePrice, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
constexpr UINT kListId = static_cast<UINT>(-2);
constexpr UINT kBarId = static_cast<UINT>(-3);

CKorvixFontHolder* TickFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
int TickUnitWidth() { return TickFonts() ? static_cast<int>(TickFonts()->GetUnitWidth()) : 8; }
bool IsFuturesOrOptions(EMarketType market) { return market >= eMarketFUT && market <= eMarketTFS2; }
}  // namespace

// ---- shared ----------------------------------------------------------------------------------

CTimePriceDisplayBase::CTimePriceDisplayBase(CVeskTickListBase& list, UINT classStyle, const char* windowName,
                                             const char* widthKey)
    : CListScrollHost(list), m_list(list), m_classStyle(classStyle), m_windowName(windowName), m_widthKey(widthKey) {
  CQuoteDisplayShell::DisplayWindowClass(classStyle);
}

BOOL CTimePriceDisplayBase::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(m_classStyle), m_windowName, style, rect, parent, id);
}

void CTimePriceDisplayBase::ListCreate() { m_list.Create(CRect(0, 0, 500, 500), this, kListId); }

int CTimePriceDisplayBase::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  ListCreate();
  m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kBarId);
  m_bar.SetParentCtrl(&m_list);
  ListSetDataOrder(m_nOrdersType);
  if (TickFonts() && TickFonts()->GetFont())
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(TickFonts()->GetFont()->GetSafeHandle()), TRUE);
  m_list.SetCursorColor(VeskTickList::LayoutColor(7));
  ListInitialize();
  m_list.SetHeaderBkColor(VeskTickList::PaletteColor(336));
  m_list.SetHeaderGridLineColor(RGB(20, 20, 20));
  m_list.ShowGridLine(FALSE);
  LoadColumnWidth();
  return 0;
}

void CTimePriceDisplayBase::OnDestroy() {
  UnregisterTrigger();
  SaveColumnWidth();
  CWnd::OnDestroy();
}

CString CTimePriceDisplayBase::WidthKey(int column) const {
  CString key;
  key.Format("%s%d", m_widthKey, column);
  return key;
}

void CTimePriceDisplayBase::SaveColumnWidth() {
  if (!m_list.GetSafeHwnd()) return;
  for (int i = 0; i < m_list.GetColumnCount(); ++i) {
    int width = static_cast<int>(m_list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (width < 1) width = 1;
    VeskConfig::CUserSetting::Instance().SetInt(width, WidthKey(i), "F7");
  }
}

BOOL CTimePriceDisplayBase::SetCommodityID(UINT commodityId) {
  if (commodityId != m_uRegistered) {
    UnregisterTrigger();
    RegisterTrigger(commodityId);
  }
  return TRUE;
}

int CTimePriceDisplayBase::UnregisterTrigger() {
  if (m_list.GetSafeHwnd()) ListClear();
  if (m_uRegistered != kNoCommodity)
    TickListDisplay::Unwatch(GetSafeHwnd(), std::exchange(m_uRegistered, kNoCommodity));
  return 1;
}

void CTimePriceDisplayBase::Subscribe(UINT commodityId) {
  TickListDisplay::Watch(GetSafeHwnd(), commodityId);
}

void CTimePriceDisplayBase::RebuildFromTicks(
    const std::function<void(const VeskDataGroup::CCommonAskBidPriceVolumeData*)>& rebuild) {
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(m_uRegistered, VeskDataGroup::eCommonAskBidPriceVolumeData);
  VeskDataGroup::CBaseDataLock guard(data);
  rebuild(dynamic_cast<const VeskDataGroup::CCommonAskBidPriceVolumeData*>(data));
}

CString CTimePriceDisplayBase::ExportTitle(const char* base) const { return CommodityExportTitle(base, m_uRegistered); }

void CTimePriceDisplayBase::SetOrdersType(int type) {
  if (type == m_nOrdersType) return;
  m_nOrdersType = type;
  ListSetDataOrder(type);
  if (m_list.GetSafeHwnd()) m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  m_relay.RedrawBar();
}

void CTimePriceDisplayBase::SetCrossLineInfo(long time, int flag) {
  m_lCrossLineTime = time;
  ListSetCrossLine(time, flag);
  m_relay.RedrawBar();
}

void CTimePriceDisplayBase::DeselectedItem() { TickListDisplay::Deselect(m_list, m_nOrdersType); }

void CTimePriceDisplayBase::DeselectedItemEx() {
  TickListDisplay::DeselectSelected(m_list, m_nOrdersType, m_lCrossLineTime == 0);
}

LRESULT CTimePriceDisplayBase::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (commodityId == kNoCommodity || commodityId != m_uRegistered) return 0;
  const DWORD mask = DataTriggerMask(lParam);
  if (DataTriggerGroup(lParam) == VeskDataGroup::eCommonPassivatePriceVolumeData) {
    TickListDisplay::ReadPassive(commodityId, [&](const VeskDataGroup::CCommonPassivatePriceVolumeData* record) {
      ListPassive(record, mask);
    });
  } else if (DataTriggerGroup(lParam) == VeskDataGroup::eCommonAskBidPriceVolumeData) {
    OnTicks(mask);
  }
  return 0;
}


// ---- Taiwan ----------------------------------------------------------------------------------

CVeskTimePriceDisplay::CVeskTimePriceDisplay()
    : CTimePriceDisplayOver(0, "VeskTimePriceDisplay", "TP_FieldWidth") {}

CVeskTimePriceDisplay::~CVeskTimePriceDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CVeskTimePriceDisplay::LoadColumnWidth() {
  const int unit = TickUnitWidth();
  const int columns = m_report.GetColumnCount();
  for (int i = 0; i < columns; ++i) {
    // The time "09:14:32" is eight characters and a cell's margins: seven cut its first digit.
    const int fallback = i == 0 ? 9 * unit : i == columns - 1 ? (7 * unit) / 6 : 7 * unit;
    const int width = VeskConfig::CUserSetting::Instance().GetInt(WidthKey(i), fallback, "F7");
    m_report.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
  }
}

int CVeskTimePriceDisplay::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity) return 0;
  m_uRegistered = commodityId;
  m_nTriggerCount = 0;
  m_report.SetCommodityID(commodityId);
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  m_report.SetVeskCommodity(commodity);
  m_report.SetHideZero(IsFuturesOrOptions(commodity->GetType()) ? 1 : 0);
  Subscribe(commodityId);
  m_report.SetSortData(1);
  return 1;
}

int CVeskTimePriceDisplay::UnregisterTrigger() {
  m_refresh.Fired(this);
  return CTimePriceDisplayBase::UnregisterTrigger();
}

void CVeskTimePriceDisplay::Refresh() {
  RebuildFromTicks([this](const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
    m_report.UpdateCommonAskBidPriceVolume(record);
  });
}

void CVeskTimePriceDisplay::OnTicks(DWORD) {
  if (m_nTriggerCount < 2 || m_refresh.Request(this)) {
    m_refresh.Painted(this);
    Refresh();
  }
  ++m_nTriggerCount;
}

void CVeskTimePriceDisplay::OnTimer(UINT_PTR id) {
  if (id == kRefreshTimer) {
    m_refresh.Painted(this);
    Refresh();
  }
  CTimePriceDisplayBase::OnTimer(id);
}

void CVeskTimePriceDisplay::SetTimePriceShowMS(int show) {
  if (show == m_nShowMS) return;
  m_nShowMS = show;
  m_report.SetTimePriceShowMS(show);
  if (m_report.GetSafeHwnd()) m_report.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CVeskTimePriceDisplay::PaserUserKey(UINT key) {
  if (key == 5) m_report.PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
  if (key == 6) m_report.PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
}

void CVeskTimePriceDisplay::ExportToExcel() { m_report.ExportToExcel(ExportTitle("F7[分時]"), CString()); }

// ---- international ---------------------------------------------------------------------------

CVeskTimePriceINTDisplay::CVeskTimePriceINTDisplay()
    : CTimePriceDisplayOver(CS_DBLCLKS, "VeskTimePriceINTDisplay", "TP_INT_FieldWidth") {}

CVeskTimePriceINTDisplay::~CVeskTimePriceINTDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CVeskTimePriceINTDisplay::LoadColumnWidth() {
  const int fallback = 8 * TickUnitWidth();
  for (int i = 0; i < m_report.GetColumnCount(); ++i) {
    const int width = VeskConfig::CUserSetting::Instance().GetInt(WidthKey(i), fallback, "F7");
    // Columns without a width of their own keep the list's initial widths.
    if (width != fallback)
      m_report.SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width & 0xFFFF, 0));
  }
}

int CVeskTimePriceINTDisplay::RegisterTrigger(UINT commodityId) {
  m_uRegistered = commodityId;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  m_report.SetMarketHaveDummy(0);
  int offset = 0;
  if (!VeskDataLib::QueryINTProfile(commodityId, 3, &offset)) offset = 0;
  m_report.SetVeskCommodity(commodity, offset);
  Subscribe(commodityId);
  m_report.SetSortData(1);
  return 1;
}

LRESULT CVeskTimePriceINTDisplay::OnClearINTData(WPARAM exchange, LPARAM) {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uRegistered);
  if (!commodity || CommodityHelper::GetINTExchID(commodity) != static_cast<LONG>(exchange)) return 0;
  int offset = 0;
  if (!VeskDataLib::QueryINTProfile(m_uRegistered, 3, &offset)) offset = 0;
  m_report.SetVeskCommodity(commodity, offset);
  return 0;
}

void CVeskTimePriceINTDisplay::OnTicks(DWORD mask) {
  RebuildFromTicks([this, mask](const VeskDataGroup::CCommonAskBidPriceVolumeData* record) {
    m_report.UpdateCommonAskBidPriceVolume(record, mask);
  });
}

void CVeskTimePriceINTDisplay::SetIsTWTime(int taiwanTime) {
  m_nTWTime = taiwanTime;
  m_report.SetTWTimeDisplay(taiwanTime);
}

void CVeskTimePriceINTDisplay::ExportToExcel() { m_report.ExportToExcel(ExportTitle("F7[國際]"), CString()); }

// ---- the composite ---------------------------------------------------------------------------

CKorvixCompositeTimePrice::CKorvixCompositeTimePrice() : m_lineFont(this, true, true) {
  CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS);
}

CKorvixCompositeTimePrice::~CKorvixCompositeTimePrice() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixCompositeTimePrice::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), "KorvixCompositeTimePrice", style, rect,
                      parent, id);
}

int CKorvixCompositeTimePrice::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_taiwan.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_international.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(-2));
  m_pCurrent = &m_taiwan;
  m_pCurrent->ShowWindow(SW_SHOW);
  return 0;
}

BOOL CKorvixCompositeTimePrice::SetCommodityID(UINT commodityId) {
  if (commodityId == kNoCommodity) return FALSE;
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId)) SetCtrlWndByMarket(commodity->GetType());
  return TRUE;
}

void CKorvixCompositeTimePrice::Show(CTimePriceDisplayBase* wanted) {
  if (!m_pCurrent || !wanted) return;
  if (wanted != m_pCurrent) {
    m_pCurrent->ShowWindow(SW_HIDE);
    m_pCurrent = wanted;
    m_pCurrent->ShowWindow(SW_SHOW);
  }
  m_pCurrent->SetCommodityID(m_uCommodityID);
  SendMessage(WM_SIZE, 0, 0);
}

void CKorvixCompositeTimePrice::SetCtrlWndByMarket(EMarketType market) {
  Show(market == eMarketINT ? static_cast<CTimePriceDisplayBase*>(&m_international) : &m_taiwan);
}

void CKorvixCompositeTimePrice::ChangeCtrlWnd(int id) {
  if (!m_pCurrent) return;
  CTimePriceDisplayBase* wanted = m_pCurrent;
  if (id == -1) wanted = &m_taiwan;
  if (id == -2) wanted = &m_international;
  Show(wanted);
}

void CKorvixCompositeTimePrice::SetTimePriceDisplayOrdersType(int type) {
  if (m_pCurrent) m_pCurrent->SetOrdersType(type);
}

void CKorvixCompositeTimePrice::SetTimePriceShowMS(int show) {
  if (m_pCurrent == &m_taiwan) m_taiwan.SetTimePriceShowMS(show);
}

void CKorvixCompositeTimePrice::SetTWTimeDisplay(int taiwanTime) {
  if (m_pCurrent == &m_international) m_international.SetIsTWTime(taiwanTime);
}

void CKorvixCompositeTimePrice::SetTimePriceDisplayCrossLineInfo(long time, int flag) {
  if (!m_pCurrent) return;
  m_pCurrent->SendMessage(WM_SETREDRAW, FALSE, 0);
  m_pCurrent->SetCrossLineInfo(time, flag);
  m_pCurrent->SendMessage(WM_SETREDRAW, TRUE, 0);
  m_pCurrent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixCompositeTimePrice::ExportData() {
  if (m_pCurrent) m_pCurrent->ExportToExcel();
}

void CKorvixCompositeTimePrice::DeleteFocus() {
  if (m_pCurrent) m_pCurrent->DeselectedItem();
}

void CKorvixCompositeTimePrice::DeleteFocusEx() {
  if (m_pCurrent) m_pCurrent->DeselectedItemEx();
}

void CKorvixCompositeTimePrice::SetDefaultFieldsWidth() {
  if (m_pCurrent) m_pCurrent->SetDefFieldWidth();
}

void CKorvixCompositeTimePrice::PaserUserKey(UINT key) {
  if (m_pCurrent) m_pCurrent->PaserUserKey(key);
}

void CKorvixCompositeTimePrice::OnSetFont(HFONT font, LPARAM) {
  if (m_pCurrent && font) m_pCurrent->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  Default();
}

void CKorvixCompositeTimePrice::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (m_pCurrent && m_pCurrent->GetSafeHwnd()) m_pCurrent->MoveWindow(&client);
}

BOOL CKorvixCompositeTimePrice::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixCompositeTimePrice::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
}
