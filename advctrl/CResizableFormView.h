// Anchored layout of a window's child controls, following the client size and the display unit,
// and the form view that carries it.
#pragma once

#include <deque>

#include "platform/FrameWnd.h"
#include "platform/Gdi.h"
#include "VeskViewMessages.h"

// Anchors of child controls to the edges of a form, in hundredths of its client size by default.
// Mixed into the form that owns the controls; UI thread; ends with that form.
class CResizableLayout {
 public:
  struct SAnchor {
    HWND hWnd = nullptr;
    SIZE topLeft{0, 0};
    SIZE bottomRight{0, 0};
    int leftOffset = 0, topOffset = 0, rightOffset = 0, bottomOffset = 0;
    int savedLeft = 0, savedTop = 0, savedRight = 0, savedBottom = 0;
  };

  CResizableLayout() = default;
  CResizableLayout(const CResizableLayout&) = default;
  CResizableLayout& operator=(const CResizableLayout&) = default;
  virtual ~CResizableLayout() = default;

  virtual void AddAnchor(UINT id, SIZE topLeft, SIZE bottomRight);
  virtual void AddAnchor(HWND hWnd, SIZE topLeft, SIZE bottomRight);
  virtual void RemoveAllSetting() { m_anchors.clear(); }
  virtual BOOL ArrangeLayout();
  virtual void LayoutInitialUpdate();
  virtual CFormView* GetResizableWnd() = 0;
  virtual void SetInitDone() { m_bInitDone = TRUE; }
  virtual void ChangeControlSize(int unitWidth, int unitHeight);
  virtual void SetDefaultUnit(int unitWidth, int unitHeight);
  void SetXYBase(int xBase, int yBase);

  int GetMinWidth() const { return m_nMinWidth; }
  int GetMinHeight() const { return m_nMinHeight; }
  int GetUnitWidth() const { return m_nUnitWidth; }
  int GetUnitHeight() const { return m_nUnitHeight; }
  int GetXBase() const { return m_nXBase; }
  int GetYBase() const { return m_nYBase; }
  const std::deque<SAnchor>& GetAnchors() const { return m_anchors; }

 protected:
  std::deque<SAnchor> m_anchors;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  BOOL m_bInitDone = FALSE;
  int m_nUnitWidth = 0;
  int m_nUnitHeight = 0;
  int m_nXBase = 100;
  int m_nYBase = 100;
};

// Form view whose controls follow its size by their anchors, scrolling below the template's
// size and rescaling on a display-unit change. UI thread; made by its frame's document template
// or creator; ends with its window like any view.
class CResizableFormView : public CFormView, public CResizableLayout {
  DECLARE_DYNAMIC(CResizableFormView)

 public:
  explicit CResizableFormView(LPCSTR lpszTemplateName) : CFormView(lpszTemplateName) {}
  explicit CResizableFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

  CFormView* GetResizableWnd() override { return this; }
  void OnInitialUpdate() override;
  void ChangeControlSize(int unitWidth, int unitHeight) override;

 protected:
  virtual LRESULT OnVeskSetUnit(WPARAM wParam, LPARAM lParam);
  virtual void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
