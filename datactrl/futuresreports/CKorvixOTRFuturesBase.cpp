#include "CKorvixOTRFuturesBase.h"

#include <algorithm>

#include "CGlobalSetting.h"
#include "CKorvixFadeMessageDlg.h"
#include "CKorvixOTRCOMM.h"
#include "CVeskCommodity.h"
#include "DisplayPalette.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRCellText.h"
#include "OTRLegInfo.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/CommCtrl.h"

COLORREF FuturesPaletteColor(uint32_t index) { return DisplayPaletteColor(index); }
COLORREF FuturesLayoutColor(uint32_t index) { return DisplayLayoutColor(index); }

CString FuturesTrimmed(CString text) {
  text.Trim();
  return text;
}

uint32_t FuturesCommodityOf(const CString& symbol) {
  return VeskDataLib::QueryCommodityIDBySymbol(FuturesTrimmed(symbol).GetString());
}

CString FuturesPriceText(double value) {
  CString text;
  text.Format("%.4f", value);
  VeskUtility::TrimDecimalRightZero(text, 0);
  return text;
}

CString FuturesVolume(int value) {
  CString text;
  VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 0);
  return text;
}

CString FuturesChannelText(const CString& channel) {
  if (channel.IsEmpty()) return CString();
  return channel[0] == 'K' ? CString("自打") : CString("網路");
}

CString FuturesCurrencyText(const CString& currency, char recKind) {
  const CString trimmed = FuturesTrimmed(currency);
  return trimmed.CompareNoCase("台") == 0 || recKind == 'T' ? CString() : trimmed;
}

CString FuturesChannelCell(const CString& channel, bool shown) {
  return shown && !FuturesTrimmed(channel).IsEmpty() ? FuturesChannelText(channel) : CString();
}

CString FuturesOrderKindLetter(char kind) {
  switch (kind) {
    case '2': return "C";
    case '3': return "D";
    case '4': return "N";
    case '5': return "E";
    case '6': return "M";
    default: return CString();
  }
}

IMPLEMENT_DYNAMIC(CKorvixOTRFuturesBase, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRFuturesBase, CKorvixOTRPageListCtrl)
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_MESSAGE(WM_KORVIX_COLOR_CHANGED, OnColorChanged)
  ON_MESSAGE(WM_KORVIX_OTR_DATA, OnOTRDataTrigger)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_NCCALCSIZE()
  ON_WM_CREATE()
END_MESSAGE_MAP()

CKorvixOTRFuturesBase::CKorvixOTRFuturesBase(const SOTRFutureEntryRow& row, SFuturesFontRule font)
    : COTRAccountEntryCalls<COTRFutureEntry>(row, static_cast<IOTRFutureEntryHost&>(*this)), m_fontRule(font) {
  TakeColours();
  m_pListFont = m_lineFont.GetLevelFont(48);
}

void CKorvixOTRFuturesBase::TakeColours() {
  if (m_penSeparator.GetSafeHandle()) m_penSeparator.DeleteObject();
  m_penSeparator.CreatePen(PS_SOLID, 1, FuturesPaletteColor(324));
  m_crBack = FuturesLayoutColor(4);
  m_crText = FuturesLayoutColor(5);
  m_crEmphasis = FuturesPaletteColor(298);
  m_crMarkBack = FuturesPaletteColor(318);
  m_crNetwork = FuturesPaletteColor(306);
}

CKorvixOTRFuturesBase::~CKorvixOTRFuturesBase() { DestroyMessageBox(); }

bool CKorvixOTRFuturesBase::FirstColumnLaidOut() {
  CHeaderCtrl* header = GetHeaderCtrl();
  CRect first;
  return header && header->GetSafeHwnd() && header->GetItemRect(0, &first) && !first.IsRectEmpty();
}

// A report made before the palette exists (a member of its owner) takes its colours again here.
int CKorvixOTRFuturesBase::OnCreate(LPCREATESTRUCT create) {
  TakeColours();
  return CKorvixOTRPageListCtrl::OnCreate(create);
}

void CKorvixOTRFuturesBase::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, 0);
  CKorvixOTRPageListCtrl::OnNcCalcSize(calcValidRects, params);
}

void CKorvixOTRFuturesBase::OnSize(UINT type, int cx, int cy) {
  CKorvixOTRPageListCtrl::OnSize(type, cx, cy);
  if (m_fontRule.onlyWhenLaidOut && !FirstColumnLaidOut()) return;
  m_pListFont = GetUseFont(0);
  if (m_fontRule.nameLevel) m_nNameFontLevel = GetUseFontHeight(0);
}

void CKorvixOTRFuturesBase::OnDestroy() {
  m_entry.OnDestroy();
  DestroyMessageBox();
  CKorvixOTRPageListCtrl::OnDestroy();
}

LRESULT CKorvixOTRFuturesBase::OnOTRDataTrigger(WPARAM wParam, LPARAM lParam) {
  const auto* flag = reinterpret_cast<const KorvixOTRProtocol::tdUPDATE_FLAG*>(wParam);
  if (!flag || flag->Type != 1) return 0;
  if (OnReportNotice(*flag, lParam)) return 0;
  switch (flag->Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFutureAccount: m_entry.UpdateCustAcntInfo(0); break;
    case KorvixOTRProtocol::OTRKindFutureCustomerExt:
      if (lParam == 0) m_entry.OnMergedNotice(flag->Status);
      break;
    default:
      break;
  }
  return 0;
}

bool CKorvixOTRFuturesBase::ReadPushedRecord(int kind, void* record, bool needAccount) const {
  if (needAccount && m_entry.Account().IsEmpty()) return false;
  CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm();
  if (!comm) return false;
  if (record) comm->getData(kind, record);
  return true;
}

void CKorvixOTRFuturesBase::CurrencyStyle(SFuturesCellStyle& s) {
  s.crText = FuturesPaletteColor(298);
  s.format = DT_CENTER;
}

void CKorvixOTRFuturesBase::OrderNumberStyle(SFuturesCellStyle& s, bool total, const CString& text186,
                                             char orderStatus) {
  s.format = DT_LEFT;
  if (total) {
    s.crText = FuturesPaletteColor(298);
    s.format = DT_CENTER;
  } else {
    s.markArea = true;
    s.crText = FuturesPaletteColor(316);
    s.underline = FuturesTrimmed(text186).Left(1) != "K";
    s.mark = FuturesOrderKindLetter(orderStatus);
  }
}

void CKorvixOTRFuturesBase::OpenCloseStyle(SFuturesCellStyle& s, char openClose) {
  const bool open = openClose == '0';
  s.crText = FuturesPaletteColor(open ? 48 : 50), s.crBack = FuturesPaletteColor(open ? 49 : 51);
  s.fillBack = true;
}

void CKorvixOTRFuturesBase::SideTextStyle(SFuturesCellStyle& s, bool total, bool emphasised, char recKind,
                                          char openClose, char side) const {
  if (total) {
    s.crText = FuturesPaletteColor(324);
  } else if (emphasised) {
    s.crText = m_crEmphasis;
  } else {
    COLORREF text = 0, back = 0;
    KorvixOTRUtiTools::GetFutureBSColor(recKind, openClose, side, text, back);
    s.crText = text;
  }
}

SFuturesCellStyle CKorvixOTRFuturesBase::CellStyle(int row, int column) const {
  SFuturesCellStyle s;
  if (row < 0 || row >= RowCount()) return s;
  s.text = FuturesTrimmed(CellText(row, column));
  s.crText = m_crText;
  s.crBack = m_crBack;
  s.format = DT_RIGHT;
  StyleCell(row, column, s);
  return s;
}

void CKorvixOTRFuturesBase::ClearLegs(SOTRLegInfo (&legs)[2]) {
  OTRClearLegs(legs);
  LegsChanged();
}

void CKorvixOTRFuturesBase::ShowClearedRows() {
  m_entry.ResetCustomerName();
  m_entry.NotifyInfo(1);
  SetDMItemCount(0);
}

void CKorvixOTRFuturesBase::SaveLastCommodityOf(uint32_t commodityId) {
  if (CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId))
    VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(commodity->GetCommodityID(),
                                                              static_cast<unsigned>(commodity->GetType()));
}

void CKorvixOTRFuturesBase::OnLvnItemchanged(NMHDR* notify, LRESULT* result) {
  CKorvixOTRPageListCtrl::OnLvnItemchanged(notify, result);
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!change || !(change->uChanged & LVIF_STATE)) return;
  if (change->uNewState & LVIS_SELECTED)
    RowSelected(change->iItem);
  else if (change->uNewState == 0 && change->iItem < 0)
    SelectionCleared();
}

LRESULT CKorvixOTRFuturesBase::OnColorChanged(WPARAM, LPARAM) {
  Repaint();
  return 1;
}

void CKorvixOTRFuturesBase::Repaint() {
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixOTRFuturesBase::DestroyMessageBox() {
  delete m_pMsgDlg;
  m_pMsgDlg = nullptr;
}

void CKorvixOTRFuturesBase::ShowMyMessage(const CString& text, UINT ms) {
  m_strShownMessage = text;
  m_nShownMessageTime = ms;
  ++m_nShownMessages;
  DestroyMessageBox();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_pMsgDlg = new CKorvixFadeMessageDlg(this, client, text, ms);
}

void CKorvixOTRFuturesBase::RefreshRows(bool selectLast) {
  const int count = RowCount();
  SetDMItemCount(count);
  if (selectLast && count > 0) SetDMCurrentSelectItemNo(count);
  Repaint();
}

void CKorvixOTRFuturesBase::ShowMergedRows(int before) {
  const int count = RowCount();
  SetDMItemCount(count);
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex(), perPage = GetCountPerPage();
  if (top >= before - perPage && GetItemCount() > 0) EnsureVisible(GetItemCount() - 1, FALSE);
  const int from = GetTopIndex();
  const int items = GetItemCount();
  if (items > 0) RedrawItems(from, std::min(items - 1, from + std::min(items, perPage) + 1));
  UpdateWindow();
}

void CKorvixOTRFuturesBase::InstallColumns(const std::deque<SColumn>& columns, int fontBaseHeader) {
  if (GetSafeHwnd()) DeleteAllItems();
  InitDefaultColumn(columns, 1);
  SetDefaultColumn();
  if (!GetSafeHwnd()) return;
  RemoveHeaderDragDropStyle();
  ShowCursor(1);
  SetFontBaseHeaderIndex(fontBaseHeader);
}

void CKorvixOTRFuturesBase::DrawSeparator(LPDRAWITEMSTRUCT draw) {
  if (!draw || !GetSafeHwnd()) return;
  CDC* dc = GetDC();
  if (!dc) return;
  CRect client;
  GetClientRect(&client);
  const CRect item(draw->rcItem);
  CPen* old = dc->SelectObject(&m_penSeparator);
  dc->MoveTo(client.left, item.top - 1);
  dc->LineTo(client.right, item.top - 1);
  dc->SelectObject(old);
  ReleaseDC(dc);
}

void CKorvixOTRFuturesBase::OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) {
  cell.strText = FuturesTrimmed(CellText(static_cast<int>(item), static_cast<int>(column)));
}

void CKorvixOTRFuturesBase::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT column, LPARAM&) {
  if (!dc || !cellRect || static_cast<int>(item) >= RowCount()) return;
  const SFuturesCellStyle s = CellStyle(static_cast<int>(item), static_cast<int>(column));
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect cell(*cellRect);
  CRect back(cell.left + 1, cell.top + 1, cell.right, cell.bottom);
  dc->FillSolidRect(&back, m_crBack);
  CRect text(cell.left + 1, cell.top, cell.right - 1, cell.bottom);
  if (!s.draw) {
    if (old) dc->SelectObject(old);
    return;
  }
  CFont* beforeMark = nullptr;
  if (s.cellFontLevel >= 0)
    if (CFont* level = GetUseFont(s.cellFontLevel)) beforeMark = dc->SelectObject(level);
  const UINT vertical = s.topAligned ? DT_TOP : DT_VCENTER;
  if (s.markArea) {
    // The order-number cell is drawn in the smaller font, the letter in the last "C " of the cell.
    if (CFont* small = s.markFontLevel >= 0 ? GetUseFont(s.markFontLevel) : nullptr) {
      CFont* previous = dc->SelectObject(small);
      if (!beforeMark) beforeMark = previous;
    }
    const int w = dc->GetTextExtent(CString("C ")).cx;
    CRect mark(text.right - w, back.top, text.right, back.bottom);
    text.right = mark.left;
    if (!s.mark.IsEmpty()) {
      dc->FillSolidRect(&mark, m_crMarkBack);
      dc->SetTextColor(m_crEmphasis);
      DrawOTRCellText(dc, s.mark, mark, DT_SINGLELINE | vertical | DT_NOPREFIX | DT_LEFT, false);
    }
  }
  if (s.fillBack) dc->FillSolidRect(&text, s.crBack);
  dc->SetTextColor(s.crText);
  const UINT format = DT_SINGLELINE | vertical | DT_NOPREFIX | (s.format & (DT_LEFT | DT_CENTER | DT_RIGHT));
  CFont* beforeName = nullptr;
  if (s.nameFont) {
    const int width = dc->GetTextExtent(s.text).cx;
    if (CFont* name = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nNameFontLevel))) beforeName = dc->SelectObject(name);
    if (width + 2 > text.Width()) AdjustStockNameByFontSize(dc, s.text, text);
  }
  if (s.narrowFontLevel > 0 && dc->GetTextExtent(s.text).cx > text.Width() - 4)
    if (CFont* narrow = m_lineFont.GetLevelFont(static_cast<unsigned>(s.narrowFontLevel))) {
      CFont* previous = dc->SelectObject(narrow);
      if (!beforeName) beforeName = previous;
    }
  DrawOTRCellText(dc, s.text, text, format, s.underline);
  if (beforeName) dc->SelectObject(beforeName);
  if (beforeMark) dc->SelectObject(beforeMark);
  if (old) dc->SelectObject(old);
}
