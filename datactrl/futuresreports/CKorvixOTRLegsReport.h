// The futures reports that show the two legs of a selected spread or combination as product
// information for their panel: the legs, the selected row, and the legs filled again when the
// rows or the selection change. A member says how a row fills the legs.
#pragma once

#include "CKorvixOTRFuturesBase.h"
#include "OTRLegInfo.h"

class CKorvixOTRLegsReport : public CKorvixOTRFuturesBase {
 public:
  using StrProductInfo = SOTRLegInfo;

  StrProductInfo GetProductInfo(int index) const { return index == 1 ? m_info[0] : m_info[1]; }
  void ShowInfo() { RowsChanged(); }
  // The legs of a row; a row without legs leaves them as they are.
  virtual void ShowSelectedInfo(int row) = 0;
  void ClearProductInfo() { ClearLegs(m_info); }
  int GetSelectedRow() const { return m_nSelected; }

 protected:
  using CKorvixOTRFuturesBase::CKorvixOTRFuturesBase;

  // The selected row's legs again, or none.
  void RowsChanged() override {
    m_nSelected = GetDMCurrentSelectItemNo();
    if (m_nSelected >= 0 && m_nSelected < RowCount())
      ShowSelectedInfo(m_nSelected);
    else
      ClearProductInfo();
  }
  void RowSelected(int) override {
    m_nSelected = GetDMCurrentSelectItemNo();
    ShowSelectedInfo(m_nSelected);
  }
  void SelectionCleared() override {
    m_nSelected = -1;
    ClearProductInfo();
  }

  StrProductInfo m_info[2];
  int m_nSelected = -1;
};
