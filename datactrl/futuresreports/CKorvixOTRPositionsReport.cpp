#include "CKorvixOTRPositionsReport.h"

#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"

IMPLEMENT_DYNAMIC(CKorvixOTRPositionsReport, CKorvixOTRFuturesBase)

CString PositionFutureID(const CString& productCode, const CString& contractDate) {
  return FuturesTrimmed(KorvixOTRUtiTools::GetFutureID(productCode, contractDate));
}

int CKorvixOTRPositionsReport::SetDataType(int dataType, int sortType, int currencyType) {
  m_nDataType = dataType;
  m_nSortType = sortType;
  PositionsSortType(sortType, currencyType);
  if (IsAccActive()) {
    EntryDropQuotes();
    EntryAskData();
  }
  return m_nDataType;
}

int CKorvixOTRPositionsReport::SetSortMethod(int sortType, int currencyType) {
  m_nSortType = PositionsSortType(sortType, currencyType);
  SetDMItemCount(RowCount());
  Repaint();
  return m_nSortType;
}

void CKorvixOTRPositionsReport::SetCurrentyType(int currencyType) {
  PositionsCurrency(currencyType);
  SetDMItemCount(RowCount());
  Repaint();
}

void CKorvixOTRPositionsReport::GetCommodityIDList(std::vector<uint32_t>& ids) const {
  ids.clear();
  for (int row = 0; row < RowCount(); ++row) {
    const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(PositionsSymbol(row).GetString());
    if (VeskDataLib::QueryCommodity(id)) ids.push_back(id);
  }
}
