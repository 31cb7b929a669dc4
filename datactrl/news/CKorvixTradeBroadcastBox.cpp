#include "CKorvixTradeBroadcastBox.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CVeskMsgRepository.h"
#include "CommodityReferenceHelper.h"
#include "FormatSetting.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "StripBoxFrame.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

const CKorvixTradeBroadcastBox::SLook kBigTickVolLook = {
    "KorvixBigTickVolDisplay", "巨量播報", {"股  名", "代號", "成交價", "巨量"}, {10, 5, 6, 4},
    RGB(194, 86, 91), RGB(128, 64, 64), 7990, 7991};
const CKorvixTradeBroadcastBox::SLook kSelfStockLook = {
    "KorvixSelfStockAutoDisplay", "自選股播放", {"自選股", "代號", "成交價", "瞬量"}, {10, 5, 6, 4},
    RGB(125, 173, 246), RGB(0, 64, 128), 7890, 7891};

// Big-volume trades are the message stream (1, 6).
constexpr int kBroadcastMsgMarket = 1;
constexpr int kBroadcastMsgType = 6;
constexpr uint8_t kBroadcastTradePriceField = 2;
constexpr uint8_t kBroadcastTickVolumeField = 5;
constexpr int kBroadcastEmergingMarket = 7;

COLORREF BroadcastColor(uint32_t index) { return StripBoxFrame::Color(index); }

const CString& BroadcastClassName() { return StripBoxFrame::ClassName(); }

}  // namespace

// ---- the shared body ----

BEGIN_MESSAGE_MAP(CKorvixTradeBroadcastBox, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KORVIX_GOTO_PVCHART, OnGotoPVChart)
END_MESSAGE_MAP()

CKorvixTradeBroadcastBox::CKorvixTradeBroadcastBox(const SLook& look) : m_look(look) { BroadcastClassName(); }

BOOL CKorvixTradeBroadcastBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(BroadcastClassName(), m_look.windowName, style, rect, parent, id);
}

int CKorvixTradeBroadcastBox::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  CFont* font = nullptr;
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) font = fonts->GetFont();
  if (font) SetFont(font, FALSE);
  m_list.Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(-1));
  m_list.SetFixedColumnWidth(1);
  m_list.SetLockedColWidth(1);
  m_list.ShowGridLine(0);
  m_list.ShowCursor(0);
  m_list.RemoveHeaderDragDropStyle();
  m_list.DeleteAllItems();
  m_list.SetHeaderTextColor(m_look.headerText);
  m_list.SetUpdateLineColor(m_look.updateLine);
  CreateColumns();
  SetWindowText(m_look.title);
  OnBoxCreate();
  SetTimer(m_look.startUpTimer, kStartUpMs, nullptr);
  return 0;
}

void CKorvixTradeBroadcastBox::CreateColumns() {
  std::deque<CString> captions;
  std::deque<int> widths;
  for (int group = 0; group < 2; ++group)
    for (int c = 0; c < 4; ++c) {
      captions.emplace_back(m_look.captions[c]);
      widths.push_back(m_look.widths[c]);
    }
  m_list.SetDefaultColumn(captions);
  m_list.SetDefaultFieldsWidth(widths);
}

void CKorvixTradeBroadcastBox::StopTimers() {
  KillTimer(m_look.pushTimer);
  KillTimer(m_look.startUpTimer);
  m_uPushTimer = 0;
}

void CKorvixTradeBroadcastBox::OnDestroy() {
  StopTimers();
  OnBoxDestroy();
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}

bool CKorvixTradeBroadcastBox::IsRowFilled(const CKorvixAutoTurnListctrl::SAutoListData& row) {
  return row.name.bFilled && row.symbol.bFilled && row.price.bFilled && row.volume.bFilled;
}

void CKorvixTradeBroadcastBox::StartPushTimer(UINT period) {
  m_uPushPeriod = period;
  m_uPushTimer = SetTimer(m_look.pushTimer, period, nullptr);
}

void CKorvixTradeBroadcastBox::OfferRow(const CKorvixAutoTurnListctrl::SAutoListData& row, int queue) {
  m_list.AddShowItemData(row, queue);
  if (!m_uPushTimer) StartPushTimer(m_uPushPeriod);
}

void CKorvixTradeBroadcastBox::OnTimer(UINT_PTR id) {
  if (id == m_look.startUpTimer) {
    m_bStartUp = 0;
    KillTimer(id);
    return;
  }
  if (id != m_look.pushTimer) {
    CKorvixControlWnd::OnTimer(id);
    return;
  }
  m_list.PushInDataByTime();
  const int waiting = m_list.GetWaitPushInDQSize();
  if (waiting == 0) {
    KillTimer(id);
    m_uPushTimer = 0;
    return;
  }
  if (waiting > kBurstRows && m_uPushPeriod == kNormalPeriod) {
    KillTimer(id);
    StartPushTimer(kBurstPeriod);
  } else if (waiting < kBurstRows && m_uPushPeriod == kBurstPeriod) {
    KillTimer(id);
    StartPushTimer(kNormalPeriod);
  }
}

void CKorvixTradeBroadcastBox::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(1, 1);
  if (m_list.GetSafeHwnd()) m_list.MoveWindow(&client);
}

void CKorvixTradeBroadcastBox::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, BroadcastColor(304));
  CBrush frame(BroadcastColor(302));
  dc.FrameRect(&client, &frame);
}

BOOL CKorvixTradeBroadcastBox::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CKorvixTradeBroadcastBox::OnGotoPVChart(WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_KORVIX_GOTO_PVCHART, wParam, lParam);
  return 1;
}

// ---- big-volume broadcast ----

BEGIN_MESSAGE_MAP(CKorvixBigTickVolDisplay, CKorvixTradeBroadcastBox)
  ON_MESSAGE(WM_VESK_MSG_IN, OnVeskMsgIn)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegisterAfterClear)
  ON_MESSAGE(WM_KORVIX_AUTOLIST_REGISTER_ID, OnAutoListRegister)
  ON_MESSAGE(WM_KORVIX_AUTOLIST_UNREGISTER_ID, OnAutoListUnregister)
END_MESSAGE_MAP()

CKorvixBigTickVolDisplay::CKorvixBigTickVolDisplay() : CKorvixTradeBroadcastBox(kBigTickVolLook) {}

void CKorvixBigTickVolDisplay::OnBoxCreate() {
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), kBroadcastMsgMarket, kBroadcastMsgType);
}

void CKorvixBigTickVolDisplay::OnBoxDestroy() {
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kBroadcastMsgMarket, kBroadcastMsgType);
}

int CKorvixBigTickVolDisplay::GetPriceStatus(int32_t price, int32_t reference, int32_t ceiling, int32_t floor) {
  if (price == reference) return 3;
  if (price == ceiling) return 1;
  if (price == floor) return 5;
  if (reference < price && price < ceiling) return 2;
  if (floor < price && price < reference) return 4;
  return 6;
}

void CKorvixBigTickVolDisplay::AssignData(const int32_t* record) {
  // commodity, reserved, volume status, volume, price, reference, ceiling, floor
  if (!VeskUtility::IsAlarmVolumeOver(static_cast<LONG>(record[3]))) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(static_cast<uint32_t>(record[0]));
  if (!commodity) return;
  CKorvixAutoTurnListctrl::SAutoListData row;
  row.uCommodityID = static_cast<UINT>(record[0]);
  m_list.GetStockNameAndSymbol(commodity, row);
  m_list.GetStockPrice(commodity, static_cast<LONG>(record[4]),
                       static_cast<EPriceStatus>(GetPriceStatus(record[4], record[5], record[6], record[7])), row);
  m_list.GetStockVol(commodity, record[3], static_cast<CKorvixAutoTurnListctrl::EVolumeStatus>(record[2]), TRUE, row);
  if (!IsRowFilled(row)) return;
  OfferRow(row, IsStartUp() ? 0 : 1);
}

LRESULT CKorvixBigTickVolDisplay::OnVeskMsgIn(WPARAM wParam, LPARAM lParam) {
  const int market = LOWORD(wParam), type = HIWORD(wParam);
  if (market < 1 || market > 6 || type < 1 || type > 6) return 0;
  STickVolumeData record;
  if (VeskDataLib::GetTickVolumeByPSC(kBroadcastMsgMarket, static_cast<uint32_t>(lParam), record) &&
      type == kBroadcastMsgType) {
    AssignData(record.nValues);
    m_list.RedrawUIByRule();
  }
  return 0;
}

LRESULT CKorvixBigTickVolDisplay::OnVeskDataTrigger(WPARAM, LPARAM lParam) {
  if ((lParam & 0xFF) == VeskDataGroup::eCommodityWarningData) m_list.RedrawUIByRule();
  return 0;
}

void CKorvixBigTickVolDisplay::DoRegisterCommodity(uint32_t commodityId) {
  if (!m_registered.insert(commodityId).second) return;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommodityWarningData);
}

void CKorvixBigTickVolDisplay::DoUnRegisterCommodity(uint32_t commodityId) {
  if (m_registered.erase(commodityId) == 0) return;
  VeskDataLib::UnregisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eCommodityWarningData);
}

BOOL CKorvixBigTickVolDisplay::UnregisterCommodityID() {
  for (uint32_t id : m_registered)
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), id, VeskDataGroup::eCommodityWarningData);
  m_registered.clear();
  return TRUE;
}

LRESULT CKorvixBigTickVolDisplay::OnSaveBeforeClear(WPARAM, LPARAM) {
  UnregisterCommodityID();
  VeskDataLib::UnregisterMsgType(GetSafeHwnd(), kBroadcastMsgMarket, kBroadcastMsgType);
  m_list.ClearAllData();
  return 1;
}

LRESULT CKorvixBigTickVolDisplay::OnRegisterAfterClear(WPARAM, LPARAM) {
  VeskDataLib::RegisterMsgType(GetSafeHwnd(), kBroadcastMsgMarket, kBroadcastMsgType);
  return 1;
}

LRESULT CKorvixBigTickVolDisplay::OnAutoListRegister(WPARAM wParam, LPARAM) {
  DoRegisterCommodity(static_cast<uint32_t>(wParam));
  return 1;
}

LRESULT CKorvixBigTickVolDisplay::OnAutoListUnregister(WPARAM wParam, LPARAM) {
  DoUnRegisterCommodity(static_cast<uint32_t>(wParam));
  return 1;
}

// ---- favourites broadcast ----

BEGIN_MESSAGE_MAP(CKorvixSelfStockAutoDisplay, CKorvixTradeBroadcastBox)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_VESK_SELF_SELECT_CHANGED, OnSelfSelectChanged)
  ON_MESSAGE(WM_KORVIX_SAVE_BEFORE_CLEAR, OnSaveBeforeClear)
  ON_MESSAGE(WM_KORVIX_REGISTER_AFTER_CLEAR, OnRegisterAfterClear)
END_MESSAGE_MAP()

CKorvixSelfStockAutoDisplay::CKorvixSelfStockAutoDisplay() : CKorvixTradeBroadcastBox(kSelfStockLook) {}

void CKorvixSelfStockAutoDisplay::LoadGroups() {
  m_groups.clear();
  std::vector<CString> names;
  VeskDataLib::GetSimpleSelGroupList(names);
  for (size_t i = 0; i < names.size(); ++i) {
    CString name;
    VeskDataLib::QueryGroupNameByIndex(static_cast<int>(i), name);
    std::vector<uint32_t> ids;
    VeskDataLib::GetSimpleSelCommodityList(names[i], ids);
    std::map<uint32_t, CString>& group = m_groups[name];
    for (uint32_t id : ids) group[id] = name;
  }
}

void CKorvixSelfStockAutoDisplay::OnBoxCreate() {
  LoadGroups();
  VeskDataLib::RegisterSimpleSel(GetSafeHwnd());
  RegisterCommodityID();
}

void CKorvixSelfStockAutoDisplay::OnBoxDestroy() { VeskDataLib::UnregisterSimpleSel(GetSafeHwnd()); }

void CKorvixSelfStockAutoDisplay::DoRegisterCommodity(uint32_t commodityId) {
  if (commodityId == kNoCommodity) return;
  const HWND self = GetSafeHwnd();
  VeskDataLib::RegisterTrigger(self, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::RegisterTrigger(self, commodityId, VeskDataGroup::eCommonPriceVolumeData);
  VeskDataLib::RegisterTrigger(self, commodityId, VeskDataGroup::eCommodityWarningData);
}

void CKorvixSelfStockAutoDisplay::DoUnRegisterCommodity(uint32_t commodityId) {
  if (commodityId == kNoCommodity) return;
  const HWND self = GetSafeHwnd();
  VeskDataLib::UnregisterTrigger(self, commodityId, VeskDataGroup::eCommodityWarningData);
  VeskDataLib::UnregisterTrigger(self, commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData);
  VeskDataLib::UnregisterTrigger(self, commodityId, VeskDataGroup::eCommonPriceVolumeData);
}

BOOL CKorvixSelfStockAutoDisplay::RegisterCommodityID() {
  for (const auto& [name, ids] : m_groups)
    for (const auto& [id, owner] : ids) DoRegisterCommodity(id);
  return TRUE;
}

BOOL CKorvixSelfStockAutoDisplay::UnregisterCommodityID() {
  for (const auto& [name, ids] : m_groups)
    for (const auto& [id, owner] : ids) DoUnRegisterCommodity(id);
  m_uCommodityID = kNoCommodity;
  return TRUE;
}

bool CKorvixSelfStockAutoDisplay::GetIsCommodityInRegisterMap(uint32_t commodityId) const {
  for (const auto& [name, ids] : m_groups)
    if (ids.count(commodityId)) return true;
  return false;
}

void CKorvixSelfStockAutoDisplay::CheckSelfGroupByNewToOld(const CString& group, const std::vector<uint32_t>& ids) {
  auto found = m_groups.find(group);
  if (found == m_groups.end()) return;
  for (uint32_t id : ids) {
    if (found->second.count(id)) continue;
    found->second[id] = group;
    DoRegisterCommodity(id);
  }
}

void CKorvixSelfStockAutoDisplay::CheckSelfGroupByOldToNew(const CString& group, const std::vector<uint32_t>& ids) {
  auto found = m_groups.find(group);
  if (found == m_groups.end()) return;
  for (auto it = found->second.begin(); it != found->second.end();) {
    if (std::find(ids.begin(), ids.end(), it->first) != ids.end()) {
      ++it;
      continue;
    }
    const uint32_t id = it->first;
    it = found->second.erase(it);
    // Another group may still watch it.
    if (!GetIsCommodityInRegisterMap(id)) DoUnRegisterCommodity(id);
  }
}

LRESULT CKorvixSelfStockAutoDisplay::OnSelfSelectChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 && wParam != 1) return 0;
  const char* name = reinterpret_cast<const char*>(lParam);
  if (!name || !m_groups.count(name)) return 0;
  std::vector<uint32_t> ids;
  if (!VeskDataLib::GetSimpleSelCommodityList(name, ids)) return 0;
  CheckSelfGroupByNewToOld(name, ids);
  CheckSelfGroupByOldToNew(name, ids);
  return 1;
}

void CKorvixSelfStockAutoDisplay::UpdateCommonPriceVolumeData(uint32_t commodityId,
                                                              const VeskDataGroup::CCommonPriceVolumeData& record,
                                                              uint32_t mask) {
  uint8_t orders[32] = {};
  const uint8_t changed = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  if (!VeskUtility::IsAlarmTickVolumn(record.TickVolume)) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || changed == 0) return;
  bool priceOrTick = false;
  for (uint8_t i = 0; i < changed; ++i)
    priceOrTick |= orders[i] == kBroadcastTradePriceField || orders[i] == kBroadcastTickVolumeField;
  if (!priceOrTick) return;
  const int64_t tick = record.TickVolume;
  int64_t shownVolume = tick;
  if (commodity->GetType() == kBroadcastEmergingMarket) {
    const LONG unit = CommodityHelper::GetTradeUnit_PushServer(commodity);
    if (unit > 0 && unit != static_cast<LONG>(0xFFFFFFFF)) {
      shownVolume = tick / unit;
      if (!VeskUtility::IsAlarmTickVolumn(shownVolume)) return;
    }
  }
  CKorvixAutoTurnListctrl::SAutoListData row;
  row.uCommodityID = commodityId;
  m_list.GetStockNameAndSymbol(commodity, row);
  m_list.GetStockPrice(commodity, static_cast<LONG>(record.TradePrice), static_cast<EPriceStatus>(record.PriceStatus),
                       row);
  m_list.GetStockVol(commodity, tick, static_cast<CKorvixAutoTurnListctrl::EVolumeStatus>(record.VolumeStatus),
                     VeskUtility::IsVolumeOver(shownVolume), row);
  if (!IsRowFilled(row) || row.price.strText.IsEmpty() || row.volume.strText.IsEmpty()) return;
  CString key;
  key.Format("%s_%s_%s", static_cast<const char*>(row.name.strText), static_cast<const char*>(row.price.strText),
             static_cast<const char*>(row.volume.strText));
  if (key == m_strLastKey) return;
  m_strLastKey = key;
  if (IsStartUp()) return;
  OfferRow(row, 1);
}

LRESULT CKorvixSelfStockAutoDisplay::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const int group = static_cast<int>(lParam & 0xFF);
  if (group == VeskDataGroup::eCommodityWarningData) {
    m_list.RedrawUIByRule();
    return 0;
  }
  if (group != VeskDataGroup::eCommonPriceVolumeData) return 0;
  const uint32_t id = static_cast<uint32_t>(wParam);
  auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(id, VeskDataGroup::eCommonPriceVolumeData));
  if (!record) return 0;
  VeskDataGroup::CBaseDataLock pin(record);
  UpdateCommonPriceVolumeData(id, *record, static_cast<uint32_t>(lParam) >> 8);
  return 0;
}

LRESULT CKorvixSelfStockAutoDisplay::OnSaveBeforeClear(WPARAM, LPARAM) {
  UnregisterCommodityID();
  m_list.ClearAllData();
  return 1;
}

LRESULT CKorvixSelfStockAutoDisplay::OnRegisterAfterClear(WPARAM, LPARAM) {
  RegisterCommodityID();
  return 1;
}
