// The futures detail tables: CKorvixTaimexDetailDisplay for one futures contract and
// CKorvixTFSDetailDisplay for a futures spread (its near leg left, its far leg right). Both build
// their fixed tables at creation, bind and subscribe on a commodity change, redraw only the cells
// a data trigger touched and, without a subscribed commodity, show the captions with blank
// values. UI thread; children of quote panels and of the small composite displays.
#pragma once

#include "CKorvixControlWnd.h"
#include "CVeskFieldDisplay.h"

// What the two tables share: window class, colour/format redraws, erase and the pinned read.
class CFuturesDetailTableWnd : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CFuturesDetailTableWnd)
 public:
  using enumFieldType = CVeskFieldsClass::enumFieldType;
  static constexpr enumFieldType Field(int group, int order) {
    return static_cast<enumFieldType>(order * 65536 + group);
  }
  BOOL IsRegistered() const { return m_bRegistered; }

 protected:
  explicit CFuturesDetailTableWnd(const char* windowName) : m_windowName(windowName) {}
  BOOL CreateTableWindow(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Redraws the cells bound to `fields` of `commodity`'s record `group` at once.
  void RedrawFields(CVeskFieldDisplay& table, UINT commodity, int group, DWORD mask,
                    const int* orders, size_t count);

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnRedrawAll(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bRegistered = FALSE;

 private:
  const char* m_windowName;
};

class CKorvixTaimexDetailDisplay : public CFuturesDetailTableWnd {
  DECLARE_DYNCREATE(CKorvixTaimexDetailDisplay)
 public:
  CKorvixTaimexDetailDisplay();
  ~CKorvixTaimexDetailDisplay() override;

  BOOL SetCommodityID(UINT commodityId) override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void ShowEmptyUI();
  void UnRegisterFutureDtail();

  UINT GetSubscribedID() const { return m_uSubscribed; }
  const CVeskFieldDisplay& GetTable() const { return m_table; }
  // Whether the table is in its reduced form (the contracts whose easy ID ends "00").
  BOOL IsReducedTable() const { return m_bReduced; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitialTable();
  void InitialDisplay(BOOL full);
  void RegisterFutureDtail(UINT commodityId);
  void ClearData();
  void OnlyShowEmptyUI();

  CVeskFieldDisplay m_table;
  UINT m_uSubscribed = kNoCommodity;
  BOOL m_bReduced = FALSE;
};

class CKorvixTFSDetailDisplay : public CFuturesDetailTableWnd {
  DECLARE_DYNCREATE(CKorvixTFSDetailDisplay)
 public:
  CKorvixTFSDetailDisplay();
  ~CKorvixTFSDetailDisplay() override;

  BOOL SetCommodityID(UINT commodityId) override;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void ShowEmptyUI();

  UINT GetNearID() const { return m_uNear; }
  UINT GetFarID() const { return m_uFar; }
  const CVeskFieldDisplay& GetNearTable() const { return m_nearTable; }
  const CVeskFieldDisplay& GetFarTable() const { return m_farTable; }
  CRect GetNearRect() const { return m_nearRect; }
  CRect GetFarRect() const { return m_farRect; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void InitialTable();
  void RegisterFutureDtail(UINT nearId, UINT farId);
  void UnRegisterFutureDtail();
  void ClearData();

  CVeskFieldDisplay m_nearTable;
  CVeskFieldDisplay m_farTable;
  CRect m_nearRect;
  CRect m_farRect;
  UINT m_uNear = kNoCommodity;
  UINT m_uFar = kNoCommodity;
  bool m_painted = false;  // the tables laid out by a paint
};
