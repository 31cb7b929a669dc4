// The objects of a quote-row drag: the floating label that follows the pointer, the drop source
// that shows it, and the drop target of a registered window, which hands a dropped row to its
// window as a module event. Owned by CVeskDragDrop; UI thread.
#pragma once

#include <string>

#include "VeskModuleEvent.h"
#include "platform/OleDragDrop.h"
#include "platform/Wnd.h"

// The label beside the pointer during a drag: symbol and name in the system font.
class CVeskDDFloatWnd : public CWnd {
 public:
  CVeskDDFloatWnd();
  using CWnd::Create;
  virtual BOOL Create();
  // The label text, with a blank on either side.
  void SetFloatText(const char* text);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_clrText;
};

class CVeskOleDropSource : public COleDropSource {
 public:
  CVeskOleDropSource();
  ~CVeskOleDropSource() override;
  SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) override;
  SCODE GiveFeedback(DROPEFFECT dropEffect) override;
  BOOL OnBeginDrag(CWnd* pWnd) override;
  void FinishDrag();
  void SetLabelText(const CString& text) { m_strLabel = text; }
  CVeskDDFloatWnd& Label() { return m_label; }

 private:
  CVeskDDFloatWnd m_label;
  CString m_strLabel;
};

class CVeskOleDropTarget : public COleDropTarget {
 public:
  // The private format in which a drag carries its module event.
  static CLIPFORMAT ModuleEventFormat();
  // The module event as a drag carries it (kind 1: value the commodity; kind 9: the text and
  // the number in value).
  static std::string MakeModuleEventBlock(int32_t kind, uint16_t eventCode, uint32_t value, const char* text);
  // Reads the module event a drag carries; FALSE when it carries none of kind 1 or 9.
  static BOOL ReadModuleEvent(COleDataObject* data, VeskMessage::SModuleEventData& record);

  DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
  // Hands the dropped event to a window; 1 when there was one of kind 1 or 9.
  int OnTargetGetData(HWND hWnd, COleDataObject* pDataObject);
  void SetHwnd(CWnd* pWnd);
};
