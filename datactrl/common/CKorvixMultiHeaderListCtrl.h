// CKorvixMultiHeaderListCtrl: the report list of the chip reports: an owner-data list whose header
// shows captions on one or more lines, whose columns are picked by COL_ keys and share the client
// width by weights, with a sort mark on one column and page-wise moves for the hosting panel.
// Cells are painted by the report deriving from it. UI thread; a member of its report window and
// ends with it.
#pragma once

#include <deque>
#include <vector>

#include "CVeskListCtrl.h"
#include "CVeskMultiRowListCtrl.h"
#include "platform/CString.h"

class CKorvixMultiHeaderListCtrl : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixMultiHeaderListCtrl)
 public:
  // The field of a column, by its COL_ key; 0 for none.
  enum EFieldType : int {
    eFieldNone = 0,
    eStockName = 1, eStockSymbol, eIssueVolumn, eInvestmentAvailiableRatio, eForeignNetBuySell, eShareholdingRatio,
    eInvestmentAvailiableVolumn, eInvestorShareholdingVolumn, eStockStatus, eStockNameS, eStockSymbolS,
    eFinanceLeft, eFinanceIncrease, eFinanceUsing, eBearishLeft, eBearishIncrease, eBearishUsing, eFinancingRatio,
    eClosePrice, ePriceRate, eFinanceBuy, eFinanceSell, eFinancePayback, eBearishBuy, eBearishSell,
    eBearishPayback, eFinanceBearishDiff, eMemo, eBorketName, eBuyVolunm, eBuyPriceAvg, eSellVolunm,
    eSellPriceAvg, eVolunmDiff, eAvgInTotalVolunm, eTotalVolunm, eBuyVolunmS, eBuyAmount, eSellVolunmS,
    eSellAmount, eTotalVolunmS = 41,
    eTopStockName = 45, eTopStockSymbol, eTopBrokerName, eTopBrokerBuyVol, eTopBrokerSelVol, eTopBrokerVolDiff,
    eTopBrokerVolTotal, eTopBrokerVolRatio, eTopBrokerBuyBrkCnt, eTopBrokerSelBrkCnt, eTopBrokerBuyAvg,
    eTopBrokerSelAvg = 56,
  };
  // One default column: its COL_ key and its share of the width.
  struct SColumn {
    CString strKey;
    int nWeight = 1;
  };
  static constexpr UINT kColumnChangedMessage = 5024;
  static constexpr int kHeaderFontLevel = 26;
  static constexpr int kSmallestHeaderFontLevel = 18;

  CKorvixMultiHeaderListCtrl();

  virtual void ClearColumnSortedSign(int column);
  virtual void SetColumnSortedSign(int column, int direction);
  virtual int GetTotalPage();
  virtual int GetCurPage();

  void SetMultiLineNum(int rows);
  void InitDefaultColumn(const std::deque<SColumn>& columns);
  void SetDefaultColumn();
  EFieldType GetSubItemType(unsigned column) const;
  CString GetCommodityName(CString symbol) const;
  CString GetBrokerName(CString brokerId) const;
  CString GetStockStateStr(char status) const;
  void GetCommodityColor(CString symbol, DWORD& text, DWORD& background) const;

  int Kor_MoveToFirstPage();
  int Kor_MoveToLastPage();
  int Kor_MoveToPriorPage();
  int Kor_MoveToNextPage();
  int Kor_MoveToPriorItem();
  int Kor_MoveToNextItem();

  // The caption a COL_ key stands for (empty for an unknown key), and its field.
  static CString CaptionOfKey(const CString& key);
  static EFieldType FieldTypeOfKey(const CString& key);
  const std::vector<CString>& GetDisplayCaptions() const { return m_displayCaptions; }
  CFont* GetHeaderFont() const { return m_pHeaderFont; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnColumnChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // Fits the column widths to the weights and the header font to the captions.
  void FitColumnsAndHeaderFont();
  void WriteHeaderCaption(int column, const CString& caption);
  int RowHeightOfTop();
  void StepSelectionWithinPage(bool forward);

  auto_line_font<1, 1> m_lineFont;
  std::vector<SColumn> m_defaultColumns;
  std::vector<CString> m_defaultCaptions;
  std::vector<int> m_currentWeights;
  std::vector<CString> m_displayCaptions;
  CFont* m_pHeaderFont = nullptr;
  int m_nFixedColumnCount = 0;
};
