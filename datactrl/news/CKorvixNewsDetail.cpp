#include "CKorvixNewsDetail.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixDrawButton.h"
#include "CLineFont.h"
#include "CMessageData.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "NewsDetailFrame.h"
#include "NewsGroups.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

namespace {

constexpr const char* kDetailSection = "F12_NEWS";
constexpr const char* kFontSizeKey = "NewsDeatilFontSize";
constexpr uint32_t kNoKey = 0xFFFFFFFFu;

CVeskFontHolder* DetailFonts() { return CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); }

void RememberShown(int market, int group, int serial) {
  VeskConfig::CGlobalSetting& settings = VeskConfig::CGlobalSetting::Instance();
  if (market == 3) settings.SetLastTWRealNewsInfo(group, serial);
  if (market == 4) settings.SetLastHKNewsInfo(group, serial);
  if (market == 5) settings.SetLastTWFinanceNewsInfo(group, serial);
}

void ReplaceAll(CString& text, const char* from, const char* to) { text.Replace(from, to); }

}  // namespace

IMPLEMENT_DYNCREATE(CKorvixNewsDetail, NewsWindowBase)

BEGIN_MESSAGE_MAP(CKorvixNewsDetail, NewsWindowBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_KORVIX_NEWS_SHOW_ITEM, OnShowItem)
  ON_MESSAGE(WM_KORVIX_NEWS_COUNT, OnCount)
  ON_MESSAGE(WM_VESK_NEWS_DETAIL_IN, OnDetailIn)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

CKorvixNewsDetail::~CKorvixNewsDetail() {
  DestroyRelatedButtons();
  delete m_pPrior;
  delete m_pNext;
  delete m_pBack;
  for (CKorvixDrawButton* button : m_pFontButtons) delete button;
  delete m_pContent;
}

BOOL CKorvixNewsDetail::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateNewsWindow("KorvixNewsDetail", style, rect, parent, id);
}

int CKorvixNewsDetail::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const CRect none(0, 0, 10, 10);
  auto makeButton = [&](UINT id) {
    auto* button = new CKorvixDrawButton();
    button->Create(WS_CHILD | WS_VISIBLE, none, this, id);
    return button;
  };
  const NewsDetailFrame::SNavButtons buttons = NewsDetailFrame::CreateNavButtons(this, kPriorId, kNextId, kBackId);
  m_pPrior = buttons.prior;
  m_pNext = buttons.next;
  m_pBack = buttons.back;
  const struct {
    UINT id;
    const char* png;
    const char* tip;
  } fontButtons[3] = {{kFontToggleId, "Font_Default", "最大化或最小化字型"},
                      {kFontLargerId, "Font_Large", "放大字型"},
                      {kFontSmallerId, "Font_Deuce", "縮小字型"}};
  for (int i = 0; i < 3; ++i) {
    m_pFontButtons[i] = makeButton(fontButtons[i].id);
    m_pFontButtons[i]->SetBTNStyle(CKorvixDrawButton::eStylePicture);
    m_pFontButtons[i]->SetPngBtnFileName(fontButtons[i].png);
    m_pFontButtons[i]->SetBkFillColor(NewsListLook::PaletteColor(304), TRUE);
    m_pFontButtons[i]->SetEdgeColor(NewsListLook::PaletteColor(302));
    m_pFontButtons[i]->SetEdgeMode(CKorvixDrawButton::eEdgeAlways);
    m_pFontButtons[i]->SetToolTipString(fontButtons[i].tip);
  }
  m_pContent = NewsDetailFrame::CreateContentBox(this, kContentId);
  SkinScrollBars(m_pContent);
  m_nFontSize = VeskConfig::CUserSetting::Instance().GetInt(kFontSizeKey, kMinFontSize, kDetailSection);
  if (m_nFontSize < kMinFontSize || m_nFontSize > kMaxFontSize) m_nFontSize = kMinFontSize;
  m_pLineFont = new CLineFont(this, true, true);
  SetIsChild(0);
  return 0;
}

void CKorvixNewsDetail::OnDestroy() {
  VeskConfig::CUserSetting::Instance().SetInt(m_nFontSize, kFontSizeKey, kDetailSection);
  DestroyRelatedButtons();
  ReleaseScrollSkin();
  UnRegisterNewsDetail();
  CKorvixControlWnd::OnDestroy();
}

void CKorvixNewsDetail::SetIsChild(int child) {
  m_nChild = child;
  m_pTitleFont = child ? (DetailFonts() ? DetailFonts()->GetSmallFont() : nullptr)
                       : (m_pLineFont ? m_pLineFont->GetLevelFont(25) : nullptr);
  MakeContentFont();
}

void CKorvixNewsDetail::MakeContentFont() {
  if (m_contentFont.GetSafeHandle()) m_contentFont.DeleteObject();
  int pixelsPerInch = 96;
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    pixelsPerInch = ::GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY);
  }
  m_contentFont.CreateFont(::MulDiv(m_nFontSize, pixelsPerInch, 72), 0, 0, 0, 400, 0, 0, 0, 1, 1, 2, 1, 0x31,
                           "細明體");
  if (m_pContent && m_pContent->GetSafeHwnd()) m_pContent->SetFont(&m_contentFont);
}

void CKorvixNewsDetail::SetNewsDetailFontSize(int points) {
  if (points < kMinFontSize || points > kMaxFontSize) return;
  m_nFontSize = points;
  MakeContentFont();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixNewsDetail::SetDrawRation(int r0, int r1, int r2) {
  m_ratio[0] = r0;
  m_ratio[1] = r1;
  m_ratio[2] = r2;
}

void CKorvixNewsDetail::SetNewsMessageMarketAndType(int market, int type, int group, int isSelfGroup) {
  ClearData();
  m_nMarket = market;
  m_nType = type;
  m_nGroup = group;
  m_nIsSelfGroup = isSelfGroup;
  const int source = KorvixNews::NewsSource(market);
  m_nNewsDate = source ? VeskConfig::CGlobalSetting::Instance().GetNewsDate(source) : 0;
  std::vector<int> self;
  VeskDataLib::GetSelfGroupList(market, type, self);
  m_selfGroups.assign(self.begin(), self.end());
}

int CKorvixNewsDetail::GetThisMarketAndType(int& market, int& type) const {
  market = m_nMarket;
  type = m_nType;
  return market && type ? 1 : 0;
}

int CKorvixNewsDetail::CheckIsThisGroup(const CMessageData* message) const {
  return KorvixNews::InShownGroups(message, m_nIsSelfGroup, m_nGroup, m_selfGroups);
}

void CKorvixNewsDetail::UnRegisterNewsDetail() {
  if (m_nShownSerial == -1) return;
  VeskDataLib::UnregisterrNewsDetail(GetSafeHwnd(), m_nMarket, static_cast<int>(m_nShownSerial));
  m_nShownSerial = -1;
}

void CKorvixNewsDetail::RegisterNewsDetail(long serial) {
  if (serial != -1 && serial == m_nShownSerial) return;
  m_strDateTime.Empty();
  m_strTitle.Empty();
  m_strContent.Empty();
  m_strSerial.Empty();
  if (serial == -1) {
    const uint32_t key = VeskDataLib::GetGroupMessageLastIndexBySerialNo(m_nMarket, m_nType, m_nGroup);
    if (key == kNoKey) return;
    const CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, key);
    if (!CheckIsThisGroup(message)) return;
    serial = message->GetSerialNo();
  }
  // The newest item is shown as any other: the earlier subscription ends and its texts are filled.
  UnRegisterNewsDetail();
  FillTitleInfo(serial);
  m_nShownSerial = serial;
  RememberShown(m_nMarket, m_nGroup, static_cast<int>(serial));
  VeskDataLib::RegisterNewsDetail(GetSafeHwnd(), m_nMarket, static_cast<int>(serial));
}

void CKorvixNewsDetail::FillTitleInfo(long serial) {
  if (!VeskDataLib::GetIsHaveGroupMessageDataBySerialNo(m_nMarket, m_nType, m_nGroup, serial)) {
    UpdatePriorNext();
    return;
  }
  uint32_t position = 0;
  const CMessageData* message = VeskDataLib::GetMessageDataBySerialNo(m_nMarket, m_nType, serial, &position);
  if (!CheckIsThisGroup(message)) return;
  m_strTitle.Format("%s", message->GetTitle());
  m_strSerial.Format("( %04d )", static_cast<int>(message->GetSerialNo()));
  VeskUtility::TimeFormatA(m_strShownTime, message->GetTime(), VeskUtility::TFT_HMS);
  if (!m_nChild && m_strShownTime.GetLength() > 5) m_strShownTime = m_strShownTime.Left(5);
  ReadNewsDateIfUnknown();
  FormatDateLine();
  m_nTotal = static_cast<int>(VeskDataLib::GetGroupMessageCount(m_nMarket, m_nType, m_nGroup));
  if (!m_nChild) m_nPosition = static_cast<int>(position) + 1;
  UpdatePriorNext();
}

void CKorvixNewsDetail::FormatDateLine() {
  CString date;
  WORD year = 0;
  BYTE month = 0, day = 0;
  CString dateText;
  dateText.Format("%d", m_nNewsDate);
  if (m_nNewsDate >= 1 && VeskUtility::DateStringToByteA(dateText, year, month, day, TRUE))
    date.Format("   %04d / %02d / %02d", year, month, day);
  else
    date = "　　　- /　- /　-　";
  m_strDateTime.Format(m_nChild ? "%s\n        %s" : "%s\n  %s", static_cast<const char*>(date),
                       static_cast<const char*>(m_strShownTime));
}

bool CKorvixNewsDetail::ReadNewsDateIfUnknown() {
  if (m_nNewsDate >= 1) return false;
  const int source = KorvixNews::NewsSource(m_nMarket);
  const int date = source ? VeskConfig::CGlobalSetting::Instance().GetNewsDate(source) : 0;
  if (date < 1) return false;
  m_nNewsDate = date;
  return true;
}

void CKorvixNewsDetail::UpdatePriorNext() {
  if (m_pPrior) m_pPrior->SetDisable(m_nPosition == 0 || m_nPosition == 1);
  if (m_pNext) m_pNext->SetDisable(m_nPosition == m_nTotal || m_nTotal == 0);
}

BOOL CKorvixNewsDetail::IsPriorDisabled() const { return m_pPrior ? m_pPrior->GetDisable() : TRUE; }
BOOL CKorvixNewsDetail::IsNextDisabled() const { return m_pNext ? m_pNext->GetDisable() : TRUE; }

void CKorvixNewsDetail::ClearData() {
  m_strDateTime.Empty();
  m_strTitle.Empty();
  m_strContent.Empty();
  m_strSerial.Empty();
  m_nTotal = 0;
  m_nPosition = 0;
  // A cleared view keeps no subscription behind.
  UnRegisterNewsDetail();
  UpdatePriorNext();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

LRESULT CKorvixNewsDetail::OnShowItem(WPARAM, LPARAM lParam) {
  RegisterNewsDetail(static_cast<long>(lParam));
  return 1;
}

LRESULT CKorvixNewsDetail::OnCount(WPARAM wParam, LPARAM lParam) {
  const int count = static_cast<int>(wParam);
  if (count == 0) {
    ClearData();
    return 1;
  }
  m_nTotal = count;
  if (static_cast<int>(lParam) != -1) m_nPosition = static_cast<int>(lParam);
  UpdatePriorNext();
  Invalidate(FALSE);
  return 1;
}

std::vector<CString> CKorvixNewsDetail::CollectRelatedSymbols(const CString& content) {
  CString text(content);
  ReplaceAll(text, "（", "(");
  ReplaceAll(text, "）", ")");
  std::vector<CString> symbols;
  int open = text.Find('(');
  while (open >= 0) {
    const int close = text.Find(')', open + 1);
    if (close < 0) break;
    const CString symbol = text.Mid(open + 1, close - open - 1);
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(symbol);
    bool known = false;
    for (const CString& s : symbols) known = known || s == symbol;
    if (!known && id != 0xFFFFFFFFu && VeskDataLib::QueryCommodity(id)) symbols.push_back(symbol);
    text = text.Mid(close + 1);
    ReplaceAll(text, "　", "");
    open = text.Find('(');
  }
  return symbols;
}

LRESULT CKorvixNewsDetail::OnDetailIn(WPARAM, LPARAM lParam) {
  if (m_nShownSerial == -1) return 0;
  m_strContent = lParam ? reinterpret_cast<const char*>(lParam) : "";
  m_strContent += "\r\n \r\n\r\n";
  m_relatedSymbols = CollectRelatedSymbols(m_strContent);
  ReplaceRelatedButtons();
  int position = -1;
  if (!VeskDataLib::GetGroupMessageDataBySerialNo(m_nMarket, m_nType, m_nGroup, m_nShownSerial, &position,
                                                  m_nAscending))
    return 0;
  m_bPaintFrame = false;
  Invalidate(FALSE);
  return 1;
}

void CKorvixNewsDetail::DestroyRelatedButtons() {
  for (CKorvixDrawButton* button : m_relatedButtons) {
    if (button->GetSafeHwnd()) button->DestroyWindow();
    delete button;
  }
  m_relatedButtons.clear();
}

void CKorvixNewsDetail::ReplaceRelatedButtons() {
  DestroyRelatedButtons();
  for (size_t k = 0; k < m_relatedSymbols.size(); ++k) {
    const CVeskCommodity* commodity =
        VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(m_relatedSymbols[k]));
    if (!commodity) continue;
    auto* button = new CKorvixDrawButton();
    button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kFirstStockId + static_cast<UINT>(k));
    button->SetBTNShapeType(CKorvixDrawButton::eShapeTransparent);
    button->SetTextString(commodity->GetName());
    button->SetFontIsSysSmall(FALSE);
    button->SetTextColor(NewsListLook::PaletteColor(326));
    button->SetBkFillColor(RGB(30, 30, 30), TRUE);
    CString tip;
    tip.Format("%s( %s )", commodity->GetName(), commodity->GetSymbol());
    button->SetToolTipString(tip);
    button->SetIsDrawUnderLine(TRUE);
    m_relatedButtons.push_back(button);
  }
}

void CKorvixNewsDetail::GoToPriorNewsNo() { SendMessage(WM_KORVIX_BTN_CLICK, kPriorId, 0); }
void CKorvixNewsDetail::GoToNextNewsNo() { SendMessage(WM_KORVIX_BTN_CLICK, kNextId, 0); }

void CKorvixNewsDetail::GoToPosition(int position) {
  if (m_nChild) {
    NotifyParent(WM_KORVIX_NEWS_GOTO_ROW, 0, position);
    return;
  }
  const uint32_t key =
      VeskDataLib::GetGroupMessageIndexByNewsPos(m_nMarket, m_nType, m_nGroup, position, m_nAscending);
  const CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, key);
  if (CheckIsThisGroup(message)) RegisterNewsDetail(message->GetSerialNo());
}

LRESULT CKorvixNewsDetail::OnButtonClick(WPARAM wParam, LPARAM) {
  const int count = static_cast<int>(VeskDataLib::GetGroupMessageCount(m_nMarket, m_nType, m_nGroup));
  if (count == 0) return 0;
  int p = -1;
  if (!VeskDataLib::GetGroupMessageDataBySerialNo(m_nMarket, m_nType, m_nGroup, m_nShownSerial, &p, m_nAscending))
    p = -1;
  const UINT id = static_cast<UINT>(wParam);
  if (id == kPriorId) {
    if (--p < 0) return 0;
    Invalidate(FALSE);
  } else if (id == kNextId) {
    if (++p >= count) return 0;
    Invalidate(FALSE);
  } else if (id == kBackId) {
    NotifyParent(WM_KORVIX_NEWS_BACK_TO_TITLES, 0, 0);
    return 1;
  } else if (id == kFontToggleId) {
    SetNewsDetailFontSize(m_nFontSize < kMinFontSize || m_nFontSize >= kMaxFontSize ? kMinFontSize : kMaxFontSize);
  } else if (id == kFontLargerId) {
    if (m_nFontSize < kMaxFontSize) SetNewsDetailFontSize(m_nFontSize + 2);
  } else if (id == kFontSmallerId) {
    if (m_nFontSize > kMinFontSize) SetNewsDetailFontSize(m_nFontSize - 2);
  } else if (id >= kFirstStockId && id - kFirstStockId < m_relatedButtons.size()) {
    const CString name = m_relatedButtons[id - kFirstStockId]->GetTextString();
    const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDByName(name));
    if (commodity) {
      const CString symbol = commodity->GetSymbol();
      NotifyParent(WM_KORVIX_OPEN_STOCK, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(symbol)));
      return 1;
    }
  } else {
    return 0;
  }
  GoToPosition(p);
  return 1;
}

LRESULT CKorvixNewsDetail::OnColorChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 0;
}

void CKorvixNewsDetail::PaserUserKey(UINT code) {
  const int step = NewsDetailFrame::TakeUserKey(m_pContent, code);
  if (step < 0) GoToPriorNewsNo();
  else if (step > 0) GoToNextNewsNo();
}

int CKorvixNewsDetail::GetMessageMaxCount() const { return KorvixNews::GroupTable(m_nMarket).count; }

int CKorvixNewsDetail::GetMessageGroupNo(int position) const {
  const KorvixNews::SNewsGroupTable table = KorvixNews::GroupTable(m_nMarket);
  return position >= 0 && position < table.count ? table.groups[position].number : 0;
}

CString CKorvixNewsDetail::GetNewsTitleName(int market, CString& groupName, int group) {
  if (m_groupNames.empty()) {
    const KorvixNews::SNewsGroupTable table = KorvixNews::GroupTable(market);
    for (int i = 0; i < table.count; ++i) m_groupNames[table.groups[i].number] = table.groups[i].name;
  }
  CString title = KorvixNews::TitlePrefix(market);
  auto it = m_groupNames.find(group);
  if (it == m_groupNames.end()) return title;
  groupName = it->second;
  return title + it->second;
}

void CKorvixNewsDetail::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  Layout();
  m_bPaintAll = true;
  Invalidate(FALSE);
}

void CKorvixNewsDetail::Layout() {
  CRect client;
  GetClientRect(&client);
  const NewsDetailFrame::SLayout frame = NewsDetailFrame::Compute(client, m_nChild != 0);
  m_inner = frame.inner;
  m_band = frame.band;
  const int L = m_inner.left, R = m_inner.right, B = m_inner.bottom, d = frame.d;
  if (m_pPrior) m_pPrior->MoveBtnPos(frame.prior);
  if (m_pNext) m_pNext->MoveBtnPos(frame.next);
  m_stockRow = CRect(L + (R - L) / 5, d - 8, R - (R - L) / 5, d + 16);
  const int fontTop = m_nChild ? d - 9 : d - 8;
  const int rights[3] = {R - 16, R - 64, R - 40};  // toggle, larger, smaller
  for (int i = 0; i < 3; ++i)
    if (m_pFontButtons[i]) m_pFontButtons[i]->MoveBtnPos(CRect(rights[i] - 24, fontTop, rights[i], fontTop + 24));
  if (m_pBack) m_pBack->MoveBtnPos(CRect(client.right - 110, 5, client.right - 10, 35));
  m_contentBox = CRect(L, d + 16, R, B);
  if (m_pContent && m_pContent->GetSafeHwnd()) ScrollFrameOf(m_pContent)->MoveWindow(&m_contentBox);
}

// A small and a big "A" before the larger-font button tell what the three buttons change.
void CKorvixNewsDetail::PaintFontSizeLetters(CVeskMemDC& dc) {
  CKorvixDrawButton* larger = m_pFontButtons[1];
  CVeskFontHolder* fonts = DetailFonts();
  if (!larger || !fonts) return;
  CRect button;
  larger->GetBtnPos(button);
  if (button.IsRectEmpty()) return;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(NewsListLook::PaletteColor(298));
  const struct {
    CFont* font;
    int gap;
  } letters[2] = {{fonts->GetSmallFont(), 5}, {fonts->GetFont(), 17}};
  for (const auto& letter : letters) {
    if (!letter.font) continue;
    CFont* before = dc.SelectObject(letter.font);
    CRect area(m_inner.left, button.top, button.left - letter.gap, button.bottom);
    dc.DrawText("A", &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(before);
  }
}

void CKorvixNewsDetail::OnPaint() {
  CPaintDC paint(this);
  // A page bound before its source's news date came dates its item as soon as the date is known.
  if (!m_strDateTime.IsEmpty() && ReadNewsDateIfUnknown()) FormatDateLine();
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, NewsListLook::PaletteColor(304));
  m_bPaintAll = false;
  m_bPaintFrame = true;
  dc.SetBkMode(TRANSPARENT);
  CFont* old = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
  if (!m_nChild) NewsDetailFrame::PaintStandaloneFrame(dc, client, m_strViewTitle, m_pTitleFont, m_pBack);
  CRect upper(m_band.left, m_band.top, m_band.right, m_band.top + m_band.Height() / 2);
  dc.FillSolidRect(&upper, RGB(40, 40, 40));
  CRect lower(m_band.left, upper.bottom, m_band.right, m_band.bottom);
  dc.FillSolidRect(&lower, NewsListLook::PaletteColor(304));
  VeskUtility::DrawColorEdge(&dc, m_band, NewsListLook::PaletteColor(m_nChild ? 302 : 336), 2, VeskUtility::EDGE_ALL);
  CRect left(m_band);
  left.left += 4;
  dc.SetTextColor(NewsListLook::PaletteColor(306));
  dc.DrawText(m_strDateTime, &left, DT_LEFT | DT_NOPREFIX);
  CRect serial(left.left + 120, m_band.top, m_band.right, m_band.bottom);
  dc.SetTextColor(NewsListLook::PaletteColor(316));
  dc.DrawText(m_strSerial, &serial, DT_LEFT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  const int margin = (m_band.Width() - 2) / 10 * 2;
  CRect title(m_band.left + margin, m_band.top, m_band.right - margin, m_band.bottom);
  // Right of the date line where the margin is narrower than it: a title wrapped to the box's
  // width stood on the date otherwise.
  CRect dateLine(left);
  dc.DrawText(m_strDateTime, &dateLine, DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
  if (!m_strDateTime.IsEmpty()) title.left = std::max(title.left, dateLine.right + 2);
  dc.SetTextColor(NewsListLook::PaletteColor(306));
  if (dc.GetTextExtent(m_strTitle).cx < title.Width())
    dc.DrawText(m_strTitle, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  else
    dc.DrawText(m_strTitle, &title, DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
  CString position;
  position.Format("[ %d / %d ]", m_nPosition, m_nTotal);
  CRect positionRect(m_band.left, m_band.top, m_band.right - 25, m_band.bottom);
  dc.SetTextColor(NewsListLook::PaletteColor(298));
  dc.DrawText(position, &positionRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (m_pPrior) m_pPrior->PaintBtn(dc);
  if (m_pNext) m_pNext->PaintBtn(dc);
  // The content stands in a format rectangle set by the draw ratios; a short one is centred.
  CRect format = NewsDetailFrame::FormatRect(NewsDetailFrame::Compute(client, m_nChild != 0), m_ratio, m_nChild != 0);
  CString shown = m_strContent;
  const CString trimmed = CString(m_strContent).Trim();
  if (trimmed.GetLength() >= 1 && trimmed.GetLength() <= 4 && !m_strTitle.IsEmpty()) shown = m_strTitle;
  if (m_pContent && m_pContent->GetSafeHwnd()) {
    CFont* before = dc.SelectObject(&m_contentFont);
    const int width = dc.GetTextExtent(shown).cx;
    dc.SelectObject(before);
    if (width < format.Width()) format.OffsetRect((format.Width() - width) / 2, 0);
    m_pContent->SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&format)));
  }
  dc.FillSolidRect(CRect(m_inner.left, m_stockRow.top, m_inner.right, m_stockRow.bottom), NewsListLook::PaletteColor(177));
  if (!m_relatedButtons.empty()) {
    dc.FillSolidRect(&m_stockRow, RGB(30, 30, 30));
    dc.SetTextColor(NewsListLook::PaletteColor(298));
    CRect label(m_stockRow);
    dc.DrawText("相關個股:", &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    int x = m_stockRow.left + dc.GetTextExtent("相關個股:").cx + 10;
    bool full = false;
    for (CKorvixDrawButton* button : m_relatedButtons) {
      const int width = dc.GetTextExtent(button->GetTextString()).cx;
      full = full || x + width > m_stockRow.right;
      if (full) {
        button->MoveBtnPos(CRect(0, 0, 0, 0));
        continue;
      }
      button->MoveBtnPos(CRect(x, m_stockRow.top, x + width, m_stockRow.bottom));
      button->PaintBtn(dc);
      x += width + 10;
    }
  }
  for (CKorvixDrawButton* button : m_pFontButtons)
    if (button) button->PaintBtn(dc);
  PaintFontSizeLetters(dc);
  if (old) dc.SelectObject(old);
  if (m_pContent && m_pContent->GetSafeHwnd()) {
    CString current;
    m_pContent->GetWindowText(current);
    if (current != shown) m_pContent->SetWindowText(shown);
  }
}
