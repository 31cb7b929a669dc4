#include "CKorvixSpotCommodityInfo.h"

#include <algorithm>

#include "CCommodityLinkGroup.h"
#include "CGlobalSetting.h"
#include "CKorvixDropDownDlg.h"
#include "CKorvixFontHolder.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "CVeskPalette.h"
#include "CVeskProductSelectDlg.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CellTextFit.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "DisplayPalette.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskReportMessages.h"
#include "VeskTextHelpers.h"
#include "VeskTickSizeLib.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixSpotCommodityInfo, CKorvixControlWnd)

namespace {

// Posted to itself so a finished drop-down list is deleted outside the list's own call.
constexpr UINT kSpotInfoReleaseDropDown = WM_USER + 0x3A2;
constexpr LONG kSpotNoPrice = static_cast<LONG>(0x80000001u);
constexpr UINT kSpotInfoPlain = DT_VCENTER | DT_NOPREFIX;
constexpr UINT kSpotInfoEllipsis = DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS;
constexpr UINT kSpotInfoCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kSpotInfoCentredLines = DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_WORD_ELLIPSIS;
constexpr double kSpotInfoNameFactors[] = {1.3, 1.25, 1.2, 1.1, 1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7, 0.64};
constexpr int kSpotInfoRelatedTypes[] = {10, 11, 13, 14};

CKorvixFontHolder* SpotInfoFonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }

unsigned SpotInfoLevelSize(CLineFont::F7FontLevel level) {
  CKorvixFontHolder* fonts = SpotInfoFonts();
  return fonts ? fonts->ConvertF7LevelToSize(level) : 12u;
}

bool SpotInfoIsOneOf(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

bool SpotInfoIsFuturesOrOption(int type) { return std::find(std::begin(kSpotInfoRelatedTypes), std::end(kSpotInfoRelatedTypes), type) != std::end(kSpotInfoRelatedTypes); }

int SpotInfoTextWidth(CDC& dc, const CString& text) { return text.IsEmpty() ? 0 : dc.GetTextExtent(text).cx; }

// Draws `text` in `format` into `rect` with the colour given; returns its extent.
CSize SpotInfoDrawIn(CDC& dc, const CString& text, CRect rect, UINT format, COLORREF color) {
  dc.SetTextColor(color);
  if (!text.IsEmpty()) dc.DrawText(text, &rect, format);
  return text.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(text);
}

// The underlying commodity's symbol of a futures or option contract: a future's is mapped to its
// related underlying first.
CString SpotInfoUnderlyingSymbol(const CVeskCommodity* commodity) {
  CString symbol = CommodityHelper::GetUnderlyingSymbol(commodity);
  const int type = commodity->GetType();
  if (type == 10 || type == 13) {
    const char* mapped = VeskDataLib::GetFutureRelatedUnderlyingSymbol(symbol);
    if (mapped && *mapped) symbol = mapped;
  }
  return symbol;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKorvixSpotCommodityInfo, CKorvixControlWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnVeskColorChanged)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnBtnClick)
  ON_MESSAGE(WM_KORVIX_BTN_REDRAW, OnBtnReDraw)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CLOSE, OnCloseDlg)
  ON_MESSAGE(WM_KORVIX_DROPDOWN_CHOICE, OnGroupChoiceClick)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_MESSAGE(kSpotInfoReleaseDropDown, OnReleaseDropDown)
END_MESSAGE_MAP()

CKorvixSpotCommodityInfo::CKorvixSpotCommodityInfo()
    : m_LineFont(this, true, true),
      m_crLink(DisplayPaletteColor(324)),
      m_crBack(DisplayPaletteColor(177)),
      m_ScreenModeItems{"預設畫面", "寬螢幕一", "寬螢幕二"},
      m_nRefPrice(kSpotNoPrice), m_nHighPrice(kSpotNoPrice), m_nLowPrice(kSpotNoPrice), m_nBidPrice(kSpotNoPrice),
      m_nAskPrice(kSpotNoPrice), m_nBuyHigh(kSpotNoPrice), m_nBuyLow(kSpotNoPrice), m_nSellHigh(kSpotNoPrice),
      m_nSellLow(kSpotNoPrice), m_nDown9(kSpotNoPrice), m_nDown24(kSpotNoPrice), m_nUp9(kSpotNoPrice),
      m_nUp24(kSpotNoPrice) {
  CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS);
  if (CKorvixFontHolder* fonts = SpotInfoFonts()) m_pCtrlFont = fonts->GetFont();
}

CKorvixSpotCommodityInfo::~CKorvixSpotCommodityInfo() {
  m_pDropDownDlg.reset();
  m_retired.clear();
  ClearData();
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKorvixSpotCommodityInfo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(CS_DBLCLKS), "KorvixSpotCommodityInfo", style, rect,
                      parent, id);
}

CKorvixDrawButton* CKorvixSpotCommodityInfo::GetButton(int id) {
  switch (id) {
    case eBtnProduct: return &m_btnProduct;
    case eBtnScreenSplit: return &m_btnScreenSplit;
    case eBtnShowGroups: return &m_btnShowGroups;
    case eBtnRelatedOption: return &m_btnRelatedOption;
    case eBtnRelatedFuture: return &m_btnRelatedFuture;
    case eBtnFarLeg: return &m_btnFarLeg;
    case eBtnNearLeg: return &m_btnNearLeg;
    case eBtnUnderlying: return &m_btnUnderlying;
    case eBtnRelatedSector: return &m_btnRelatedSector;
    default: return nullptr;
  }
}

int CKorvixSpotCommodityInfo::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const DWORD style = WS_CHILD | WS_VISIBLE;
  // Picture buttons: select another product, screen split.
  struct SPicture {
    CKorvixDrawButton* button;
    int id;
    const char* picture;
    int frames;
    const char* tip;
  };
  const SPicture pictures[] = {{&m_btnProduct, eBtnProduct, "Ta_MProduct", 0, "選擇商品"},
                               {&m_btnScreenSplit, eBtnScreenSplit, "F7slider", 1, "調整畫面分割比例"}};
  for (const SPicture& row : pictures) {
    row.button->Create(style, CRect(), this, static_cast<UINT>(row.id));
    row.button->SetPngBtnFileName(row.picture);
    if (row.frames) row.button->SetPngAnimationNum(row.frames);
    row.button->SetBTNStyle(CKorvixDrawButton::eStylePicture);
    row.button->SetToolTipString(row.tip);
  }
  m_btnShowGroups.Create(style, CRect(), this, static_cast<UINT>(eBtnShowGroups));
  m_btnShowGroups.SetTextString(">>");
  m_btnShowGroups.SetTextColor(DisplayPaletteColor(298));
  m_btnShowGroups.SetBkGradientColor(20, 20, 20, 60, 60, 60);
  m_btnShowGroups.SetFontIsSysSmall(TRUE);
  m_btnShowGroups.SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  m_btnShowGroups.SetToolTipString("顯示相關類股資訊");
  // The underlined link buttons, hidden until a commodity has the item.
  struct SLink {
    CKorvixDrawButton* button;
    int id;
    const char* text;
    bool smallFont;
    const char* tip;
  };
  const SLink links[] = {{&m_btnRelatedOption, eBtnRelatedOption, "股票選權", false, "前往選擇權報價頁面"},
                         {&m_btnRelatedFuture, eBtnRelatedFuture, "股票期貨", false, "前往期貨報價頁面"},
                         {&m_btnFarLeg, eBtnFarLeg, "", false, nullptr},
                         {&m_btnNearLeg, eBtnNearLeg, "", false, nullptr},
                         {&m_btnUnderlying, eBtnUnderlying, "", true, nullptr},
                         {&m_btnRelatedSector, eBtnRelatedSector, "", true, nullptr}};
  for (const SLink& row : links) {
    row.button->Create(style, CRect(), this, static_cast<UINT>(row.id));
    row.button->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
    row.button->SetTextString(row.text);
    row.button->SetIsDrawUnderLine(TRUE);
    row.button->SetTextColor(DisplayPaletteColor(298));
    row.button->SetBkFillColor(DisplayPaletteColor(177), TRUE);
    row.button->SetFontIsSysSmall(row.smallFont);
    if (row.tip) row.button->SetToolTipString(row.tip);
    row.button->ShowWindow(SW_HIDE);
  }
  SetCtrlFont(m_pCtrlFont);

  m_ToolTip.Create(this);
  if (m_ToolTip.GetToolCount() == 0) m_ToolTip.AddTool(this, "");
  if (CKorvixFontHolder* fonts = SpotInfoFonts())
    if (CFont* small = fonts->GetSmallFont()) m_ToolTip.SetFont(small);
  m_ToolTip.SetMaxTipWidth(300);
  EnableToolTips(TRUE);
  return 0;
}

void CKorvixSpotCommodityInfo::SetCtrlFont(CFont* font) {
  m_pCtrlFont = font;
  for (CKorvixDrawButton* button : {&m_btnRelatedOption, &m_btnRelatedFuture, &m_btnFarLeg, &m_btnNearLeg,
                                    &m_btnUnderlying, &m_btnRelatedSector})
    button->SetCtrlFont(font);
}

BOOL CKorvixSpotCommodityInfo::PreTranslateMessage(MSG* message) {
  if (message && m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(message);
  return CKorvixControlWnd::PreTranslateMessage(message);
}

CVeskCommodity* CKorvixSpotCommodityInfo::Shown() const {
  return m_uCommodityID == kNoCommodity ? nullptr : VeskDataLib::QueryCommodity(m_uCommodityID);
}

void CKorvixSpotCommodityInfo::Redraw() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixSpotCommodityInfo::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
}

// ---------------------------------------------------------------- the commodity

void CKorvixSpotCommodityInfo::ResetData() {
  m_strSymbolLine.Empty();
  m_strSector.Empty();
  m_strSectorFirst.Empty();
  m_strOpenInterest.Empty();
  m_rcLink.SetRectEmpty();
  m_nMarketType = 5;
  m_uCommodityID = kNoCommodity;
  m_bHaveRelativeOp = m_bHaveRelativeFuture = FALSE;
  m_nRelativeBtnCell = 0;
  // The underlying and related-sector buttons go too: left up they would name the last
  // commodity's items over the new one.
  for (CKorvixDrawButton* button :
       {&m_btnRelatedOption, &m_btnRelatedFuture, &m_btnFarLeg, &m_btnNearLeg, &m_btnUnderlying, &m_btnRelatedSector})
    if (button->GetSafeHwnd()) button->ShowWindow(SW_HIDE);
}

void CKorvixSpotCommodityInfo::ClearData() {
  for (LONG* price : {&m_nRefPrice, &m_nHighPrice, &m_nLowPrice, &m_nBidPrice, &m_nAskPrice, &m_nBuyHigh, &m_nBuyLow,
                      &m_nSellHigh, &m_nSellLow})
    *price = kSpotNoPrice;
  m_nTickSize = m_nTickDot = 0;
  for (auto& button : m_GroupButtons)
    if (button->GetSafeHwnd()) button->DestroyWindow();
  m_GroupButtons.clear();
  m_RelatedGroups.clear();
  m_SelectedGroup.Empty();
}

BOOL CKorvixSpotCommodityInfo::SetCommodityID(UINT commodityId) {
  UnregisterCommodityID();
  CKorvixControlWnd::SetCommodityID(kNoCommodity);
  ResetData();
  ClearData();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) {
    Redraw();
    return 1;
  }
  m_nMarketType = commodity->GetType();
  CKorvixControlWnd::SetCommodityID(commodityId);
  if (SpotInfoIsFuturesOrOption(m_nMarketType)) {
    RegisterCommodityID();
  } else if (m_nMarketType == eMarketHKS) {
    m_nDot = commodity->GetDot();
    RegisterCommodityID();
  }
  static const char* const kMarketNames[] = {" ( 集中 )", " ( 店頭 )", " ( 興櫃 )", " ( 集中零 )", " ( 店頭零 )"};
  const CString display = CommodityHelper::GetDisplaySymbol(commodity);
  if (m_nMarketType >= 5 && m_nMarketType <= 9)
    m_strSymbolLine.Format(" %s %s ", display.GetString(), kMarketNames[m_nMarketType - 5]);
  else
    m_strSymbolLine.Format(" %s ", display.GetString());
  CString sectorSymbol;
  m_strSector = CommodityHelper::SetCommditySectorSymbol(commodity, m_strSectorFirst, sectorSymbol);
  GetRelativeGroupAndIndex(
      VeskConfig::CCommodityLinkGroup::Instance().GetString("RelatedGroup", "", commodity->GetSymbol()));
  if (m_nMarketType == eMarketTSE || m_nMarketType == eMarketOTC) {
    const uint32_t option = CommodityHelper::GetIsHaveRelativeOption(commodity);
    m_bHaveRelativeOp = option != kNoCommodity;
    if (const CVeskCommodity* related = VeskDataLib::QueryCommodity(option)) {
      const char* symbol = VeskDataLib::GetSectorGroupSymbol(11, CommodityHelper::GetSector(related));
      m_btnRelatedOption.SetTextString(CString(symbol ? symbol : "") + "選");
    }
    const uint32_t future = CommodityHelper::GetIsHaveRelativeFuture(commodity);
    m_bHaveRelativeFuture = future != kNoCommodity;
    if (const CVeskCommodity* related = VeskDataLib::QueryCommodity(future))
      m_btnRelatedFuture.SetTextString(CString(related->GetID()).Left(3) + "期");
  } else if (m_nMarketType == eMarketSHS || m_nMarketType == eMarketSZS) {
    m_strSector = m_strSectorFirst;
  }
  Redraw();
  return 1;
}

BOOL CKorvixSpotCommodityInfo::RegisterCommodityID() {
  if (!Shown()) return 0;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eFuturesPassivateData);
  if (m_nMarketType == eMarketHKS)
    for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                       VeskDataGroup::eCommodityWarningData})
      VeskDataLib::RegisterTrigger(GetSafeHwnd(), m_uCommodityID, group);
  return 1;
}

BOOL CKorvixSpotCommodityInfo::UnregisterCommodityID() {
  if (!Shown()) return 0;
  VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eFuturesPassivateData);
  if (m_nMarketType == eMarketHKS)
    for (auto group : {VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::eCommonPassivatePriceVolumeData,
                       VeskDataGroup::eCommodityWarningData})
      VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodityID, group);
  return 1;
}

CString CKorvixSpotCommodityInfo::GetStockUnderlySymbol() const {
  const CVeskCommodity* commodity = Shown();
  if (!commodity) return "";
  const int type = commodity->GetType();
  uint32_t underlying = kNoCommodity;
  if (type == 10 || type == 13 || type == 11 || type == 14) {
    underlying = VeskDataLib::QueryCommodityIDBySymbol(SpotInfoUnderlyingSymbol(commodity));
  } else if (CommodityHelper::IsWarrantStock(commodity)) {
    underlying = VeskDataLib::QueryCommodityIDByAny(CommodityHelper::GetTargetSymbol(commodity));
  }
  const CVeskCommodity* found = VeskDataLib::QueryCommodity(underlying);
  return found ? CString(found->GetSymbol()) : CString();
}

int CKorvixSpotCommodityInfo::GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const {
  out = m_SelectedGroup;
  return m_SelectedGroup.nKind != 0;
}

void CKorvixSpotCommodityInfo::GetRelativeGroupAndIndex(const CString& text) {
  m_RelatedGroups = CommodityLinkGroups::NameRelatedGroups(text);
  m_GroupButtons.clear();
  if (!GetSafeHwnd()) return;
  auto make = [this](int id, const CString& label, const char* tip) {
    auto button = std::make_unique<CKorvixDrawButton>();
    button->Create(WS_CHILD | WS_VISIBLE, CRect(), this, static_cast<UINT>(id));
    button->SetTextString(label);
    button->SetToolTipString(tip);
    button->SetCtrlFont(m_pCtrlFont);
    button->SetFontIsSysSmall(FALSE);
    m_GroupButtons.push_back(std::move(button));
    return m_GroupButtons.back().get();
  };
  for (size_t i = 0; i < m_RelatedGroups.size(); ++i) {
    CKorvixDrawButton* button = make(kFirstGroupButton + static_cast<int>(i), m_RelatedGroups[i].strName, "前往報價頁面");
    button->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
    button->SetTextColor(DisplayPaletteColor(300));
    button->SetBkFillColor(DisplayPaletteColor(177), TRUE);
  }
  if (m_GroupButtons.empty()) return;
  CKorvixDrawButton* list = make(kGroupListButton, "▼", "相關類股列表");
  list->SetTextColor(DisplayPaletteColor(300));
  list->SetBkGradientColor(20, 20, 20, 60, 60, 60);
  list->SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
  CKorvixDrawButton* hide = make(kHideGroupsButton, "<<", "隱藏相關類股資訊");
  hide->SetTextColor(DisplayPaletteColor(298));
  hide->SetBkGradientColor(20, 20, 20, 60, 60, 60);
  hide->SetBTNShapeType(CKorvixDrawButton::eShapeGradientRect);
}

// ---------------------------------------------------------------- data

LRESULT CKorvixSpotCommodityInfo::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  if (commodityId == kNoCommodity || commodityId != m_uCommodityID) return 0;
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  if (group == VeskDataGroup::eFuturesPassivateData) {
    UpdateFuturesPassivateData(commodityId);
  } else if (m_nMarketType == eMarketHKS) {
    if (group == VeskDataGroup::eCommonPriceVolumeData) UpdateCommonPriceVolumeData(commodityId, mask);
    else if (group == VeskDataGroup::eCommonPassivatePriceVolumeData) UpdateCommonPassivatePriceVolumeData(commodityId, mask);
  }
  return 0;
}

void CKorvixSpotCommodityInfo::UpdateFuturesPassivateData(UINT commodityId) {
  auto* record = static_cast<VeskDataGroup::CFuturesPassivateData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eFuturesPassivateData));
  if (!record) return;
  int32_t openInterest = 0;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    openInterest = record->OpenInterest;
  }
  if (openInterest == 0) return;
  m_strOpenInterest.Format("未平倉數:  %d", openInterest);
  Redraw();
}

void CKorvixSpotCommodityInfo::UpdateCommonPriceVolumeData(UINT commodityId, DWORD mask) {
  auto* record = static_cast<VeskDataGroup::CCommonPriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPriceVolumeData));
  if (!record || !mask) return;
  {
    VeskDataGroup::CBaseDataLock pin(record);
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
    using Board = VeskDataGroup::CCommonPriceVolumeData::Column;
    for (uint8_t i = 0; i < count; ++i) {
      switch (orders[i]) {
        case Board::HighPrice:
          m_nHighPrice = record->HighPrice;
          if (m_nAskPrice == kSpotNoPrice) SetBidAskPriceRange();
          break;
        case Board::LowPrice:
          m_nLowPrice = record->LowPrice;
          if (m_nBidPrice == kSpotNoPrice) SetBidAskPriceRange();
          break;
        case Board::BidPrice:
          m_nBidPrice = record->BidPrice;
          SetBidAskPriceRange();
          break;
        case Board::AskPrice:
          m_nAskPrice = record->AskPrice;
          SetBidAskPriceRange();
          break;
        default: break;
      }
    }
  }
  Redraw();
}

void CKorvixSpotCommodityInfo::UpdateCommonPassivatePriceVolumeData(UINT commodityId, DWORD mask) {
  auto* record = static_cast<VeskDataGroup::CCommonPassivatePriceVolumeData*>(
      VeskDataLib::GetCommodityGroupData_(commodityId, VeskDataGroup::eCommonPassivatePriceVolumeData));
  if (!record || !mask) return;
  VeskDataGroup::CBaseDataLock pin(record);
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  for (uint8_t i = 0; i < count; ++i) {
    if (orders[i] != 0) continue;
    m_nRefPrice = record->RefPrice;
    int32_t tick = 0, tickDot = 0;
    if (VeskTickSizeLib::GetTickSizeByPrice(m_uCommodityID, m_nRefPrice, m_nDot, tick, tickDot)) {
      m_nTickSize = tick;
      m_nTickDot = tickDot;
      m_nTickDivisor = VeskUtility::DotToDivisor(tickDot);
      SetBidAskPriceRange();
    }
  }
}

void CKorvixSpotCommodityInfo::GetNearestPrice(LONG price) {
  if (m_nRefPrice == kSpotNoPrice) return;
  LONG down = price, up = price;
  for (int step = 1; step <= 24; ++step) {
    int32_t next = down - 1;
    if (VeskTickSizeLib::GetNearestPrice(m_uCommodityID, down - 1, m_nTickDot, VeskTickSizeLib::NearestDown, &next))
      down = next;
    next = up + 1;
    if (VeskTickSizeLib::GetNearestPrice(m_uCommodityID, up + 1, m_nTickDot, VeskTickSizeLib::NearestUp, &next))
      up = next;
    if (step == 9) m_nDown9 = down, m_nUp9 = up;
  }
  m_nDown24 = down;
  m_nUp24 = up;
}

void CKorvixSpotCommodityInfo::SetBidAskPriceRange() {
  if (m_nTickSize == 0) return;
  const bool bid = m_nBidPrice != kSpotNoPrice, ask = m_nAskPrice != kSpotNoPrice;
  if (bid && ask) {
    GetNearestPrice(m_nBidPrice);
    m_nBuyLow = m_nDown24;
    m_nSellLow = m_nDown9;
    GetNearestPrice(m_nAskPrice);
    m_nBuyHigh = m_nUp9;
    m_nSellHigh = m_nUp24;
  } else if (bid) {
    LONG upper = std::max(m_nBidPrice, m_nRefPrice);
    if (m_nHighPrice != kSpotNoPrice) upper = std::max(upper, m_nHighPrice);
    GetNearestPrice(m_nBidPrice);
    m_nBuyLow = m_nDown24;
    m_nSellLow = m_nDown9;
    GetNearestPrice(upper);
    m_nBuyHigh = m_nSellHigh = m_nUp24;
  } else if (ask) {
    LONG lower = std::min(m_nAskPrice, m_nRefPrice);
    if (m_nLowPrice != kSpotNoPrice) lower = std::min(lower, m_nLowPrice);
    GetNearestPrice(lower);
    m_nBuyLow = m_nSellLow = m_nDown24;
    GetNearestPrice(m_nAskPrice);
    m_nBuyHigh = m_nUp9;
    m_nSellHigh = m_nUp24;
  } else {
    const LONG middle = m_nLowPrice != kSpotNoPrice && m_nLowPrice <= m_nRefPrice ? m_nLowPrice : m_nRefPrice;
    GetNearestPrice(middle);
    m_nBuyHigh = m_nSellHigh = m_nUp24;
    m_nBuyLow = m_nSellLow = m_nDown24;
  }
}

// ---------------------------------------------------------------- grid and painting

CRect CKorvixSpotCommodityInfo::GetCtrlPos(int position, CRect client) const {
  int columns = 2, share = 4, parts = 10;
  if (m_nMarketType == 12) {
    columns = 1, share = 3, parts = 5;
  } else if (SpotInfoIsOneOf(m_nMarketType, {16, 18, 20, 23})) {
    share = 3, parts = 5;
  } else if (SpotInfoIsOneOf(m_nMarketType, {17, 19, 21})) {
    share = 2, parts = 5;
  }
  const int x0 = client.left, y0 = client.top, width = client.Width();
  const int nameRight = x0 + 29 + share * ((width - 26) / parts);
  const int column = (width - 26 - share * ((width - 26) / parts)) / columns;
  const int x2 = nameRight + column, x3 = x2 + column;
  const int bottom = client.bottom - (m_bHideLinkGroupInfo ? 0 : kBarHeight);
  const int row = (bottom - y0) / 3;
  const int y1 = y0 + row - 1, y2 = y1 + row;
  // A strip lower than the two buttons stacked (55 pixels) shares its height between them, so
  // that ">>" is not cut by the strip's bottom.
  const bool stacked = m_bHideLinkGroupInfo && client.Height() < 55;
  const int split = y0 + 3 + (client.Height() - 6) / 2;
  switch (position) {
    case 0: return stacked ? CRect(x0 + 3, y0 + 3, x0 + 29, split) : CRect(x0 + 3, y0 + 3, x0 + 29, y0 + 29);
    case 1:
      if (stacked) return CRect(x0 + 6, split + 1, x0 + 26, client.bottom - 2);
      return m_bHideLinkGroupInfo ? CRect(x0 + 6, y0 + 31, x0 + 26, y0 + 55) : CRect();
    case 2: return CRect(x0 + 29, y0, nameRight, bottom);
    case 3: return CRect(nameRight, y0, x2, y0 + row);
    case 4: return CRect(nameRight, y1, x2, y2);
    case 5: return CRect(nameRight, y2, x2, bottom);
    case 6: return CRect(x2, y0, x3, y0 + row);
    case 7: return CRect(x2, y1, x3, y2);
    case 8: return CRect(x2, y2, x3, bottom);
    case 9: return m_bHideLinkGroupInfo ? CRect() : CRect(x0, client.bottom - kBarHeight, client.right, client.bottom);
    case -11: return CRect(client.right - 18, bottom - 16, client.right - 2, bottom);
    default: return CRect();
  }
}

void CKorvixSpotCommodityInfo::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  m_btnProduct.MoveBtnPos(GetCtrlPos(0, client));
  m_btnScreenSplit.MoveBtnPos(GetCtrlPos(-11, client));
  m_btnShowGroups.MoveBtnPos(GetCtrlPos(1, client));
  Redraw();
}

BOOL CKorvixSpotCommodityInfo::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixSpotCommodityInfo::PaintButton(CDC& dc, CKorvixDrawButton& button, const CRect& rect) {
  button.MoveBtnPos(rect);
  if (rect.IsRectEmpty()) return;
  CVeskMemDC memory(dc, &rect);
  button.PaintBtn(memory);
}

void CKorvixSpotCommodityInfo::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.SetBkMode(TRANSPARENT);
  dc.FillSolidRect(&client, m_crBack);
  const int rowHeight = GetCtrlPos(3, client).Height();
  // A window not yet given its height has no row to draw a text into.
  if (!Shown() || rowHeight <= 0) {
    PaintFixedButtons(dc, client);
    return;
  }
  DrawName(dc, GetCtrlPos(2, client));
  CFont* rowFont = RowFont(dc, rowHeight);
  CFont* old = rowFont ? dc.SelectObject(rowFont) : nullptr;
  DrawCenterText(dc, client);
  DrawRightText(dc, client);
  DrawBottomText(dc, client);
  if (old) dc.SelectObject(old);
  PaintFixedButtons(dc, client);
}

CFont* CKorvixSpotCommodityInfo::RowFont(CDC& dc, int rowHeight) {
  return m_LineFont.FontFittingCell(dc, m_pCtrlFont, rowHeight);
}

void CKorvixSpotCommodityInfo::PaintFixedButtons(CDC& dc, const CRect& client) {
  PaintButton(dc, m_btnProduct, GetCtrlPos(0, client));
  PaintButton(dc, m_btnScreenSplit, GetCtrlPos(-11, client));
  PaintButton(dc, m_btnShowGroups, GetCtrlPos(1, client));
}

void CKorvixSpotCommodityInfo::DrawName(CDC& dc, const CRect& area) {
  const CVeskCommodity* commodity = Shown();
  COLORREF fg = 0, bk = 0;
  CommodityHelper::GetCommodityColor(commodity, fg, bk, 0);
  dc.SetTextColor(fg);
  CString name;
  if (m_nMarketType == 11 || m_nMarketType == 14) {
    const char* sector = VeskDataLib::GetSectorGroupName(m_nMarketType, CommodityHelper::GetSector(commodity));
    name = sector ? sector : "";
    int isIndex = 1;
    if (CommodityHelper::GetUnderlyingIsTWIndex(commodity, isIndex) && isIndex == 0) {
      VeskUtility::GetOptionSectorNameCutUndlySymbol(CommodityHelper::GetUnderlyingSymbol(commodity), name);
      name += "選";
    }
  } else {
    name = commodity->GetName() ? commodity->GetName() : "";
    VeskUtility::CommodityNameFormatA(name);
  }
  const unsigned level0 = SpotInfoLevelSize(CLineFont::F7FontLevel0);
  CFont* old = nullptr;
  int measured = 0;
  for (double factor : kSpotInfoNameFactors) {
    CFont* font = m_LineFont.GetLevelFont(static_cast<unsigned>(level0 * factor));
    if (!font) continue;
    CFont* previous = dc.SelectObject(font);
    if (!old) old = previous;
    measured = SpotInfoTextWidth(dc, name);
    if (measured <= area.Width()) break;
  }
  CString text = name;
  int broken = 0;
  if (measured - 4 > area.Width()) text = VeskUtility::GetAutoMultiString(name, broken);
  CRect rect = area;
  VeskUtility::CalculateStringRect(&dc, text, rect);
  rect.InflateRect(2, 2);
  dc.FillSolidRect(&rect, bk);
  dc.DrawText(text, &rect, broken ? kSpotInfoCentredLines : kSpotInfoCentredLine);
  if (old) dc.SelectObject(old);
  m_strFullName = name;
}

// Cells 3 to 5; the related-group button takes cell 5 when it holds no text and cell 8 has not
// taken it.
void CKorvixSpotCommodityInfo::DrawCenterText(CDC& dc, const CRect& client) {
  DrawCenterText_1(dc, GetCtrlPos(3, client));
  DrawCenterText_2(dc, GetCtrlPos(4, client));
  const CRect cell5 = GetCtrlPos(5, client);
  if (!DrawCenterText_3(dc, cell5) && m_nRelativeBtnCell != 2) {
    m_nRelativeBtnCell = 1;
    PaintRelativeBtn(dc, cell5);
  }
}

// Cells 6 to 8, the related-group button in cell 8 as in cell 5 above.
void CKorvixSpotCommodityInfo::DrawRightText(CDC& dc, const CRect& client) {
  DrawRightText_1(dc, GetCtrlPos(6, client));
  DrawRightText_2(dc, GetCtrlPos(7, client));
  const CRect cell8 = GetCtrlPos(8, client);
  if (!DrawRightText_3(dc, cell8) && m_nRelativeBtnCell != 1) {
    m_nRelativeBtnCell = 2;
    PaintRelativeBtn(dc, cell8);
  }
}

void CKorvixSpotCommodityInfo::DrawCenterText_1(CDC& dc, CRect cell) {
  const int bracket = m_strSymbolLine.Find("(");
  const bool hasMarket = bracket > 0;
  const CString symbol = hasMarket ? m_strSymbolLine.Left(bracket) : m_strSymbolLine;
  // The badge stands out two pixels above its row, but not above the window: its text starts at its top.
  // The row below begins on this row's last pixel: in a row lower than the font's line the code
  // (and the market after it) is written in the font of the height left above it, and no longer
  // runs over the link below.
  const int top = std::max<LONG>(cell.top - 2, 0);
  const int height = cell.bottom - 1 - top;
  CFont* old = nullptr;
  for (int level = height; !m_strSymbolLine.IsEmpty() && dc.GetTextExtent(m_strSymbolLine).cy > height && level >= 8;
       --level) {
    CFont* font = m_LineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) break;
    CFont* previous = dc.SelectObject(font);
    if (!old) old = previous;
  }
  if (hasMarket) {
    dc.SetBkColor(m_crBack);
    SpotInfoDrawIn(dc, m_strSymbolLine, CRect(cell.left, top, cell.right, top + height), kSpotInfoPlain,
                   DisplayPaletteColor(300));
  }
  CRect badge(cell.left, top, cell.left + SpotInfoTextWidth(dc, symbol), top + height);
  dc.FillSolidRect(&badge, DisplayPaletteColor(318));
  SpotInfoDrawIn(dc, symbol, badge, DT_SINGLELINE, DisplayPaletteColor(298));
  if (old) dc.SelectObject(old);
}

void CKorvixSpotCommodityInfo::DrawLink(CDC& dc, const CRect& cell, const CString& text) {
  const CSize size = text.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(text);
  m_rcLink = CRect(cell.left, cell.top, cell.left + size.cx, cell.bottom);
  dc.FillSolidRect(CRect(cell.left, cell.top + size.cy - 2, cell.left + size.cx, cell.top + size.cy - 1), m_crLink);
  SpotInfoDrawIn(dc, text, cell, kSpotInfoEllipsis, m_crLink);
}

void CKorvixSpotCommodityInfo::PlaceLegButton(CDC& dc, const CRect& cell, int id, const char* format,
                                              const CString& legSymbol) {
  const CVeskCommodity* leg = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByID(legSymbol));
  if (!leg) return;
  CKorvixDrawButton& button = *GetButton(id);
  if (!button.IsWindowVisible()) button.ShowWindow(SW_SHOW);
  const unsigned level1 = SpotInfoLevelSize(CLineFont::F7FontLevel1);
  button.SetCtrlFont(m_LineFont.GetLevelFont(static_cast<unsigned>(level1 * 0.96)));
  CString text, tip;
  text.Format(format, leg->GetName());
  tip.Format("前往 %s 報價頁面", leg->GetName());
  button.SetTextString(text);
  button.SetToolTipString(tip);
  const int width = button.GetDrawStringWidth(&dc);
  PaintButton(dc, button, CRect(cell.left, cell.top, cell.left + width, cell.bottom));
}

CFont* CKorvixSpotCommodityInfo::BeginSmallCell(CDC& dc, const CRect& cell) {
  CFont* old = dc.SelectObject(m_LineFont.GetLevelFont(
      static_cast<unsigned>(SpotInfoLevelSize(CLineFont::F7FontLevel1) * 0.93)));
  dc.FillSolidRect(&cell, m_crBack);
  return old;
}

bool CKorvixSpotCommodityInfo::DrawCenterText_2(CDC& dc, CRect cell) {
  const CVeskCommodity* commodity = Shown();
  CFont* old = BeginSmallCell(dc, cell);
  m_bIsWarrant = FALSE;
  const int type = m_nMarketType;
  bool drew = true;
  if (SpotInfoIsOneOf(type, {5, 6, 8, 9})) {
    if (CommodityHelper::IsWarrantStock(commodity)) {
      m_bIsWarrant = TRUE;
      CString link;
      if (CommodityHelper::IsCallWarrants(commodity) || CommodityHelper::IsCattleWarrant(commodity)) link = "認購權證";
      else if (CommodityHelper::IsPutWarrants(commodity) || CommodityHelper::IsBearWarrant(commodity)) link = "認售權證";
      DrawLink(dc, cell, link);
    } else {
      DrawLink(dc, cell, m_strSector);
    }
  } else if (SpotInfoIsOneOf(type, {7, 19, 21})) {
    DrawLink(dc, cell, m_strSector);
  } else if (SpotInfoIsFuturesOrOption(type)) {
    CString link;
    if (type == 10 || type == 13) {
      link = CString(commodity->GetID()).Left(3) + "期";
    } else {
      const char* symbol = VeskDataLib::GetSectorGroupSymbol(type, CommodityHelper::GetSector(commodity));
      link = CString(symbol ? symbol : "") + "選";
    }
    DrawLink(dc, cell, link);
    const bool futures = type == 10 || type == 13;
    const CString sector = futures ? CommodityHelper::GetRelativeOptionSectorName(commodity)
                                   : CommodityHelper::GetRelativeFutureSectorName(commodity);
    if (!sector.IsEmpty()) {
      // Written in the cell's font, as the link beside it: measured in it, the name in the larger
      // control font lost its ends and its upper half.
      m_btnRelatedSector.SetCtrlFont(dc.GetCurrentFont());
      m_btnRelatedSector.SetTextString(sector);
      const int left = m_rcLink.right + 5;
      const CRect place(left, cell.top, left + m_btnRelatedSector.GetDrawStringWidth(&dc), cell.bottom);
      if (!m_btnRelatedSector.IsWindowVisible()) {
        m_btnRelatedSector.ShowWindow(SW_SHOW);
        m_btnRelatedSector.SetToolTipString(futures ? "前往選擇權報價頁面" : "前往期貨報價頁面");
      }
      PaintButton(dc, m_btnRelatedSector, place);
    }
  } else if (type == 12 || type == 15) {
    PlaceLegButton(dc, cell, eBtnNearLeg, "(近)%s", CommodityHelper::GetNearUnderlyingSymbol(commodity));
  } else if (type == eMarketHKS) {
    DrawLabelledPrice(dc, cell, "可委買高 ", m_nBuyHigh, 298, 318);
  } else {
    drew = false;
  }
  if (old) dc.SelectObject(old);
  return drew;
}

bool CKorvixSpotCommodityInfo::DrawCenterText_3(CDC& dc, CRect cell) {
  const CVeskCommodity* commodity = Shown();
  cell.left += 1;
  const int type = m_nMarketType;
  dc.SetBkColor(m_crBack);
  if (type == 10 || type == 13) {
    const CString date = CommodityHelper::GetContractDate(commodity);
    if (date == "0") return false;
    const CString caption = "交割月: ";
    const CSize size = SpotInfoDrawIn(dc, caption, cell, kSpotInfoPlain, DisplayPaletteColor(324));
    CRect rest = cell;
    rest.left += size.cx;
    SpotInfoDrawIn(dc, date, rest, kSpotInfoPlain, DisplayPaletteColor(324));
    return true;
  }
  if (type == 11 || type == 14) {
    LONG month = 0, strike = 0;
    unsigned char kind = 0;
    if (!CommodityHelper::GetTFOInfo(commodity, month, strike, kind)) return false;
    CString price, text;
    VeskUtility::NumberFormatA(price, strike, CommodityHelper::GetStrikePriceDot(commodity), 0, 1);
    text.Format("%d月 %s %s", static_cast<int>(month), price.GetString(), kind == 'C' ? "CALL" : "PUT");
    SpotInfoDrawIn(dc, text, cell, kSpotInfoPlain, DisplayPaletteColor(306));
    return true;
  }
  if (type == 12 || type == 15) {
    PlaceLegButton(dc, cell, eBtnFarLeg, "(遠)%s", CommodityHelper::GetFarUnderlyingSymbol(commodity));
    return true;
  }
  if (type == eMarketHKS) {
    DrawLabelledPrice(dc, cell, "可委買低 ", m_nBuyLow, 298, 318);
    return true;
  }
  return false;
}

int CKorvixSpotCommodityInfo::PlaceTargetButton(CDC& dc, const CRect& cell, const CString& caption, UINT target,
                                                bool atTop) {
  const CVeskCommodity* found = VeskDataLib::QueryCommodity(target);
  if (!found) return 0;
  const CSize captionSize = SpotInfoDrawIn(dc, caption, cell, kSpotInfoPlain, DisplayPaletteColor(298));
  const CString name = found->GetName() ? found->GetName() : "";
  const CSize nameSize = name.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(name);
  if (!m_btnUnderlying.IsWindowVisible()) m_btnUnderlying.ShowWindow(SW_SHOW);
  // At the top the button is only as high as the name in the cell's font: written in the larger
  // control font, the name lost its upper half above the bar.
  m_btnUnderlying.SetCtrlFont(atTop ? dc.GetCurrentFont() : m_pCtrlFont);
  m_btnUnderlying.SetTextString(name);
  m_btnUnderlying.SetToolTipString(found->GetSymbol());
  const int left = cell.left + captionSize.cx;
  const int width = atTop ? m_btnUnderlying.GetDrawStringWidth(&dc) : nameSize.cx;
  const CRect place(left, cell.top, left + width, atTop ? cell.top + nameSize.cy : cell.bottom);
  PaintButton(dc, m_btnUnderlying, place);
  return captionSize.cx;
}

bool CKorvixSpotCommodityInfo::DrawRightText_1(CDC& dc, CRect cell) {
  const CVeskCommodity* commodity = Shown();
  CFont* old = BeginSmallCell(dc, cell);
  dc.SetTextColor(DisplayPaletteColor(298));
  const int type = m_nMarketType;
  CString text;
  int captionWidth = 0;
  if (SpotInfoIsOneOf(type, {5, 6, 7, 8, 9, 22})) {
    m_btnUnderlying.SetToolTipString("");
    text.Format("單位:%d", type == 8 || type == 9 ? 1 : static_cast<int>(CommodityHelper::GetTradeUnit(commodity)));
  } else if (SpotInfoIsFuturesOrOption(type)) {
    const UINT underlying = VeskDataLib::QueryCommodityIDBySymbol(SpotInfoUnderlyingSymbol(commodity));
    const CVeskCommodity* found = VeskDataLib::QueryCommodity(underlying);
    bool show = found != nullptr;
    if (found && (found->GetType() == 10 || found->GetType() == 13)) {
      const CString easy = found->GetEasyID() ? found->GetEasyID() : "";
      if (easy.GetLength() >= 2 && std::atoi(easy.Right(2)) != 0) show = false;
    }
    if (show) captionWidth = PlaceTargetButton(dc, cell, "標的: ", underlying, true);
  } else if (SpotInfoIsOneOf(type, {17, 19, 21})) {
    text.Format("每手:%d", static_cast<int>(CommodityHelper::GetTradeUnit(commodity)));
  }
  const CSize size = SpotInfoDrawIn(dc, text, cell, kSpotInfoPlain, DisplayPaletteColor(298));
  if (!CommodityHelper::GetCurrencyIsTWD(commodity)) {
    CRect rest = cell;
    rest.left += std::max<int>(size.cx, captionWidth) + 2;
    SpotInfoDrawIn(dc, "( " + CommodityHelper::GetCurrencyName(commodity) + " )", rest, kSpotInfoPlain, DisplayPaletteColor(320));
  }
  if (old) dc.SelectObject(old);
  return !text.IsEmpty() || captionWidth > 0;
}

bool CKorvixSpotCommodityInfo::DrawRightText_2(CDC& dc, CRect cell) {
  const CVeskCommodity* commodity = Shown();
  CFont* old = BeginSmallCell(dc, cell);
  dc.SetTextColor(DisplayPaletteColor(298));
  const int type = m_nMarketType;
  bool drew = true;
  if (type == 5 || type == 6) {
    const bool flatShort = CommodityHelper::IsAllowFlatShortTrade(commodity) != 0;
    const CSize first = SpotInfoDrawIn(dc, flatShort ? "盤下放空" : "盤下禁空", cell, kSpotInfoPlain,
                               DisplayPaletteColor(flatShort ? 306 : 318));
    CRect rest = cell;
    rest.left += first.cx;
    if (CommodityHelper::IsStockDayTradingX(commodity)) SpotInfoDrawIn(dc, " 可現沖", rest, kSpotInfoPlain, DisplayPaletteColor(306));
    else if (CommodityHelper::IsStockDayTrading(commodity)) SpotInfoDrawIn(dc, " 可買沖", rest, kSpotInfoPlain, DisplayPaletteColor(318));
  } else if (type == 7) {
    const CString status = CommodityHelper::GetTradeStatusString(commodity, 0);
    if (status != " ") {
      COLORREF fg = 0, bk = 0;
      CommodityHelper::GetCommodityColor(commodity, fg, bk, 0);
      const CSize size = dc.GetTextExtent(status);
      dc.FillSolidRect(CRect(cell.left - 2, cell.top - 2, cell.left + size.cx + 2, cell.bottom + 2), bk);
      SpotInfoDrawIn(dc, status, cell, kSpotInfoPlain, fg);
    } else {
      drew = false;
    }
  } else if (SpotInfoIsFuturesOrOption(type)) {
    SpotInfoDrawIn(dc, m_strOpenInterest, cell, kSpotInfoPlain, DisplayPaletteColor(306));
  } else if (type == eMarketHKS) {
    DrawLabelledPrice(dc, cell, "可委賣高 ", m_nSellHigh, 180, 326);
  } else if (type == eMarketSHS && CommodityHelper::IsAHStock_SH(commodity)) {
    SpotInfoDrawIn(dc, "A+H 股", cell, kSpotInfoPlain, DisplayPaletteColor(306));
  } else {
    drew = false;
  }
  if (old) dc.SelectObject(old);
  return drew;
}

bool CKorvixSpotCommodityInfo::DrawRightText_3(CDC& dc, CRect cell) {
  const CVeskCommodity* commodity = Shown();
  const int type = m_nMarketType;
  if (SpotInfoIsFuturesOrOption(type)) {
    const CString status = CommodityHelper::GetFutureContractStatusString(commodity);
    if (status.IsEmpty()) return false;
    const CSize caption = SpotInfoDrawIn(dc, "　　狀態: ", cell, kSpotInfoPlain, DisplayPaletteColor(306));
    const int colour = CommodityHelper::IsFuturePauseTradeStock(commodity)  ? 320
                       : CommodityHelper::IsFutureStopCTradeStock(commodity) ? 318
                                                                             : 324;
    CRect rest = cell;
    rest.left += caption.cx + 2;
    SpotInfoDrawIn(dc, status, rest, kSpotInfoPlain, DisplayPaletteColor(colour));
    return true;
  }
  if (type == eMarketHKS) {
    dc.FillSolidRect(&cell, m_crBack);
    DrawLabelledPrice(dc, cell, "可委賣低 ", m_nSellLow, 180, 326);
    return true;
  }
  const char* warning = CommodityHelper::GetTWShortWarningStatusString(CommodityHelper::GetTWWarningStatus(commodity));
  CString flags;
  if (CommodityHelper::GetIsAlteredTradingMethod(commodity)) {
    flags = "全額交割股 ";
  } else {
    const BOOL margin = CommodityHelper::IsStopMarginTrade(commodity), shortSale = CommodityHelper::IsStopShortTrade(commodity);
    if (margin && shortSale) flags = "停資券";
    else if (margin) flags = "停資";
    else if (shortSale) flags = "停券";
  }
  const CString line = CString(warning ? warning : "") + " " + flags;
  if (CString(line).Trim().IsEmpty() && CommodityHelper::IsWarrantStock(commodity)) {
    PlaceTargetButton(dc, cell, "標的: ",
                      VeskDataLib::QueryCommodityIDByAny(CommodityHelper::GetTargetSymbol(commodity)), false);
    return true;
  }
  SpotInfoDrawIn(dc, line, cell, kSpotInfoPlain, DisplayPaletteColor(318));
  return !CString(line).Trim().IsEmpty();
}

void CKorvixSpotCommodityInfo::DrawLabelledPrice(CDC& dc, CRect cell, const char* caption, LONG value,
                                                 int captionColor, int valueColor) {
  CRect measure = cell;
  dc.DrawText(caption, &measure, kSpotInfoEllipsis | DT_CALCRECT);
  SpotInfoDrawIn(dc, caption, cell, kSpotInfoEllipsis, DisplayPaletteColor(captionColor));
  CString text;
  if (value != kSpotNoPrice) VeskUtility::NumberFormatA(text, value, m_nDot, m_nTickDivisor, 1);
  CRect rest = cell;
  rest.left += measure.Width();
  SpotInfoDrawIn(dc, text, rest, kSpotInfoEllipsis, DisplayPaletteColor(valueColor));
}

void CKorvixSpotCommodityInfo::PaintRelativeBtn(CDC& dc, const CRect& cell) {
  int left = cell.left;
  if (m_bHaveRelativeFuture) {
    if (!m_btnRelatedFuture.IsWindowVisible()) m_btnRelatedFuture.ShowWindow(SW_SHOW);
    const int width = m_btnRelatedFuture.GetDrawStringWidth(&dc);
    PaintButton(dc, m_btnRelatedFuture, CRect(left, cell.top, left + width, cell.bottom));
    left += width + 5;
  }
  if (m_bHaveRelativeOp) {
    if (!m_btnRelatedOption.IsWindowVisible()) m_btnRelatedOption.ShowWindow(SW_SHOW);
    const int width = m_btnRelatedOption.GetDrawStringWidth(&dc);
    PaintButton(dc, m_btnRelatedOption, CRect(left, cell.top, left + width, cell.bottom));
  }
}

void CKorvixSpotCommodityInfo::DrawBottomText(CDC& dc, const CRect& client) {
  if (m_GroupButtons.empty()) {
    m_nLastVisibleGroup = 0;
    return;
  }
  const CRect bar = GetCtrlPos(9, client);
  if (bar.IsRectEmpty()) {
    for (auto& button : m_GroupButtons) button->MoveBtnPos(CRect());
    return;
  }
  const int l = bar.left, t = bar.top, r = bar.right, b = bar.bottom;
  VeskUtility::DrawColorEdge(&dc, CRect(l + 4, t + 1, r - 1, b - 1), RGB(30, 30, 30), 2, VeskUtility::EDGE_ALL);
  VeskUtility::DrawColorEdge(&dc, CRect(l + 4, t + 1, r - 1, b - 1), RGB(60, 60, 60), 1, VeskUtility::EDGE_ALL);
  int x = l + 65;
  int room = r - l - 57;
  bool full = false;
  for (size_t i = 0; i < m_RelatedGroups.size() && i < m_GroupButtons.size(); ++i) {
    CKorvixDrawButton& button = *m_GroupButtons[i];
    const int width = SpotInfoTextWidth(dc, button.GetTextString());
    if (full || room < width) {
      full = true;
      button.MoveBtnPos(CRect());
      continue;
    }
    PaintButton(dc, button, CRect(x, t + 2, x + width, b - 2));
    m_nLastVisibleGroup = static_cast<int>(i);
    x += width + 5;
    room -= width + 5;
  }
  const size_t groups = m_RelatedGroups.size();
  if (m_GroupButtons.size() >= groups + 2) {
    PaintButton(dc, *m_GroupButtons[groups], CRect(l + 45, t + 2, l + 65, b - 2));
    PaintButton(dc, *m_GroupButtons[groups + 1], CRect(5, t + 2, 25, b - 2));
  }
}

// ---------------------------------------------------------------- interaction

LRESULT CKorvixSpotCommodityInfo::OnVeskColorChanged(WPARAM, LPARAM) {
  Redraw();
  return 1;
}

LRESULT CKorvixSpotCommodityInfo::OnBtnReDraw(WPARAM, LPARAM lParam) {
  if (!lParam) return 0;
  InvalidateRect(reinterpret_cast<const RECT*>(lParam), TRUE);
  return 1;
}

LRESULT CKorvixSpotCommodityInfo::OnBtnClick(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(static_cast<UINT>(wParam));
  switch (id) {
    case eBtnProduct:
      ChangeProduct();
      return 1;
    case eBtnScreenSplit: {
      CRect client;
      GetClientRect(&client);
      CRect slider = GetCtrlPos(-11, client);
      ClientToScreen(&slider);
      InitialScreenModeDropDownDlg(slider.right - 70, slider.bottom - 2, 100, kScreenSplitListId);
      return 1;
    }
    case eBtnShowGroups:
      SendToParent(WM_KORVIX_SHOW_GROUP_INFO, 0, 0);
      return 1;
    case eBtnRelatedOption:
    case eBtnRelatedFuture:
    case eBtnUnderlying:
    case eBtnFarLeg:
    case eBtnNearLeg:
    case eBtnRelatedSector:
      SendToParent(WM_KORVIX_GOTO_QUOTE_PAGE, static_cast<WPARAM>(id), 0);
      return 1;
    case kHideGroupsButton:
      SendToParent(WM_KORVIX_SHOW_GROUP_INFO, 1, 0);
      return 1;
    case kGroupListButton: {
      const size_t groups = m_RelatedGroups.size();
      if (m_GroupButtons.size() < groups + 2) return 0;
      CRect place;
      m_GroupButtons[groups]->GetWindowRect(&place);
      InitialChoiceGroupDropDownDlg(place.right, place.bottom - 2, kGroupListId);
      return 1;
    }
    default: break;
  }
  const int group = id - kFirstGroupButton;
  if (group < 0 || group > m_nLastVisibleGroup || group >= static_cast<int>(m_RelatedGroups.size())) return 0;
  m_SelectedGroup = m_RelatedGroups[static_cast<size_t>(group)];
  SendToParent(WM_KORVIX_GOTO_QUOTE_PAGE, static_cast<WPARAM>(id), 0);
  return 1;
}

void CKorvixSpotCommodityInfo::DeleteChoiceGroupDlg() {
  if (!m_pDropDownDlg) return;
  if (m_pDropDownDlg->GetSafeHwnd()) m_pDropDownDlg->ShowWindow(SW_HIDE);
  m_retired.push_back(std::move(m_pDropDownDlg));
  m_nDropDownId = 0;
  if (GetSafeHwnd()) PostMessage(kSpotInfoReleaseDropDown, 0, 0);
}

LRESULT CKorvixSpotCommodityInfo::OnReleaseDropDown(WPARAM, LPARAM) {
  for (auto& list : m_retired)
    if (list->GetSafeHwnd()) list->DestroyWindow();
  m_retired.clear();
  return 0;
}

LRESULT CKorvixSpotCommodityInfo::OnCloseDlg(WPARAM, LPARAM lParam) {
  if (lParam) DeleteChoiceGroupDlg();
  return 1;
}

void CKorvixSpotCommodityInfo::InitialScreenModeDropDownDlg(int x, int y, int width, int id) {
  DeleteChoiceGroupDlg();
  auto list = std::make_unique<CKorvixDropDownDlg>(this, "", static_cast<UINT>(id));
  if (!list->GetSafeHwnd()) return;
  list->SetItemMax(30);
  list->SetIsShowTitle(FALSE);
  list->SetIsTwoColListCtrl(FALSE);
  list->SetListSmallFont(1);
  std::deque<CString> rows = m_ScreenModeItems;
  int columns = 0, count = 0;
  list->SetShowStringList(columns, count, static_cast<int>(VeskConfig::CGlobalSetting::Instance().GetLastF7ScreenMode()),
                          rows, width, 0, 0);
  const int listWidth = list->GetObjectWidth() * std::max(columns, 1);
  const int height = list->GetListCtrlOneRowHeight() * std::min(count, 17);
  list->SetWindowPos(nullptr, x, y, listWidth, height, SWP_NOZORDER);
  list->SetObjectSize(CRect(0, 0, listWidth, height));
  list->ShowWindow(SW_SHOW);
  m_pDropDownDlg = std::move(list);
  m_nDropDownId = id;
}

void CKorvixSpotCommodityInfo::InitialChoiceGroupDropDownDlg(int x, int y, int id) {
  if (m_GroupButtons.empty()) return;
  DeleteChoiceGroupDlg();
  auto list = std::make_unique<CKorvixDropDownDlg>(this, "", static_cast<UINT>(id));
  if (!list->GetSafeHwnd()) return;
  list->SetItemMax(100);
  list->SetIsShowTitle(TRUE);
  list->SetTitleName("相關類股列表");
  std::deque<CString> rows;
  for (const auto& group : m_RelatedGroups) rows.push_back(group.strName);
  int columns = 0, count = 0;
  list->SetShowStringList(columns, count, m_nLastVisibleGroup, rows, 200, 0, 0);
  const int width = list->GetObjectWidth() * std::max(columns, 1) + 4;
  const int height = list->GetListCtrlOneRowHeight() * std::min(count, 100) + 30;
  CRect hide;
  const size_t groups = m_RelatedGroups.size();
  if (m_GroupButtons.size() >= groups + 2) m_GroupButtons[groups + 1]->GetWindowRect(&hide);
  const int left = hide.right < x + width / 2 ? hide.left : x - width / 2;
  list->SetWindowPos(nullptr, left, y + 5, width, height, SWP_FRAMECHANGED);
  list->SetObjectSize(CRect(0, 0, width, height));
  list->ShowWindow(SW_SHOW);
  m_pDropDownDlg = std::move(list);
  m_nDropDownId = id;
}

LRESULT CKorvixSpotCommodityInfo::OnGroupChoiceClick(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(static_cast<UINT>(wParam));
  const int row = static_cast<int>(lParam);
  DeleteChoiceGroupDlg();
  if (id == kScreenSplitListId) {
    if (row < 0 || row >= static_cast<int>(m_ScreenModeItems.size())) return 0;
    SendToParent(WM_KORVIX_SCREEN_MODE, static_cast<WPARAM>(row), 0);
    return 1;
  }
  if (id == kGroupListId) {
    if (row < 0 || row >= static_cast<int>(m_RelatedGroups.size())) return 0;
    m_SelectedGroup = m_RelatedGroups[static_cast<size_t>(row)];
    SendToParent(WM_KORVIX_GOTO_QUOTE_PAGE, static_cast<WPARAM>(row + kFirstGroupButton), 0);
    return 1;
  }
  return 0;
}

void CKorvixSpotCommodityInfo::ChangeProduct() {
  EMarketType market = eMarketNone;
  CString listName;
  const UINT commodity = CVeskProductSelectDlg::ChooseDisplayCommodity(this, market, listName);
  if (commodity == kNoCommodity) return;
  SendToParent(WM_KORVIX_COMMODITY_PICKED, 0, static_cast<LPARAM>(commodity));
  if (market == eMarketNone)
    SendToParent(WM_KORVIX_PICK_SOURCE, 1, reinterpret_cast<LPARAM>(listName.GetString()));
  else
    SendToParent(WM_KORVIX_PICK_SOURCE, 0, 0);
}

CString CKorvixSpotCommodityInfo::GetToolTipText() const {
  CString text;
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.GetText(text, const_cast<CKorvixSpotCommodityInfo*>(this));
  return text;
}

void CKorvixSpotCommodityInfo::OnMouseMove(UINT flags, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const CVeskCommodity* commodity = Shown();
  const bool onLink = commodity && m_rcLink.PtInRect(point);
  const bool inName = GetCtrlPos(2, client).PtInRect(point);
  const COLORREF before = m_crLink;
  if (onLink || inName) {
    const CString current = GetToolTipText();
    if (onLink) {
      const CString tip = m_bIsWarrant ? "前往權證報價頁面" : "前往報價頁面";
      if (current != tip) m_ToolTip.UpdateTipText(tip, this);
    } else if (current != m_strFullName) {
      CString tip = m_strFullName;
      const CString status = commodity ? CommodityHelper::GetTradeStatusString(commodity, 0) : CString(" ");
      if (status != " ") tip.Format("%s 【%s】", m_strFullName.GetString(), status.GetString());
      if (current != tip) m_ToolTip.UpdateTipText(tip, this);
    }
    m_ToolTip.Activate(TRUE);
    m_bToolTipActive = TRUE;
    if (onLink) {
      ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
      m_crLink = DisplayPaletteColor(320);
    } else {
      m_crLink = DisplayPaletteColor(324);
    }
  } else {
    m_ToolTip.Activate(FALSE);
    m_bToolTipActive = FALSE;
    m_crLink = DisplayPaletteColor(324);
  }
  if (m_crLink != before && !m_rcLink.IsRectEmpty())
    RedrawWindow(&m_rcLink, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  CKorvixControlWnd::OnMouseMove(flags, point);
}

void CKorvixSpotCommodityInfo::OnLButtonDown(UINT flags, CPoint point) {
  if (m_rcLink.PtInRect(point)) SendToParent(WM_KORVIX_GOTO_QUOTE_PAGE, static_cast<WPARAM>(-4), 0);
  CKorvixControlWnd::OnLButtonDown(flags, point);
}

void CKorvixSpotCommodityInfo::OnDestroy() {
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}
