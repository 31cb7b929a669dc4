#include "KorvixFuturesQuoteFrame.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "CGlobalSetting.h"
#include "CKorvixBatchRegisterReport.h"
#include "CKorvixFontHolder.h"
#include "CKorvixFutureReport.h"
#include "CKorvixFuturesDetailDisplays.h"
#include "CKorvixTFSReport.h"
#include "CKorvixTaimexReport.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "KorvixDataCtrlMessages.h"
#include "PanelCommandTable.h"
#include "PanelContextMenu.h"
#include "PanelPalette.h"
#include "VeskDataInterface.h"
#include "VeskDisplayTexts.h"
#include "platform/WindowApi.h"

namespace {

constexpr int kFuturesGroupCommand = 32880;
constexpr PanelId kFuturesChartPanel = MakePanelId(7, 1, 1);
constexpr UINT kFuturesWarningMessage = 1282;
constexpr int kFuturesDisplayTypes = 6;
const char* const kFuturesDisplayTypeNames[kFuturesDisplayTypes] = {"小字單行", "小字雙行", "大字單行",
                                                                    "大字雙行", "自訂單行", "自訂雙行"};

std::unique_ptr<CKorvixQuotaReport> MakeFuturesReport(FuturesFrameRow::Report kind) {
  switch (kind) {
    case FuturesFrameRow::Report::kTaimex:
      return std::make_unique<CKorvixTaimexReport>();
    case FuturesFrameRow::Report::kFuture:
      return std::make_unique<CKorvixFutureReport>();
    case FuturesFrameRow::Report::kSpread:
      break;
  }
  return std::make_unique<CKorvixTFSReport>();
}

std::unique_ptr<CFuturesDetailTableWnd> MakeFuturesDetail(FuturesFrameRow::Report kind) {
  if (kind == FuturesFrameRow::Report::kSpread) return std::make_unique<CKorvixTFSDetailDisplay>();
  return std::make_unique<CKorvixTaimexDetailDisplay>();
}

CString FuturesSymbolOf(uint32_t commodityId) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodityId);
  return c ? CString(c->GetSymbol()) : CString();
}

}  // namespace

const FuturesSwitchButton kRegularFuturesSwitches[4] = {
    {"Future_TFS", MakePanelId(6, 1, 3)}, {"Future_Stock", MakePanelId(6, 1, 2)}, {"Future_Index", MakePanelId(6, 1, 1)}, {"Future_Self", MakePanelId(6, 1, 0)}};
const FuturesSwitchButton kAfterHoursFuturesSwitches[2] = {{"Future_TFS", MakePanelId(6, 3, 3)}, {"Future_Index", MakePanelId(6, 3, 1)}};

// ---- contract order and states ----

std::vector<UINT> OrderedFuturesContracts(int market, uint32_t group) {
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(market, group);
  std::vector<uint32_t> ids(count);
  if (count) ids.resize(VeskDataLib::GetSectorGroupCommodityIDRange(market, group, 0, ids.data(), count));
  std::map<CString, UINT> keyed;
  int position = 0;
  for (uint32_t id : ids) {
    const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
    if (!c) continue;
    const CString easy = c->GetEasyID();
    if (easy.GetLength() < 5) continue;
    const int running = position++;
    const CString last = easy.Right(2);
    const bool lead = last == "00" || last == "13" || last == "14";
    if (CommodityHelper::GetContractSerise(c) <= 0 && last != "00") continue;
    // The series test above also drops an unknown series (0xFFFFFFFF reads as -1).
    CString key;
    key.Format("%d_%s_%d", lead ? 0 : 1, CommodityHelper::GetContractDate(c).GetString(), running);
    keyed.emplace(key, id);
  }
  std::vector<UINT> ordered;
  ordered.reserve(keyed.size());
  for (const auto& [key, id] : keyed) ordered.push_back(id);
  return ordered;
}

CString FuturesRelatedUnderlying(const CVeskCommodity* c) {
  if (!c) return CString();
  const char* related = VeskDataLib::GetFutureRelatedUnderlyingSymbol(CommodityHelper::GetUnderlyingSymbol(c));
  return related ? CString(related) : CString();
}

int FuturesContractStateCode(const CVeskCommodity* c) {
  if (CommodityHelper::IsFuturePauseTradeStock(c)) return 1;
  if (CommodityHelper::IsFutureStopCTradeStock(c)) return 2;
  if (CommodityHelper::IsFutureTestTradeStock(c)) return 3;
  if (CommodityHelper::IsFutureContinueTradeStock(c)) return 4;
  if (CommodityHelper::IsFutureTradeClosedStock(c)) return 5;
  return 0;
}

uint32_t FuturesContractStatePalette(int code) {
  switch (code) {
    case 1:
      return 320;
    case 2:
    case 5:
      return 318;
    case 3:
    case 4:
      return 324;
    default:
      return 302;
  }
}

// ---- the frame ----

IMPLEMENT_DYNAMIC(KorvixFuturesQuoteFrame, CKorvixAutoLayoutBaseView)

#define KORVIX_FUTURES_REPORT_NOTIFY(code, handler) \
  AFX_CMD_ENTRY(WM_COMMAND, code, KorvixFuturesQuoteFrame::kReportId, KorvixFuturesQuoteFrame::kReportId, \
                self->handler(); return TRUE;)

BEGIN_MESSAGE_MAP(KorvixFuturesQuoteFrame, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ERASEBKGND()
  ON_WM_RBUTTONDOWN()
  ON_WM_INITMENU()
  KORVIX_FUTURES_REPORT_NOTIFY(0, OnReportCommand)
  KORVIX_FUTURES_REPORT_NOTIFY(1, OnReportRowChanged)
  KORVIX_FUTURES_REPORT_NOTIFY(2, OnReportPageChanged)
  ON_MESSAGE(WM_KORVIX_INFOBAR_BUTTON, OnInfoBarButton)
  ON_MESSAGE(WM_KORVIX_INFOBAR_COMBO_SELECT, OnInfoBarCombo)
  ON_MESSAGE(kFuturesWarningMessage, OnReportWarning)
  ON_COMMAND_EX_RANGE(20000, 21000, OnMenuCommand)
END_MESSAGE_MAP()

#undef KORVIX_FUTURES_REPORT_NOTIFY

KorvixFuturesQuoteFrame::KorvixFuturesQuoteFrame(const FuturesFrameRow& row)
    : m_row(row),
      m_report(MakeFuturesReport(row.report)),
      m_detail(MakeFuturesDetail(row.report)),
      m_skeletonRow{20999, kFavouritesFirst, kFavouritesLast, ReportPanelRow::EmptyPage::kZeroOfZero, false},
      m_skeleton(*this, *m_report, m_skeletonRow) {}

KorvixFuturesQuoteFrame::~KorvixFuturesQuoteFrame() = default;

int KorvixFuturesQuoteFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixBaseView::OnCreate(cs) == -1) return -1;
  m_layout.SetDesign(100, 100, {{kDetailId, {0, 0}, {55, 25}}, {kFiveLevelId, {55, 0}, {100, 25}},
                                {kInfoBarId, {0, 25}, {100, 35}}, {kReportId, {0, 35}, {100, 100}}});
  const CRect empty(0, 0, 0, 0);
  if (!m_skeleton.CreateReport(kReportId)) return -1;
  if (!m_detail->Create(WS_CHILD | WS_VISIBLE, empty, this, kDetailId)) return -1;
  if (!m_fiveLevels.Create(WS_CHILD | WS_VISIBLE, empty, this, kFiveLevelId)) return -1;
  if (!m_infoBar.Create(WS_CHILD | WS_VISIBLE, empty, this, kInfoBarId)) return -1;
  m_fiveLevels.SetKeepWidthLeftRate(10);
  m_fiveLevels.SetEdgeColor(PanelPaletteColor(302));
  if (IKorvixPanelFrame* frame = GetPanelFrame()) {
    CVeskSerializableMap* params = frame->GetParamMap();
    if (params && !params->IsEmpty()) ReadParameters(*params);
  }
  if (m_row.setReportFont) {
    if (CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(m_report->GetListFontLevel())))
      m_report->SetKorvixFont(*font);
  }
  SetMarketIndexCommodity(5);
  ShowMarketStrip();
  InitMarketStripLabels();
  BuildContracts();
  BuildInfoBar();
  MakeInitialSelection();
  ShowLatestMessage();
  return 0;
}

void KorvixFuturesQuoteFrame::ReadParameters(CVeskSerializableMap& params) {
  const int type = params.QueryInteger("DisplayType", m_skeleton.GetDisplayType());
  if (type != m_skeleton.GetDisplayType()) m_skeleton.SetDisplayType(type);
}

void KorvixFuturesQuoteFrame::ReadRequestedFuture(CVeskSerializableMap& params, CString& group, CString& symbol) {
  const char* requestedGroup = params.QueryString("FutureGroup");
  group = requestedGroup ? requestedGroup : "";
  const char* requestedSymbol = params.QueryString("FutureSymbol");
  symbol = requestedSymbol ? requestedSymbol : "";
}

void KorvixFuturesQuoteFrame::OnDestroy() {
  BeforeDestroy();
  if (m_row.savedSection) SaveCurrentCommodity();
  m_skeleton.Destroy();
  if (m_detail->GetSafeHwnd()) m_detail->DestroyWindow();
  if (m_fiveLevels.GetSafeHwnd()) m_fiveLevels.DestroyWindow();
  CKorvixBaseView::OnDestroy();
}

void KorvixFuturesQuoteFrame::OnSize(UINT type, int cx, int cy) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || client.Width() != cx || client.Height() != cy) return;
  m_layout.designWidth = cx;
  m_layout.designHeight = cy;
  unsigned size = 12;
  long unit = 16;
  if (CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder()) {
    size = holder->ConvertReportLevelToSize(CLineFont::ReportFontLevel2);
    unit = holder->GetUnitHeight();
  }
  if (CFont* font = m_lineFont.GetLevelFont(size)) {
    const WPARAM handle = reinterpret_cast<WPARAM>(font->GetSafeHandle());
    if (m_detail->GetSafeHwnd()) m_detail->SendMessage(WM_SETFONT, handle, TRUE);
    if (m_fiveLevels.GetSafeHwnd()) m_fiveLevels.SendMessage(WM_SETFONT, handle, TRUE);
  }
  const int left = client.left, top = client.top, split = left + cx * 55 / 100;
  // Ten rows of the font: eight held the five levels' header, rows, total and in/out strip only
  // with rows lower than the font's own cell, in any face.
  const int displayBottom = top + 10 * static_cast<int>(size);
  const int barBottom = displayBottom + static_cast<int>(unit) + 2;
  const CPoint detailTop(left, top), detailBottom(split, displayBottom);
  const CPoint fiveTop(split, top), fiveBottom(cx, displayBottom);
  const CPoint barTop(left, displayBottom), barEnd(cx, barBottom);
  const CPoint reportTop(left, barBottom), reportEnd(cx, client.bottom);
  m_layout.SetItemRect(kDetailId, &detailTop, &detailBottom);
  m_layout.SetItemRect(kFiveLevelId, &fiveTop, &fiveBottom);
  m_layout.SetItemRect(kInfoBarId, &barTop, &barEnd);
  m_layout.SetItemRect(kReportId, &reportTop, &reportEnd);
  m_layout.Apply();
  CView::OnSize(type, cx, cy);
  if (m_row.resubscribeOnScreen)
    if (auto* batch = dynamic_cast<CKorvixBatchRegisterReport*>(m_report.get())) batch->ReBatchRegisterScreenID();
}

void KorvixFuturesQuoteFrame::OnSetFocus(CWnd*) {
  if (m_report->GetSafeHwnd()) m_report->SetFocus();
}

// ---- the report ----

uint32_t KorvixFuturesQuoteFrame::ReportCurrent() const { return m_skeleton.CurrentCommodity(); }

void KorvixFuturesQuoteFrame::ShowContracts(const std::vector<UINT>& contracts) {
  m_contracts = contracts;
  m_report->SetCommodityByList(m_contracts, TRUE);
  m_report->Invalidate();
}

void KorvixFuturesQuoteFrame::OnReportCommand() {
  CString symbol = FuturesSymbolOf(ReportCurrent());
  if (symbol.IsEmpty()) return;
  if (OnInputCommand(&symbol) != 0) return;
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox);
}

void KorvixFuturesQuoteFrame::OnReportPageChanged() {
  RedrawStatusBar(kPartMessage);
  if (m_row.resubscribeOnScreen)
    if (auto* batch = dynamic_cast<CKorvixBatchRegisterReport*>(m_report.get())) batch->ReBatchRegisterScreenID();
}

LRESULT KorvixFuturesQuoteFrame::OnReportWarning(WPARAM commodityId, LPARAM lParam) {
  return OnWarningTrigger(static_cast<uint32_t>(commodityId), lParam);
}

LRESULT KorvixFuturesQuoteFrame::OnWarningTrigger(uint32_t commodityId, LPARAM) {
  return commodityId == m_current ? 1 : 0;
}

void KorvixFuturesQuoteFrame::ShowDetailOf(uint32_t commodityId) {
  m_detail->SetCommodityID(commodityId);
  m_fiveLevels.SetCommodityID(commodityId);
}

void KorvixFuturesQuoteFrame::ShowEmptyDetail() {
  if (auto* spread = dynamic_cast<CKorvixTFSDetailDisplay*>(m_detail.get())) spread->ShowEmptyUI();
  if (auto* single = dynamic_cast<CKorvixTaimexDetailDisplay*>(m_detail.get())) single->ShowEmptyUI();
  m_fiveLevels.ShowEmptyUI();
}

void KorvixFuturesQuoteFrame::PutSymbolInInputBox(uint32_t commodityId) {
  if (m_inputBox.Typing()) return;
  const CString symbol = FuturesSymbolOf(commodityId);
  SetInputText(symbol.GetLength(), symbol);
  RedrawStatusBar(kPartInputBox);
}

int KorvixFuturesQuoteFrame::SelectCommodity(uint32_t commodityId) {
  if (!VeskDataLib::QueryCommodity(commodityId)) return 0;
  const BOOL moved = m_report->MoveToCommodityIDPosition(commodityId, TRUE);
  m_current = commodityId;
  return moved ? 1 : 0;
}

int KorvixFuturesQuoteFrame::SelectContractOrTwin(uint32_t commodityId) {
  const CVeskCommodity* named = VeskDataLib::QueryCommodity(commodityId);
  if (!named) return 0;
  if (SelectCommodity(commodityId)) return 1;
  const CString stem = CString(named->GetEasyID()).Left(std::max(0, named->GetEasyIDLength() - 2));
  const CString date = CommodityHelper::GetContractDate(named);
  for (const char* ending : {"13", "14"}) {
    const uint32_t twin = VeskDataLib::QueryCommodityIDByEasyID(stem + ending);
    const CVeskCommodity* candidate = VeskDataLib::QueryCommodity(twin);
    if (candidate && CommodityHelper::GetContractDate(candidate) == date) return SelectCommodity(twin);
  }
  return 0;
}

bool KorvixFuturesQuoteFrame::HasSpreadGroup(uint32_t commodityId) const {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodityId);
  return c && VeskDataLib::IsExistSectorGroupByGroupSymbol(CString(c->GetID()).Left(3)) != 0;
}

bool KorvixFuturesQuoteFrame::HasRelatedOptions(uint32_t commodityId) const {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodityId);
  return c && CommodityHelper::ChekIsHaveRelativeOption(c);
}

// ---- saved commodity ----

void KorvixFuturesQuoteFrame::SaveCurrentCommodity() {
  VeskConfig::CGlobalSetting::Instance().SaveSettingByPanel_String(m_row.savedSection, "CommoditySymbol",
                                                                   FuturesSymbolOf(ReportCurrent()));
}

void KorvixFuturesQuoteFrame::RestoreSavedCommodity() {
  if (!m_row.savedSection) return;
  const CString symbol =
      VeskConfig::CGlobalSetting::Instance().LoadSettingByPanel_String(m_row.savedSection, "CommoditySymbol", "");
  if (symbol.IsEmpty()) return;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
  if (VeskDataLib::QueryCommodity(id)) SelectCommodity(id);
}

// ---- info bar ----

void KorvixFuturesQuoteFrame::AddStatusText(int id, uint32_t textPalette) {
  m_infoBar.AddDrawText(id, 70, CString(), PanelPaletteColor(textPalette), DT_CENTER, CKorvixInfoBarEx::eAlignLeft,
                        CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  m_infoBar.ModifyStringFont(id, 1);
}

void KorvixFuturesQuoteFrame::AddSwitchButtons(PanelId own) {
  const int first = m_row.firstSwitchId;
  for (size_t i = 0; i < m_row.switchCount; ++i)
    m_infoBar.AddDrawBtn(first + static_cast<int>(i), 53, 1, CKorvixDrawButton::eShapeTransparent,
                         CKorvixDrawButton::eStylePicture, m_row.switches[i].picture, 2, CString(),
                         CKorvixInfoBarEx::eAlignRight, 0);
  for (size_t i = 0; i < m_row.switchCount; ++i)
    if (m_row.switches[i].target == own) m_infoBar.SetBtnChoiced(first + static_cast<int>(i), 1);
}

void KorvixFuturesQuoteFrame::SetHint(int id, int width, const CString& text) {
  const CKorvixInfoBarEx::StringData data(text, PanelPaletteColor(302), DT_CENTER, CKorvixInfoBarEx::eTextBkNone,
                                          PanelPaletteColor(177));
  if (!m_infoBar.ModifyStringData(id, data))
    m_infoBar.AddDrawText(id, width, text, PanelPaletteColor(302), DT_CENTER, CKorvixInfoBarEx::eAlignCenter,
                          CKorvixInfoBarEx::eTextBkNone, PanelPaletteColor(177));
  RedrawInfoBar();
}

void KorvixFuturesQuoteFrame::ShowPriceControlTexts(uint32_t commodityId, int firstId, int secondId) {
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(commodityId);
  if (!c) return;
  const COLORREF keep = static_cast<COLORREF>(-1);
  m_infoBar.ModifyStringText(firstId, CommodityHelper::GetPriceControlStatusStringWithTime(c), keep, keep, 1);
  m_infoBar.ModifyStringText(secondId, CommodityHelper::GetDpbExpandTypeStringWithTime(c), keep, keep, 1);
}

void KorvixFuturesQuoteFrame::RedrawInfoBar() {
  if (m_infoBar.GetSafeHwnd()) m_infoBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT KorvixFuturesQuoteFrame::OnInfoBarButton(WPARAM id, LPARAM) {
  OnSwitchButton(static_cast<int>(id));
  return 1;
}

void KorvixFuturesQuoteFrame::OnSwitchButton(int id) {
  const PanelId own = GetPanelIdentity() ? GetPanelIdentity()->GetPanelId() : 0;
  const size_t i = static_cast<size_t>(id - m_row.firstSwitchId);
  if (id >= m_row.firstSwitchId && i < m_row.switchCount && m_row.switches[i].target != own)
    SwitchToPanel(m_row.switches[i].target);
}

LRESULT KorvixFuturesQuoteFrame::OnInfoBarCombo(WPARAM, LPARAM position) {
  OnGroupChosen(static_cast<int>(position));
  return 1;
}

void KorvixFuturesQuoteFrame::SwitchToPanel(PanelId target) {
  PanelCommandTable::Instance().SetCommandPanel(kFuturesGroupCommand, target);
  OpenPanel(target, true, nullptr);
}

// ---- keys ----

BOOL KorvixFuturesQuoteFrame::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_RBUTTONDOWN) {
    SendMessage(WM_RBUTTONDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CKorvixBaseView::PreTranslateMessage(msg);
}

int KorvixFuturesQuoteFrame::OnPanelKey(int code) {
  // Insert adds the typed commodity to the last group; the backslash stays the base view's.
  if (code == 24) return 0;
  return m_skeleton.HandleCommonKey(code);
}

void KorvixFuturesQuoteFrame::DrawStatusMessage(CDC* dc, const RECT& cell) { m_skeleton.DrawStatusMessage(dc, cell); }

// ---- context menu ----

void KorvixFuturesQuoteFrame::OnRButtonDown(UINT flags, CPoint point) {
  m_skeleton.TrackContextMenu();
  CKorvixAutoLayoutBaseView::OnRButtonDown(flags, point);
}

void KorvixFuturesQuoteFrame::OnInitMenu(CMenu* menu) {
  CKorvixAutoLayoutBaseView::OnInitMenu(menu);
  if (!menu || menu->GetSafeHmenu() != m_skeleton.ContextMenu().GetSafeHmenu()) return;
  FillContextMenu(*menu);
}

const CVeskCommodity* KorvixFuturesQuoteFrame::TakeCurrentRow() {
  const uint32_t current = ReportCurrent();
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(current);
  if (!c) return nullptr;
  ShowDetailOf(current);
  m_current = current;
  return c;
}

void KorvixFuturesQuoteFrame::ShowSwitchHint(int id, int width, const char* optionHint) {
  CString hint;
  if (HasRelatedOptions(m_current)) hint = optionHint;
  if (HasSpreadGroup(m_current)) hint += "「/」切換價差";
  SetHint(id, width, hint);
}

void KorvixFuturesQuoteFrame::OnCurrentRowChanged() {
  const CVeskCommodity* c = TakeCurrentRow();
  if (!c) return;
  ShowCurrentTexts();
  RememberCurrent(*c);
}

void KorvixFuturesQuoteFrame::RememberCurrent(const CVeskCommodity& commodity) {
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(m_current, static_cast<unsigned>(commodity.GetType()));
  PutSymbolInInputBox(m_current);
}

void KorvixFuturesQuoteFrame::AppendSwitchesAndCommonBlock(CMenu& menu, uint32_t current,
                                                           const char* favouritesTitle) {
  menu.AppendMenu(MF_STRING | (HasRelatedOptions(current) ? 0 : MF_GRAYED), 20019, "切換至選擇權報價\t\tSpace");
  menu.AppendMenu(MF_STRING | (HasSpreadGroup(current) ? 0 : MF_GRAYED), 20020, "切換至價差報價\t\t/");
  menu.AppendMenu(MF_SEPARATOR);
  m_skeleton.AppendFavourites(menu, favouritesTitle);
  menu.AppendMenu(MF_SEPARATOR);
  AppendCommonBlock(menu);
}

const CVeskCommodity* KorvixFuturesQuoteFrame::SaveTypeAndSymbol(CVeskSerializableMap& map, uint32_t current) {
  map.AddInteger("DisplayType", m_skeleton.GetDisplayType());
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(current);
  if (c) map.AddString("CommoditySymbol", c->GetSymbol());
  return c;
}

void KorvixFuturesQuoteFrame::AppendCommonBlock(CMenu& menu) const {
  menu.AppendMenu(MF_STRING, 20001, "上一頁");
  menu.AppendMenu(MF_STRING, 20002, "下一頁");
  menu.AppendMenu(MF_STRING, 20003, "第一頁");
  menu.AppendMenu(MF_STRING, 20004, "最後一頁");
  menu.AppendMenu(MF_SEPARATOR);
  CMenu types;
  types.CreatePopupMenu();
  for (int i = 0; i < kFuturesDisplayTypes; ++i)
    types.AppendMenu(MF_STRING | (i == m_skeleton.GetDisplayType() ? MF_CHECKED : 0), 20011 + static_cast<UINT>(i),
                     kFuturesDisplayTypeNames[i]);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(types.Detach()), STR_MENU_VIEW_MODE);
  const auto columns = [&](UINT fitCommand) {
    menu.AppendMenu(MF_STRING, fitCommand, "計算欄寬");
    menu.AppendMenu(MF_STRING, 20026, "恢復預設欄位");
    menu.AppendMenu(MF_STRING, 20027, "欄位順序設定");
  };
  if (m_row.spreadMenuBlock) {
    columns(20024);
    menu.AppendMenu(MF_SEPARATOR);
  } else {
    menu.AppendMenu(MF_SEPARATOR);
  }
  menu.AppendMenu(MF_STRING, 20021, STR_MENU_TREND);
  menu.AppendMenu(MF_STRING, 20022, STR_MENU_TA_ALT_F7);
  menu.AppendMenu(MF_SEPARATOR);
  if (!m_row.spreadMenuBlock) {
    columns(20025);
    menu.AppendMenu(MF_SEPARATOR);
  }
  menu.AppendMenu(MF_STRING, 20999, STR_MENU_BACK);
}

BOOL KorvixFuturesQuoteFrame::OnMenuCommand(UINT command) {
  const UINT fitCommand = m_row.spreadMenuBlock ? 20024 : 20025;
  if (HandlePanelCommand(command)) {
  } else if (command >= kFavouritesFirst && command <= kFavouritesLast) {
    m_skeleton.OnAddToGroupCommand(command);
    return TRUE;
  } else if (command >= 20011 && command < 20011 + kFuturesDisplayTypes) {
    m_skeleton.SetDisplayType(static_cast<int>(command - 20011));
  } else if (command == fitCommand) {
    m_report->AdjustColumnWidth();
  } else if (command == 20027) {
    m_report->SetFieldSetupDlg(m_row.title);
  } else if (command == 20021) {
    OpenPanel(kFuturesChartPanel, true, nullptr);
  } else if (command == 20001 || command == 20002 || command == 20003 || command == 20004 || command == 20022 ||
             command == 20026 || command == 20999) {
    m_skeleton.HandleReportCommand(command);
  }
  m_skeleton.DestroyContextMenu();
  return TRUE;
}

// ---- state between panels ----

void KorvixFuturesQuoteFrame::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  const CString symbol = FuturesSymbolOf(ReportCurrent());
  if (!symbol.IsEmpty()) map->AddString("CommoditySymbol", symbol);
}

void KorvixFuturesQuoteFrame::TakeSavedLayout() {
  m_report->LoadFieldSetting(m_row.layoutName);
  m_skeleton.TakeDisplayTypeFromReport();
}

void KorvixFuturesQuoteFrame::LoadPanelState(CVeskSerializableMap* map) {
  TakeSavedLayout();
  const char* symbol = map ? map->QueryString("CommoditySymbol") : nullptr;
  if (symbol && *symbol) {
    m_report->MoveToCommodityIDPosition(VeskDataLib::QueryCommodityIDBySymbol(symbol), TRUE);
  } else {
    Invalidate();
  }
}

int KorvixFuturesQuoteFrame::SuspendDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  if (map) map->AddString("StockSymbol", FuturesSymbolOf(m_current));
  return CKorvixBaseView::SuspendDataTriggers(wParam, map);
}

int KorvixFuturesQuoteFrame::ResumeDataTriggers(WPARAM wParam, CVeskSerializableMap* map) {
  const char* symbol = map ? map->QueryString("StockSymbol") : nullptr;
  const uint32_t id = symbol ? VeskDataLib::QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  if (!VeskDataLib::QueryCommodity(id)) return 0;
  SelectCommodity(id);
  return CKorvixBaseView::ResumeDataTriggers(wParam, map);
}

// ---- the group frame ----

IMPLEMENT_DYNAMIC(KorvixFuturesGroupFrame, KorvixFuturesQuoteFrame)

void KorvixFuturesGroupFrame::SaveStateToHistory(CVeskSerializableMap* map) {
  if (!map) return;
  KorvixFuturesQuoteFrame::SaveStateToHistory(map);
  map->AddInteger("SectorIndex", m_position);
}

int KorvixFuturesGroupFrame::OnPanelKey(int code) {
  const int count = static_cast<int>(m_groups.size());
  switch (code) {
    case 20:
      if (count) SelectGroup(m_position <= 0 ? count - 1 : m_position - 1);
      return 1;
    case 22:
      if (count) SelectGroup(m_position + 1 >= count ? 0 : m_position + 1);
      return 1;
    case 24:
      m_infoBar.ShowComboBoxList(kGroupBoxId);
      return 1;
    default:
      return KorvixFuturesQuoteFrame::OnPanelKey(code);
  }
}

int KorvixFuturesGroupFrame::HandlePanelCommand(UINT command) {
  if (command < kGroupCommandFirst || command > kGroupCommandLast) return 0;
  SelectGroup(static_cast<int>(command - kGroupCommandFirst));
  return 1;
}

void KorvixFuturesGroupFrame::AppendGroupMenu(CMenu& menu) const {
  if (m_groupNames.empty()) {
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "切換群組");
    return;
  }
  CMenu groups;
  groups.CreatePopupMenu();
  for (size_t i = 0; i < m_groupNames.size(); ++i) {
    UINT flags = MF_STRING;
    if (i > 0 && i % kGroupMenuColumn == 0) flags |= MF_MENUBARBREAK;
    if (static_cast<int>(i) == m_position) flags |= MF_CHECKED | MF_DISABLED;
    groups.AppendMenu(flags, kGroupCommandFirst + static_cast<UINT>(i), m_groupNames[i]);
  }
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groups.Detach()), "切換群組");
}

void KorvixFuturesGroupFrame::AddGroupBox(int width) {
  m_infoBar.AddDrawCombobox(0, kGroupBoxId, m_groupNames, width, CKorvixInfoBarEx::eAlignLeft, 1,
                            static_cast<CKorvixComboxListctrl::EListStyle>(0), 0);
  m_infoBar.AdjustObjPosition();
}
