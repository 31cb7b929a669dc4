#include "CKorvixListCtrlFoStockNews.h"

#include "NewsListLook.h"
#include "platform/CommCtrl.h"

namespace {

const CKorvixNewsReportList::SColumn kStockNewsColumns[CKorvixListCtrlFoStockNews::eColumnCount] = {
    {"日期", LVCFMT_CENTER, 12}, {"時間", LVCFMT_CENTER, 9}, {"序號", LVCFMT_CENTER, 6},
    {"來源", LVCFMT_CENTER, 2},  {"標題", LVCFMT_LEFT, 6},
};

}  // namespace

// The serial right-aligned in five places, padded with zeros as the news sources number them.
CString ZeroPadded(const CString& text, int width) {
  CString padded(text);
  while (padded.GetLength() < width) padded = "0" + padded;
  return padded;
}

IMPLEMENT_DYNAMIC(CKorvixListCtrlFoStockNews, CVeskListCtrl)

CKorvixListCtrlFoStockNews::CKorvixListCtrlFoStockNews() : CKorvixNewsReportList(kStockNewsColumns, eColumnCount) {}

CString CKorvixListCtrlFoStockNews::SourceName(unsigned short source) {
  switch (source) {
    case 34: return "時報";
    case 54: return "財訊";
    case 1298: return "其他";
    default: return "-";
  }
}

CString CKorvixListCtrlFoStockNews::GetCellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(m_items.size()) || row >= GetItemCount()) return CString();
  const OrderType::SStockNews& item = m_items[static_cast<size_t>(row)];
  CString text;
  switch (column) {
    case eColDate:
      text.Format("%s/%s/%s", static_cast<const char*>(item.strDate.Mid(0, 4)),
                  static_cast<const char*>(item.strDate.Mid(4, 2)), static_cast<const char*>(item.strDate.Mid(6, 2)));
      break;
    case eColTime:
      text = item.strTime;
      break;
    case eColSerial:
      text = "(" + ZeroPadded(item.strSerial, 5) + ")";
      break;
    case eColSource:
      text = SourceName(item.nCategory);
      break;
    case eColTitle:
      text = item.strTitle;
      break;
    default:
      break;
  }
  return text;
}

void CKorvixListCtrlFoStockNews::SetSelIndexChange(int row, int flag) {
  const int rows = static_cast<int>(m_items.size());
  if (row > rows - 1) row = rows - 1;
  if (row < 0) {
    m_nSource = 0;
    m_strDate.Empty();
    m_strSerial.Empty();
    m_strTitle.Empty();
    m_strTime.Empty();
    return;
  }
  m_nSelectedRow = row;
  m_bSelecting = true;
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_bSelecting = false;
  EnsureVisible(row, TRUE);
  ReportPicked(row, static_cast<WPARAM>(flag));
}

void CKorvixListCtrlFoStockNews::ReportPicked(int row, WPARAM flag) {
  const OrderType::SStockNews& item = m_items[static_cast<size_t>(row)];
  m_nSource = item.nCategory;
  m_strDate = item.strDate;
  m_strSerial = item.strSerial;
  m_strTitle = item.strTitle;
  m_strTime = item.strTime;
  TellOwnerPicked(flag, row);
}

void CKorvixListCtrlFoStockNews::OnVDrawCell(CDC* dc, RECT* cellRect, UINT, UINT item, UINT subItem, LPARAM&) {
  if (!dc || !cellRect) return;
  NewsListLook::DrawCell(*dc, CRect(*cellRect), static_cast<int>(item), m_nSelectedRow,
                         GetCellText(static_cast<int>(item), static_cast<int>(subItem)),
                         subItem == eColTitle ? DT_LEFT : DT_CENTER);
}

void CKorvixListCtrlFoStockNews::OnRowSelected(int row) {
  if (row < static_cast<int>(m_items.size())) ReportPicked(row, 0);
}
