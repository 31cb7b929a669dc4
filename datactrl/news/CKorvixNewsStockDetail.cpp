#include "CKorvixNewsStockDetail.h"

#include "CKorvixDrawButton.h"
#include "CLineFont.h"
#include "CVeskFontHolder.h"
#include "CVeskMemDC.h"
#include "CVeskUIObjectSingletonPool.h"
#include "KorvixCtrlMessages.h"
#include "KorvixDataCtrlMessages.h"
#include "NewsDetailFrame.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDrawing.h"
#include "VeskEditControls.h"
#include "platform/CommCtrl.h"
#include "platform/PaintDC.h"

namespace {
CVeskFontHolder* StockDetailFonts() { return CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder(); }
}  // namespace

IMPLEMENT_DYNCREATE(CKorvixNewsStockDetail, NewsWindowBase)

BEGIN_MESSAGE_MAP(CKorvixNewsStockDetail, NewsWindowBase)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_VESK_STOCK_NEWS_CONTENT, OnContent)
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_COUNT, OnCount)
  ON_MESSAGE(WM_KORVIX_STOCK_NEWS_PICKED, OnPicked)
  ON_MESSAGE(WM_KORVIX_BTN_CLICK, OnButtonClick)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
END_MESSAGE_MAP()

CKorvixNewsStockDetail::~CKorvixNewsStockDetail() {
  delete m_pPrior;
  delete m_pNext;
  delete m_pBack;
  delete m_pContent;
}

BOOL CKorvixNewsStockDetail::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateNewsWindow("KorvixNewsStockDetail", style, rect, parent, id);
}

int CKorvixNewsStockDetail::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  const NewsDetailFrame::SNavButtons buttons = NewsDetailFrame::CreateNavButtons(this, kPriorId, kNextId, kBackId);
  m_pPrior = buttons.prior;
  m_pNext = buttons.next;
  m_pBack = buttons.back;
  m_pContent = NewsDetailFrame::CreateContentBox(this, kContentId);
  if (StockDetailFonts() && StockDetailFonts()->GetFont()) m_pContent->SetFont(StockDetailFonts()->GetFont());
  m_pLineFont = new CLineFont(this, true, true);
  m_pTitleFont = m_pLineFont->GetLevelFont(25);
  SkinScrollBars(m_pContent);
  UpdatePriorNext();
  return 0;
}

void CKorvixNewsStockDetail::OnDestroy() {
  UnRegisterNewsDetail();
  ReleaseScrollSkin();
  CKorvixControlWnd::OnDestroy();
}

CString CKorvixNewsStockDetail::SourceName(unsigned short source) {
  if (source == 54) return "財訊";
  if (source == 34) return "時報";
  return "其他";
}

void CKorvixNewsStockDetail::SetIsChild(int child) {
  m_nChild = child;
  m_pTitleFont = child ? (StockDetailFonts() ? StockDetailFonts()->GetSmallFont() : nullptr)
                       : (m_pLineFont ? m_pLineFont->GetLevelFont(25) : nullptr);
  if (m_pContent && StockDetailFonts() && StockDetailFonts()->GetFont())
    m_pContent->SetFont(StockDetailFonts()->GetFont());
}

void CKorvixNewsStockDetail::SetDrawRation(int r0, int r1, int r2) {
  m_ratio[0] = r0;
  m_ratio[1] = r1;
  m_ratio[2] = r2;
}

void CKorvixNewsStockDetail::SetNewsStockDetail(const CString& date, const CString& time, const CString& title,
                                                const CString& serial) {
  m_strDate = date;
  m_strTime = time;
  m_strTitle = title;
  m_strSerial = serial;
}

void CKorvixNewsStockDetail::UnRegisterNewsDetail() {
  if (m_strKey.IsEmpty()) return;
  VeskDataLib::UnregisterStockNewsContent(GetSafeHwnd(), m_strKey);
  m_strKey.Empty();
}

void CKorvixNewsStockDetail::RegisterNewsDetail(unsigned short source, const CString& date, const CString& serial) {
  m_strContent.Empty();
  m_strTitleLine.Empty();
  m_strSerialText.Empty();
  m_strDateTime.Empty();
  m_strDate = date;
  m_strSerial = serial;
  m_nSource = source;
  UnRegisterNewsDetail();
  if (date.IsEmpty() || serial.IsEmpty()) return;
  // The data library keys a content by source, date and the serial's digits.
  m_strKey.Format("%d_%s_%s", static_cast<int>(source), static_cast<const char*>(date),
                  static_cast<const char*>(CString(serial).Trim()));
  VeskDataLib::RegisterStockNewsContent(GetSafeHwnd(), m_strKey);
}

void CKorvixNewsStockDetail::SetKorvixNews(const std::deque<OrderType::SStockNews>& items) {
  m_items = items;
  m_nTotal = static_cast<int>(items.size());
}

void CKorvixNewsStockDetail::ClearData() {
  m_strContent.Empty();
  m_strTitleLine.Empty();
  m_strSerialText.Empty();
  m_strDateTime.Empty();
  UnRegisterNewsDetail();
  UpdatePriorNext();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CKorvixNewsStockDetail::UpdatePriorNext() {
  if (m_pPrior) m_pPrior->SetDisable(m_nTotal <= 0 || m_nPosition == 0);
  if (m_pNext) m_pNext->SetDisable(m_nTotal <= 0 || m_nPosition == m_nTotal - 1);
}

BOOL CKorvixNewsStockDetail::IsPriorDisabled() const { return m_pPrior ? m_pPrior->GetDisable() : TRUE; }
BOOL CKorvixNewsStockDetail::IsNextDisabled() const { return m_pNext ? m_pNext->GetDisable() : TRUE; }

LRESULT CKorvixNewsStockDetail::OnContent(WPARAM, LPARAM lParam) {
  const auto* record = reinterpret_cast<const PSC::SStockNewsContent*>(lParam);
  if (!record || record->strDate != m_strDate) return 1;
  m_strSerial.Trim();
  if (CString(record->strSerial).Trim() != m_strSerial) return 1;
  CString date;
  date.Format("   %s / %s / %s", static_cast<const char*>(m_strDate.Mid(0, 4)),
              static_cast<const char*>(m_strDate.Mid(4, 2)), static_cast<const char*>(m_strDate.Mid(6, 2)));
  const CString time = m_strTime.Left(m_nChild ? 8 : 5);
  m_strDateTime.Format(m_nChild ? "%s\n        %s" : "%s\n  %s", static_cast<const char*>(date),
                       static_cast<const char*>(time));
  m_strTitleLine.Format("[%s]%s", static_cast<const char*>(SourceName(m_nSource)),
                        static_cast<const char*>(m_strTitle));
  CString serial(record->strSerial);
  while (serial.GetLength() < 5) serial = "0" + serial;
  m_strSerialText = "(" + serial + ")";
  m_strContent = record->strContent + "\r\n \r\n\r\n";
  UpdatePriorNext();
  m_bPaintFrame = false;
  Invalidate(FALSE);
  return 1;
}

LRESULT CKorvixNewsStockDetail::OnCount(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    m_strContent.Empty();
    m_strTitleLine.Empty();
    m_strSerialText.Empty();
    m_strDateTime.Empty();
  }
  m_nTotal = static_cast<int>(wParam);
  if (static_cast<int>(lParam) != -1) m_nPosition = static_cast<int>(lParam);
  UpdatePriorNext();
  Invalidate(FALSE);
  return 1;
}

LRESULT CKorvixNewsStockDetail::OnPicked(WPARAM, LPARAM) { return 1; }

void CKorvixNewsStockDetail::GoToPriorNewsNo() { SendMessage(WM_KORVIX_BTN_CLICK, kPriorId, 0); }
void CKorvixNewsStockDetail::GoToNextNewsNo() { SendMessage(WM_KORVIX_BTN_CLICK, kNextId, 0); }

LRESULT CKorvixNewsStockDetail::OnButtonClick(WPARAM wParam, LPARAM) {
  if (m_nTotal == 0) return 0;
  int p = m_nPosition;
  const UINT id = static_cast<UINT>(wParam);
  if (id == kPriorId) {
    if (--p < 0) return 0;
  } else if (id == kNextId) {
    if (++p >= m_nTotal) return 0;
  } else if (id == kBackId) {
    NotifyParent(WM_KORVIX_NEWS_BACK_TO_TITLES, 0, 0);
    return 1;
  } else {
    return 0;
  }
  if (m_nChild) {
    NotifyParent(WM_KORVIX_STOCK_NEWS_GOTO_ROW, 0, p);
    return 1;
  }
  if (p >= static_cast<int>(m_items.size())) return 1;
  m_nPosition = p;
  const OrderType::SStockNews& item = m_items[static_cast<size_t>(p)];
  SetNewsStockDetail(item.strDate, item.strTime, item.strTitle, item.strSerial);
  RegisterNewsDetail(item.nCategory, item.strDate, item.strSerial);
  UpdatePriorNext();
  return 1;
}

LRESULT CKorvixNewsStockDetail::OnColorChanged(WPARAM, LPARAM) {
  Invalidate(FALSE);
  return 0;
}

void CKorvixNewsStockDetail::PaserUserKey(UINT code) {
  const int step = NewsDetailFrame::TakeUserKey(m_pContent, code);
  if (step < 0) GoToPriorNewsNo();
  else if (step > 0) GoToNextNewsNo();
}

void CKorvixNewsStockDetail::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  CRect client;
  GetClientRect(&client);
  const NewsDetailFrame::SLayout frame = NewsDetailFrame::Compute(client, m_nChild != 0);
  m_inner = frame.inner;
  m_band = frame.band;
  if (m_pPrior) m_pPrior->MoveBtnPos(frame.prior);
  if (m_pNext) m_pNext->MoveBtnPos(frame.next);
  if (m_pBack) m_pBack->MoveBtnPos(CRect(client.right - 110, 5, client.right - 10, 35));
  // No related-stock row here: the content box starts right under the band.
  const CRect box(m_inner.left, frame.d - 8, m_inner.right, m_inner.bottom);
  if (m_pContent && m_pContent->GetSafeHwnd()) ScrollFrameOf(m_pContent)->MoveWindow(&box);
  Invalidate(FALSE);
}

void CKorvixNewsStockDetail::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CVeskMemDC dc(paint, &client);
  dc.FillSolidRect(&client, NewsListLook::PaletteColor(304));
  m_bPaintFrame = true;
  if (!m_nChild) NewsDetailFrame::PaintStandaloneFrame(dc, client, m_strViewTitle, m_pTitleFont, m_pBack);
  const CRect upper(m_band.left, m_band.top, m_band.right, m_band.top + m_band.Height() / 2);
  dc.FillSolidRect(&upper, RGB(40, 40, 40));
  dc.FillSolidRect(CRect(m_band.left, upper.bottom, m_band.right, m_band.bottom), NewsListLook::PaletteColor(304));
  // The band's edge sits 4 pixels inside the band beside a list, 1 pixel standalone.
  CRect edge(m_band);
  edge.DeflateRect(m_nChild ? 4 : 1, m_nChild ? 4 : 1);
  VeskUtility::DrawColorEdge(&dc, edge, NewsListLook::PaletteColor(m_nChild ? 302 : 336), 2, VeskUtility::EDGE_ALL);
  CFont* old = m_pTitleFont ? dc.SelectObject(m_pTitleFont) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  CRect texts(edge);
  texts.DeflateRect(4, 4);
  dc.SetTextColor(NewsListLook::PaletteColor(306));
  dc.DrawText(m_strDateTime, &texts, DT_LEFT | DT_NOPREFIX);
  CRect serial(texts.left + 120, texts.top, texts.right, texts.bottom);
  dc.SetTextColor(NewsListLook::PaletteColor(316));
  dc.DrawText(m_strSerialText, &serial, DT_LEFT | DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  const int margin = edge.Width() / 10 * 2;
  CRect title(edge.left + margin, edge.top, edge.right - margin, edge.bottom);
  dc.SetTextColor(NewsListLook::PaletteColor(306));
  if (dc.GetTextExtent(m_strTitleLine).cx < title.Width())
    dc.DrawText(m_strTitleLine, &title, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  else
    dc.DrawText(m_strTitleLine, &title, DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX);
  CString position;
  position.Format("[ %d / %d ]", m_nTotal < 1 ? m_nPosition : m_nPosition + 1, m_nTotal);
  CRect positionRect(edge.left, edge.top, edge.right - 24, edge.bottom);
  dc.SetTextColor(NewsListLook::PaletteColor(298));
  dc.DrawText(position, &positionRect, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
  if (m_pPrior) m_pPrior->PaintBtn(dc);
  if (m_pNext) m_pNext->PaintBtn(dc);
  if (m_pContent && m_pContent->GetSafeHwnd()) {
    CRect format = NewsDetailFrame::FormatRect(NewsDetailFrame::Compute(client, m_nChild != 0), m_ratio, m_nChild != 0);
    m_pContent->SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&format)));
    CString current;
    m_pContent->GetWindowText(current);
    if (current != m_strContent) m_pContent->SetWindowText(m_strContent);
  }
}
