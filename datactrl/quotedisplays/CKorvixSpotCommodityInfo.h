// CKorvixSpotCommodityInfo: the header strip of the spot-commodity panel. For one commodity of any
// market it shows the name, symbol and market, a few reference facts in six cells, the four order
// price limits of a Hong Kong stock, and a bar of the commodity's related groups. It edits
// nothing: every action that leads elsewhere goes to the parent as a notice
// (KorvixDataCtrlMessages.h). UI thread; a child of its panel, ending with its window.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "CKorvixControlWnd.h"
#include "CKorvixDrawButton.h"
#include "CLineFont.h"
#include "CommodityLinkGroupData.h"
#include "platform/Controls.h"

class CKorvixDropDownDlg;
class CVeskCommodity;

class CKorvixSpotCommodityInfo : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixSpotCommodityInfo)
 public:
  // The fixed buttons by control id.
  enum EButton {
    eBtnProduct = -1, eBtnRelatedOption = -2, eBtnRelatedFuture = -3, eBtnUnderlying = -5, eBtnFarLeg = -6,
    eBtnNearLeg = -7, eBtnShowGroups = -9, eBtnRelatedSector = -10, eBtnScreenSplit = -11
  };
  // The related-group bar's own buttons and lists.
  static constexpr int kFirstGroupButton = 100;
  static constexpr int kHideGroupsButton = 1;
  static constexpr int kGroupListButton = 2;
  static constexpr int kGroupListId = -8;
  static constexpr int kScreenSplitListId = -11;
  static constexpr int kBarHeight = 18;

  CKorvixSpotCommodityInfo();
  ~CKorvixSpotCommodityInfo() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // Shows another commodity; returns 1 always.
  BOOL SetCommodityID(UINT commodityId) override;
  BOOL RegisterCommodityID() override;
  BOOL UnregisterCommodityID() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void SetCtrlFont(CFont* font);
  // Only stores the flag; the owner resizes the control afterwards.
  void SetHideLinkGroupInfo(BOOL hide) { m_bHideLinkGroupInfo = hide; }
  BOOL GetHideLinkGroupInfo() const { return m_bHideLinkGroupInfo; }
  int GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const;
  CString GetStockUnderlySymbol() const;
  BOOL GetIsHaveRelativeOp() const { return m_bHaveRelativeOp; }
  BOOL GetIsHaveRelativeFuture() const { return m_bHaveRelativeFuture; }

  // The grid: positions 0 to 9 and -11 within the client rectangle.
  CRect GetCtrlPos(int position, CRect client) const;

  // What the strip holds now, for its owner's tests.
  int GetMarketType() const { return m_nMarketType; }
  const CString& GetSymbolLine() const { return m_strSymbolLine; }
  const CString& GetSectorText() const { return m_strSector; }
  const CString& GetOpenInterestText() const { return m_strOpenInterest; }
  const CString& GetFullName() const { return m_strFullName; }
  const std::deque<OrderType::SCommodityLinkGroupData>& GetRelatedGroups() const { return m_RelatedGroups; }
  const std::deque<std::unique_ptr<CKorvixDrawButton>>& GetGroupButtons() const { return m_GroupButtons; }
  int GetLastVisibleGroup() const { return m_nLastVisibleGroup; }
  CKorvixDrawButton* GetButton(int id);
  CKorvixDropDownDlg* GetDropDown() const { return m_pDropDownDlg.get(); }
  int GetDropDownId() const { return m_nDropDownId; }
  const CRect& GetLinkRect() const { return m_rcLink; }
  COLORREF GetLinkColor() const { return m_crLink; }
  BOOL IsToolTipActive() const { return m_bToolTipActive; }
  CString GetToolTipText() const;
  // Buy high, buy low, sell high, sell low; the no-value sentinel when not computed.
  LONG GetBuyHigh() const { return m_nBuyHigh; }
  LONG GetBuyLow() const { return m_nBuyLow; }
  LONG GetSellHigh() const { return m_nSellHigh; }
  LONG GetSellLow() const { return m_nSellLow; }
  LONG GetTickSize() const { return m_nTickSize; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnBtnReDraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCloseDlg(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGroupChoiceClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnReleaseDropDown(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeProduct();
  void ResetData();
  void ClearData();
  void Redraw();
  CVeskCommodity* Shown() const;
  void GetRelativeGroupAndIndex(const CString& text);

  void UpdateCommonPriceVolumeData(UINT commodityId, DWORD mask);
  void UpdateCommonPassivatePriceVolumeData(UINT commodityId, DWORD mask);
  void UpdateFuturesPassivateData(UINT commodityId);
  void GetNearestPrice(LONG price);
  void SetBidAskPriceRange();

  // Painting (cells 3 to 8 and the bar).
  void DrawName(CDC& dc, const CRect& area);
  void DrawCenterText(CDC& dc, const CRect& client);
  void DrawRightText(CDC& dc, const CRect& client);
  void DrawCenterText_1(CDC& dc, CRect cell);
  bool DrawCenterText_2(CDC& dc, CRect cell);
  bool DrawCenterText_3(CDC& dc, CRect cell);
  bool DrawRightText_1(CDC& dc, CRect cell);
  bool DrawRightText_2(CDC& dc, CRect cell);
  bool DrawRightText_3(CDC& dc, CRect cell);
  void DrawBottomText(CDC& dc, const CRect& client);
  void DrawLabelledPrice(CDC& dc, CRect cell, const char* caption, LONG value, int captionColor, int valueColor);
  void DrawLink(CDC& dc, const CRect& cell, const CString& text);
  void PlaceLegButton(CDC& dc, const CRect& cell, int id, const char* format, const CString& legSymbol);
  // The caption, then the underlying or target button after it; the caption's width (0 when the
  // commodity is not found).
  int PlaceTargetButton(CDC& dc, const CRect& cell, const CString& caption, UINT target, bool atTop);
  // The smaller cell font selected and the cell filled; the font it replaced.
  CFont* BeginSmallCell(CDC& dc, const CRect& cell);
  void PaintRelativeBtn(CDC& dc, const CRect& cell);
  void PaintButton(CDC& dc, CKorvixDrawButton& button, const CRect& rect);
  void PaintFixedButtons(CDC& dc, const CRect& client);
  // The font of the three text rows: the control font while its cell fits a row of `rowHeight`,
  // else the line font whose cell does (no smaller than a readable floor).
  CFont* RowFont(CDC& dc, int rowHeight);

  // Drop-down lists.
  void DeleteChoiceGroupDlg();
  void InitialScreenModeDropDownDlg(int x, int y, int width, int id);
  void InitialChoiceGroupDropDownDlg(int x, int y, int id);
  void SendToParent(UINT message, WPARAM wParam, LPARAM lParam);

  CLineFont m_LineFont;
  COLORREF m_crLink;
  COLORREF m_crBack;
  CRect m_rcLink;
  CString m_strFullName;
  CString m_strSymbolLine;
  CString m_strSector;
  CString m_strSectorFirst;
  CString m_strOpenInterest;
  int m_nMarketType = 5;
  CToolTipCtrl m_ToolTip;
  BOOL m_bToolTipActive = FALSE;
  CKorvixDrawButton m_btnProduct, m_btnScreenSplit, m_btnShowGroups, m_btnRelatedOption, m_btnRelatedFuture,
      m_btnFarLeg, m_btnNearLeg, m_btnUnderlying, m_btnRelatedSector;
  BOOL m_bHaveRelativeOp = FALSE;
  BOOL m_bHaveRelativeFuture = FALSE;
  BOOL m_bIsWarrant = FALSE;
  int m_nRelativeBtnCell = 0;
  std::unique_ptr<CKorvixDropDownDlg> m_pDropDownDlg;
  std::vector<std::unique_ptr<CKorvixDropDownDlg>> m_retired;  // closed, deleted on the next message
  int m_nDropDownId = 0;
  CFont* m_pCtrlFont = nullptr;
  BOOL m_bHideLinkGroupInfo = FALSE;
  std::deque<CString> m_ScreenModeItems;
  int m_nLastVisibleGroup = 0;
  std::deque<std::unique_ptr<CKorvixDrawButton>> m_GroupButtons;
  std::deque<OrderType::SCommodityLinkGroupData> m_RelatedGroups;
  OrderType::SCommodityLinkGroupData m_SelectedGroup;
  LONG m_nRefPrice, m_nHighPrice, m_nLowPrice, m_nBidPrice, m_nAskPrice;
  LONG m_nBuyHigh, m_nBuyLow, m_nSellHigh, m_nSellLow;
  LONG m_nDot = 0;
  LONG m_nTickSize = 0, m_nTickDot = 0, m_nTickDivisor = 0;
  LONG m_nDown9, m_nDown24, m_nUp9, m_nUp24;
};
