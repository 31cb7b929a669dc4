// The edit box that searches commodities as the user types: it keeps quick-search indexes over
// the commodities its owner gives it, lists the matches in a drop-down beside it, completes the
// text from the row the user moves to, and tells its parent which commodity was double-clicked.
// UI thread; created or subclassed by its owner, it owns its drop-down and destroys it with itself.
#pragma once

#include <vector>

#include "CVeskCommoditySearchIndexes.h"
#include "CVeskListCtrl.h"
#include "platform/Controls/BasicControls.h"
#include "platform/Dialog.h"
#include "VeskReportMessages.h"

// The caption-less pop-up that lists the matches of the search edit in a virtual list. UI
// thread; made, shown, hidden and destroyed by its edit.
class CVeskCommodityDisplayDlg : public CDialog {
  DECLARE_DYNAMIC(CVeskCommodityDisplayDlg)
 public:
  enum { IDD = 28033, IDC_LIST = 0xFFFF };
  static constexpr int kMinWidth = 265;
  static constexpr int kMinHeight = 200;

  struct SRow {
    unsigned id;
    CString symbol;
    CString name;
    CString easyCode;
  };

  CVeskCommodityDisplayDlg();

  BOOL CreateFor(CWnd* edit);
  void SetCommodityList(const std::vector<unsigned>& ids);
  const std::vector<SRow>& GetRows() const { return m_rows; }
  CVeskListCtrl& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnGetDispInfo(NMHDR* notify, LRESULT* result);
  afx_msg void OnDblClk(NMHDR* notify, LRESULT* result);
  afx_msg void OnItemChanged(NMHDR* notify, LRESULT* result);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<SRow> m_rows;
  CVeskListCtrl m_list;
  HWND m_hEdit = nullptr;
  unsigned m_lastReported = 0xFFFFFFFFu;
};

class CVeskCommodityIDSearchEdit : public CEdit {
  DECLARE_DYNCREATE(CVeskCommodityIDSearchEdit)
 public:
  ~CVeskCommodityIDSearchEdit() override;

  BOOL InsertCommodityID(const UINT* ids, UINT count);
  const CVeskQuickSearch<unsigned int>* GetQueryTarget(const char* text) const {
    return m_indexes.GetQueryTarget(text);
  }
  BOOL IsSearchEdit() const { return m_bSearch; }
  CVeskCommodityDisplayDlg* GetDisplayDlg() const { return m_pDisplay; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnEnChange();
  afx_msg LRESULT OnCommoditySelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnCommodityChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKillFocus(CWnd* newFocus);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void MakeDisplay();
  void QueryData(const char* text);
  void ShowDlgWindow();
  void HideDlgWindow(BOOL focus);
  void CalcShowPos(CRect& place);
  BOOL IsOverFrame(CRect& place, DWORD& sides);

  CVeskCommodityDisplayDlg* m_pDisplay = nullptr;
  CVeskCommoditySearchIndexes m_indexes;
  BOOL m_bSearch = FALSE;
  CString m_strLastTyped;
};
