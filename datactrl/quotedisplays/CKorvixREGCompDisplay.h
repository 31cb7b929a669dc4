// The emerging-board company list: CKorvixREGCompReport lists the contacts of a stock's brokers
// (broker, contact person, telephone) with the brokers at the best bid and ask moved to the top
// in bid/ask pairs and coloured by side; CKorvixREGCompDisplay hosts it with a skinned scroll
// bar, keeps its column widths per user and, when asked to, subscribes the emerging-board record
// itself. UI thread; children of the emerging-board panel or the tendency composite.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "CKorvixSkinScrollBar.h"
#include "CVeskListCtrl.h"
#include "ServiceRecords.h"

class CKorvixREGCompReport : public CVeskListCtrl {
  DECLARE_DYNAMIC(CKorvixREGCompReport)
 public:
  static constexpr int kColumnCount = 3;

  void Initialize();
  void SetDefFieldWidth();
  void SyncFieldWidth();
  void Clear();
  void UpdateScrollBarPos();
  void SetDisplayList(OrderType::SERGBroker record);
  // Orders the record's contacts: bid and ask matches first in pairs, the rest as delivered.
  static void DoChangeCompByBuySell(OrderType::SERGBroker& record);

  const std::deque<OrderType::SREGBrokerContact>& GetContacts() const { return m_contacts; }
  int GetUnitWidthOf(int column) const { return m_units[column]; }
  void OnVDrawCell(CDC* dc, RECT* cellRect, UINT action, UINT item, UINT subItem, LPARAM& data) override;

 protected:
  void RedrawVisibleItems();

  afx_msg void OnGetDispInfo(NMHDR* notify, LRESULT* result);
  afx_msg BOOL OnHdnItemchanged(UINT id, NMHDR* notify, LRESULT* result);
  afx_msg void OnHdnBegindrag(NMHDR* notify, LRESULT* result);
  afx_msg LRESULT OnKorvixColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnKorvixFormatChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  DECLARE_MESSAGE_MAP()

 private:
  int m_units[kColumnCount] = {11, 9, 15};
  std::deque<OrderType::SREGBrokerContact> m_contacts;
};

class CKorvixREGCompDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixREGCompDisplay)
 public:
  static constexpr DWORD kThumbInterval = 200;

  CKorvixREGCompDisplay();
  ~CKorvixREGCompDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT key) override;
  BOOL PreTranslateMessage(MSG* message) override;

  void SetNeedRegisterd(int flag) { m_nNeedRegister = flag; }
  void SetREGBasicData(UINT commodityId, OrderType::SERGBroker record);
  void SetDefaultFieldWidth() { m_report.SetDefFieldWidth(); }
  void LoadDefaultFields() { m_report.Initialize(); }

  UINT GetSubscribed() const { return m_uSubscribed; }
  CKorvixREGCompReport& GetReport() { return m_report; }
  CKorvixSkinScrollBar& GetScrollBar() { return m_bar; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg LRESULT OnScrollBarRedraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskSetUnit(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskREGInfoIn(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ClearData();
  void RegisterREGData(UINT commodityId);
  void UnregisterREGData();
  void SaveColumnWidth();
  void LoadColumnWidth();
  void RedrawBar();

  CKorvixREGCompReport m_report;
  CKorvixSkinScrollBar m_bar;
  UINT m_uSubscribed = kNoCommodity;
  int m_nNeedRegister = 0;
  DWORD m_lastThumb;
};
