// CKorvixIntIdxPanel and CKorvixIntProductPanel: an information bar of 25 pixels (title, page
// indicator, prior and next page buttons) over a report: every international index in the index
// report, or the ABULA spot commodities in the product report. The index panel tells its parent
// of the report's font, double clicks and current item. UI thread; children of the international
// overview panel, each owning its bar and report.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "CKorvixINTReport.h"
#include "CKorvixInfoBarEx.h"
#include "CLineFont.h"
#include "KorvixDataCtrlMessages.h"


class CKorvixIntPanelBase : public CKorvixControlWnd {
 public:
  static constexpr int kBarId = -1, kReportId = -2, kTitleId = -3, kPageId = -4, kPriorId = -5, kNextId = -6;
  static constexpr int kBarHeight = 25;

  CKorvixInfoBarEx& GetInfoBar() { return m_bar; }
  CString GetPageText() const;
  virtual CKorvixINTReportBase& Report() = 0;

 protected:
  struct SLook {
    const char* windowName;
    const char* title;
    int titleWidth;
    int pageWidth;
    UINT edgeMask;
  };
  explicit CKorvixIntPanelBase(const SLook& look) : m_look(look) {}
  BOOL CreatePanel(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL CreateReport() = 0;
  virtual void OnReportPageChanged() = 0;
  void WritePageText(const CString& text, bool fitWidth);

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnBarButton(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  SLook m_look;
  CLineFont m_lineFont{this, true, true};
  CKorvixInfoBarEx m_bar;
  std::vector<UINT> m_commodities;
};

// The panel over its own kind of report, which it makes, lays out and hands a display type to.
// Its window goes with it.
template <class ReportKind>
class CKorvixIntReportPanel : public CKorvixIntPanelBase {
 public:
  ~CKorvixIntReportPanel() override {
    if (::IsWindow(m_hWnd)) DestroyWindow();
  }
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
    return CreatePanel(style, rect, parent, id);
  }
  CKorvixINTReportBase& Report() override { return m_report; }
  ReportKind& GetReport() { return m_report; }
  void SetDisplayType(CKorvixINTReportBase::enDisplayType type, int market) {
    m_report.SetDisplayType(type, market);
    OnReportPageChanged();
  }

 protected:
  using CKorvixIntPanelBase::CKorvixIntPanelBase;
  BOOL CreateReport() override { return m_report.Create(CRect(0, 0, 0, 0), this, static_cast<UINT>(kReportId)); }

  ReportKind m_report;
};

class CKorvixIntIdxPanel : public CKorvixIntReportPanel<CKorvixINTReport> {
  DECLARE_DYNAMIC(CKorvixIntIdxPanel)
 public:
  CKorvixIntIdxPanel();

  void SetINTCommodityID();
  void SetDisplyStyle(CKorvixINTReport::enDisplyStyle style);
  BOOL GetInIDisplayType(UINT& type) const { return m_report.GetInIDisplayType(23, type); }
  UINT GetCurrentCommodityID() const { return m_report.GetCurrentCommodityID(); }
  BOOL MoveToCommodityIDPosition(UINT id) { return m_report.MoveToCommodityIDPosition(id); }
  void MoveFirstPage() { m_report.MoveToFirstPage(); }
  void MoveLastPage() { m_report.MoveToLastPage(); }
  void MovePriorPage() { m_report.MoveToPriorPage(); }
  void MoveNextPage() { m_report.MoveToNextPage(); }
  void MovePriorItem() { m_report.MoveToPriorItem(); }
  void MoveNextItem() { m_report.MoveToNextItem(); }
  CFont* GetReportFont();

 protected:
  void OnReportPageChanged() override;
  void InitCommodityID();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnReportFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CKorvixIntProductPanel : public CKorvixIntReportPanel<CKorvixIntProductRpt> {
  DECLARE_DYNAMIC(CKorvixIntProductPanel)
 public:
  CKorvixIntProductPanel();

  void SetABULACommodityID();
  void SetKorvixFont(CFont& font);
  void MoveNextPage() { m_report.MoveToNextPage(); }
  void OnReportPageChanged() override;

 protected:
  void InitCommodityID();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
