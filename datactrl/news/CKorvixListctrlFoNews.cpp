#include "CKorvixListctrlFoNews.h"

#include <algorithm>

#include "CMessageData.h"
#include "CVeskPalette.h"
#include "DateTimeTextFormat.h"
#include "NewsGroups.h"
#include "NewsListLook.h"
#include "VeskDataInterface.h"

namespace {

const CKorvixNewsReportList::SColumn kNewsColumns[CKorvixListctrlFoNews::eColumnCount] = {
    {"", LVCFMT_CENTER, 9}, {"時間", LVCFMT_CENTER, 9}, {"序號", LVCFMT_CENTER, 6},
    {"標題", LVCFMT_LEFT, 6}, {"", LVCFMT_CENTER, 9},
};

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixListctrlFoNews, CVeskListCtrl)

BEGIN_MESSAGE_MAP(CKorvixListctrlFoNews, CKorvixNewsReportList)
END_MESSAGE_MAP()

CKorvixListctrlFoNews::CKorvixListctrlFoNews() : CKorvixNewsReportList(kNewsColumns, eColumnCount) {}

int CKorvixListctrlFoNews::CheckIsThisGroup(const CMessageData* message) const {
  return KorvixNews::InShownGroups(message, m_nIsSelfGroup, m_nGroup, m_selfGroups);
}

int CKorvixListctrlFoNews::GetNewsIsNewest(int ascending) const {
  const int rows = GetItemCount();
  if (rows <= 0) return 0;
  if (ascending == 1) return m_nSelectedRow == rows - 1 ? 1 : 0;
  if (ascending == 0) return m_nSelectedRow == 0 ? 1 : 0;
  return 0;
}

void CKorvixListctrlFoNews::SetSelIndexChange(int row, int flag) {
  if (row < 0) return;
  // One pick per selection: the item-changed notice of this change is not a second one.
  m_bSelecting = true;
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_bSelecting = false;
  m_nSelectedRow = row;
  EnsureVisible(row, TRUE);
  TellOwnerPicked(static_cast<WPARAM>(flag), row);
}

CMessageData* CKorvixListctrlFoNews::GetRowMessage(int row) const {
  if (row < 0 || row >= static_cast<int>(m_keys.size())) return nullptr;
  CMessageData* message = VeskDataLib::GetMessageData(m_nMarket, m_nType, m_keys[static_cast<size_t>(row)]);
  return CheckIsThisGroup(message) ? message : nullptr;
}

CString CKorvixListctrlFoNews::GetCellText(int row, int column) const {
  if (row >= GetItemCount()) return CString();
  const CMessageData* message = GetRowMessage(row);
  if (!message) return CString();
  CString text;
  switch (column) {
    case eColTime:
      VeskUtility::TimeFormatA(text, message->GetTime(), VeskUtility::TFT_HMS);
      break;
    case eColSerial:
      text.Format("( %04d )", static_cast<int>(message->GetSerialNo()));
      break;
    case eColTitle:
      text = message->GetTitle();
      break;
    default:
      break;
  }
  return text;
}

void CKorvixListctrlFoNews::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect) return;
  const bool hasText = subItem == eColTime || subItem == eColSerial || subItem == eColTitle;
  NewsListLook::DrawCell(*dc, CRect(*cellRect), static_cast<int>(item), m_nSelectedRow,
                         hasText ? GetCellText(static_cast<int>(item), static_cast<int>(subItem)) : CString(),
                         subItem == eColTitle ? DT_LEFT : DT_CENTER);
}
