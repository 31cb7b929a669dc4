// A list box whose string items are dragged with the left button to another place in the same
// box or into another box of this class, with a 2-pixel insertion line and scrolling near the
// top and bottom edges while a drag passes over it.
#pragma once

#include "platform/Controls.h"
#include "platform/OleDragDrop.h"

// Drag-and-drop list box. UI thread; attached to a dialog's list box by subclassing and owned by
// the dialog object; its drop-target registration ends with its window. The drop target is a
// member that hands every drag event to the box's own virtual operations (the message maps
// serve one command-target base only).
class COLEDragAndDropListBox : public CListBox {
  DECLARE_DYNAMIC(COLEDragAndDropListBox)

 public:
  COLEDragAndDropListBox() = default;

  BOOL GetCanInternalDrop() const { return m_bCanInternalDrop; }
  void SetCanInternalDrop(BOOL can) { m_bCanInternalDrop = can; }
  BOOL DragOriginateInSameWindow() const { return m_nDragSource != -1; }
  UINT GetClipboardFormat() const { return m_nFormat; }
  int GetInsertionLine() const { return m_nLineIndex; }
  UINT GetScrollInterval() const { return m_nScrollInterval; }

  virtual BOOL GetData(int index, HGLOBAL& data);
  virtual BOOL DroppedAt(int index, HGLOBAL data);
  virtual DROPEFFECT GetDropItemEffects(DWORD keyState);
  virtual DROPEFFECT GetDragItemEffects(int index);
  virtual void RemoveItem(int index);
  virtual int GetItemAt(CPoint point);
  virtual void ActivateWindow();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

 protected:
  void PreSubclassWindow() override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL AcceptsDrag(COleDataObject* data) const;
  void DrawTheLines(int index);
  void DrawNewLine(CDC* dc, int index);
  void ClearOldLine(int index);
  void DoTheScrolling(CPoint point);
  void StopScrolling();
  void ScrollStep(UINT_PTR nIDEvent);
  void NotifyParent();

  class CDropTarget : public COleDropTarget {
   public:
    explicit CDropTarget(COLEDragAndDropListBox& box) : m_box(box) {}
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
      return m_box.OnDragEnter(pWnd, pDataObject, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override {
      return m_box.OnDragOver(pWnd, pDataObject, dwKeyState, point);
    }
    void OnDragLeave(CWnd* pWnd) override { m_box.OnDragLeave(pWnd); }
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override {
      return m_box.OnDrop(pWnd, pDataObject, dropEffect, point);
    }

   private:
    COLEDragAndDropListBox& m_box;
  };

  CDropTarget m_dropTarget{*this};
  UINT m_nFormat = 0;
  int m_nDragSource = -1;
  int m_nLineIndex = -1;
  UINT m_nScrollInterval = 0;
  BOOL m_bCanInternalDrop = TRUE;
};
