// CKorvixExchangeCross: the 11 x 11 grid of cross rates between ten fixed currencies. Only the
// US-dollar row is quoted (each currency's ABULA commodity gives its rate per US dollar); the
// inverse rates and every other cross are computed from it, from buy or sell rates as chosen.
// The row and column under the mouse are highlighted. UI thread; a child of the cross-rate panel.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"

namespace VeskDataGroup {
class CCommonPriceVolumeData;
}

class CKorvixExchangeCross : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixExchangeCross)
 public:
  enum EnDisplayType { eBuy = 0, eSell = 1 };
  enum EnWordDisplayType { eNormalWord = 0, eBiggerWord = 1 };
  static constexpr int kSize = 11;

  CKorvixExchangeCross();
  ~CKorvixExchangeCross() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void SetDisplayType(EnDisplayType type);
  EnDisplayType GetDisplayType() const { return m_displayType; }
  void SetWordDisplayType(EnWordDisplayType type) { m_wordType = type; }
  EnWordDisplayType GetWordDisplayType() const { return m_wordType; }
  int GetRowUnitCount() const { return m_rowUnitCount; }

  // Read-outs for tests.
  CString GetCellText(int row, int column) const { return m_cells[row * kSize + column].text; }
  CRect GetCellRect(int row, int column) const { return m_cells[row * kSize + column].rect; }
  int GetHoverRow() const { return m_hoverRow; }
  int GetHoverColumn() const { return m_hoverColumn; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnCbnSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  struct SCell {
    CRect rect;
    CString text;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
  };
  struct SCurrency {
    UINT id = kNoCommodity;
    long buy = 0, sell = 0, decimals = 0, divisor = 1;
  };

  void RegisterAbulaData();
  void FilterAbulaSetting();
  void UnRegisterAbulaData();
  void SetFiledsColor();
  void CalcCellRect();
  void ComputePriceField();
  void UpdateCommodityIDPriceField(UINT commodity);
  static void ComputeModPrice(long price, long decimals, long& outValue, long& outDecimals);
  static void ComputePriceDivPrice(CString numerator, CString denominator, CString& out);
  SCell& Cell(int row, int column) { return m_cells[row * kSize + column]; }

  CLineFont m_font;
  EnDisplayType m_displayType = eBuy;
  EnWordDisplayType m_wordType = eNormalWord;
  int m_rowUnitCount = 10;
  COLORREF m_crBackground = 0;
  COLORREF m_crGrid = 0;
  std::map<UINT, SCurrency> m_currencies;
  std::vector<UINT> m_commodities;
  std::vector<SCell> m_cells;
  int m_baseIndex = 0;
  BOOL m_bQuoted = FALSE;
  int m_hoverRow = 1;
  int m_hoverColumn = 1;
  std::unordered_map<UINT, int> m_index;
};
