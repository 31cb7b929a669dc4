// CKorvixFutureDeposePanel: the account panels of open futures and options positions share
// this kind. It keeps a title bar, an info bar and a skinned scroll bar, whose windows and the
// position report the numbered panel creates; the kind gives them one behaviour: Enter and a
// report row click open the trend chart of the row's commodity, a click in an order column
// starts an order, the states carry the current row, and two colour schemes dress the bars.
// UI thread; made by the panel registry through a numbered panel, ends with its window.
#pragma once

#include <cstdint>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixInfoBarEx.h"
#include "CKorvixSkinScrollBar.h"
#include "CKorvixTitleBarEx.h"

class CKorvixOTRPageListCtrl;

class CKorvixFutureDeposePanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixFutureDeposePanel)

 public:
  // Flag 0: the normal colours; any other: the alternative ones.
  virtual void SetTitleBarScheme(int flag);
  virtual void SetInfoBarScheme(int flag);
  virtual CKorvixOTRPageListCtrl* GetPositionReport() = 0;
  virtual void GetCommodityIdList(std::vector<uint32_t>& ids) = 0;
  // -1 when the report has no current row.
  virtual uint32_t GetCurrentCommodityId() = 0;

  void SaveStateToHistory(CVeskSerializableMap* map) override;
  void LoadPanelState(CVeskSerializableMap* map) override;
  void SavePanelState(CVeskSerializableMap* map) override;
  int OnInputCommand(CString* text) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC*) override {}

  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  CKorvixInfoBarEx& GetInfoBar() { return m_infoBar; }

 protected:
  CKorvixFutureDeposePanel();

  void OpenTrendChart();

  // Destruction, sizing (the layout applied), timers and menus are the base views' own.
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnReportRowClick(WPARAM, LPARAM commodityId);
  afx_msg LRESULT OnReportOrderClick(WPARAM, LPARAM commodityId);
  DECLARE_MESSAGE_MAP()

  CKorvixTitleBarEx m_titleBar;
  CKorvixInfoBarEx m_infoBar;
  CKorvixSkinScrollBar m_scrollBar;
};
