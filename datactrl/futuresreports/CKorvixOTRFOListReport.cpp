#include "CKorvixOTRFOListReport.h"

#include <vector>

#include "OTRStoredRecords.h"

using KorvixOTRProtocol::TFutureOT;

IMPLEMENT_DYNAMIC(CKorvixOTRFOListReport, CKorvixOTRFuturesBase)

CKorvixOTRFOListReport::CKorvixOTRFOListReport(const SOTRFutureEntryRow& row, SFuturesFontRule font,
                                               CFOList::FutureOT_DataType legs)
    : CKorvixOTRFuturesBase(row, font), m_pList(std::make_unique<CFOList>()), m_legs(legs) {
  m_pList->clear();
  SetCanMouseClickLinkCol(1);
}

int CKorvixOTRFOListReport::SetDataType(int dataType, int sort, int currency) {
  m_pList->SetDataType(dataType, sort, currency);
  ModeChanged();
  return m_pList->getCurrentSubMenuPos();
}

int CKorvixOTRFOListReport::SetSortMethod(int sort, int currency) {
  m_pList->SetSortMethod(sort, currency);
  ModeChanged();
  return m_pList->getCurrentSortMenuPos();
}

void CKorvixOTRFOListReport::SetALL(int group, int dataType, int sort, int currency) {
  m_pList->SetALL(group, dataType, sort, currency);
  ModeChanged();
}

bool CKorvixOTRFOListReport::OnReportNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag, LPARAM) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindFutureOrders:
      LoadOrders();
      OrdersChanged();
      m_entry.ClearStatus();
      m_entry.CheckDetail(flag.Status);
      return true;
    case KorvixOTRProtocol::OTRKindFutureLiveReport:
      MergePushedOrder();
      OrdersChanged();
      return true;
    default:
      return false;
  }
}

// The answer holds both kinds; a record with a second leg belongs to the spread report.
void CKorvixOTRFOListReport::LoadOrders() {
  m_pList->clear();
  std::vector<TFutureOT> records = OTRStoredRecords<TFutureOT>(10);
  m_pList->fill(records.data(), static_cast<int>(records.size()), m_legs);
  ShowStoredRows();
}

void CKorvixOTRFOListReport::MergePushedOrder() {
  if (MergePushedRecord<TFutureOT>(KorvixOTRProtocol::OTRKindFutureLiveReport,
                                   [&](const TFutureOT& record) { m_pList->add(record, m_legs); }))
    RowsChanged();
}

TFutureOT CKorvixOTRFOListReport::GetRecNo(int row) const {
  if (row < 0 || row >= m_pList->size()) return TFutureOT();
  return m_pList->getRecNo(row);
}

bool CKorvixOTRFOListReport::FirstOfOrder(int row) const {
  return FuturesOpensOrder(GetRecNo(row), row > 0 ? GetRecNo(row - 1) : TFutureOT());
}
