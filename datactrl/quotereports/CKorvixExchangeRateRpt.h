// CKorvixExchangeRateRpt: the foreign-exchange quote list of the international panels: one row
// per ABULA currency with its buy and sell rate per US dollar and, derived through "$NTDD", the
// New Taiwan dollar rates per unit of it. Five fixed columns always fill the width; no scroll
// bars, no user column resizing; rows whose quotes just changed are highlighted for a second
// once the hint is on. UI thread; a child of the international panels.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "CKorvixFixedRateList.h"
#include "CLineFont.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

class CKorvixExchangeRateRpt : public CKorvixFixedRateList {
  DECLARE_DYNAMIC(CKorvixExchangeRateRpt)
 public:
  struct SCurrencyInfo {
    UINT id = 0xFFFFFFFFu;
    long buy = 0, sell = 0, decimals = 0, divisor = 1;
  };
  static constexpr UINT_PTR kHintTimer = 13579;
  static constexpr UINT kHintMs = 500;
  static constexpr int kColumnCount = 5;

  CKorvixExchangeRateRpt();

  void RegisterAbulaData(int first, int count);
  BOOL EnableUpdateHint(BOOL enable);
  BOOL IsUpdateHintEnabled() const { return m_bUpdateHint; }
  int IsInCurrentViewItem(UINT commodity);
  BOOL IsInCurrentUpdateQueueItem(UINT commodity) const { return m_highlighted.count(commodity) != 0; }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

  // Read-outs for the panel and tests.
  CString GetCellText(int row, int column) const override;
  const std::vector<UINT>& GetRows() const { return m_rows; }
  UINT GetBaseID() const { return m_baseID; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  int WeightedColumnCount() const override { return kColumnCount; }
  int ColumnWeight(int column) const override;
  DECLARE_MESSAGE_MAP()

 private:
  void Initialize();
  void UnRegisterAbulaData();
  void ReSizeFieldWidthAndFont() override;
  void ExchangeBase(UINT column, std::map<UINT, SCurrencyInfo>::const_iterator entry, CString& text) const;
  void RegisterCurrency(UINT id, bool on);
  void RedrawCommodityRow(UINT commodity);

  CLineFont m_font;
  CFont* m_pCurrentFont = nullptr;
  BOOL m_bUpdateHint = TRUE;
  int m_nHintTimer = 0;
  UINT m_baseID = 0xFFFFFFFFu;
  std::vector<UINT> m_rows;
  std::map<UINT, SCurrencyInfo> m_currencies;
  std::deque<std::pair<UINT, DWORD>> m_updateQueue;
  std::set<UINT> m_highlighted;
};
