// Drag and drop in the class library's form: COleDataSource offers data (and can put it on the
// clipboard), COleDropSource decides how a drag goes on, COleDropTarget receives drags over a
// registered window, COleDataObject reads dropped or clipboard data. The drag itself runs in the
// display backend; headless it runs in process on the source thread's messages (the drag ends
// with the queued input: a release drops, Escape or input running out cancels). UI thread.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Wnd.h"

typedef DWORD DROPEFFECT;
#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000
// A drag's key state has the mouse-message flags (MK_LBUTTON, MK_SHIFT, ...) and this one.
#ifndef MK_ALT
#define MK_ALT 0x0020
#endif

#ifndef DRAGDROP_S_DROP
#define DRAGDROP_S_DROP ((SCODE)0x00040100L)
#define DRAGDROP_S_CANCEL ((SCODE)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((SCODE)0x00040102L)
#endif
typedef LONG SCODE;

#define TYMED_HGLOBAL 1
#define DVASPECT_CONTENT 1

struct FORMATETC {
  CLIPFORMAT cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
typedef FORMATETC* LPFORMATETC;

class COleDropSource;

// Data offered by a drag or put on the clipboard: copies of blocks by format, kept by the source
// (usually a local object of the window starting the drag). UI thread.
class COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)
 public:
  COleDataSource() = default;
  ~COleDataSource() override;

  // The source takes the block (it frees it).
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
  void Empty();
  // Runs the drag from the window under the pointer; the effect the target took, NONE when
  // cancelled or refused.
  DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
  // Copies the data onto the clipboard.
  void SetClipboard();

  const std::map<CLIPFORMAT, std::vector<char>>& Formats() const { return m_formats; }

 private:
  std::map<CLIPFORMAT, std::vector<char>> m_formats;
};

// Read access to data being dropped or on the clipboard.
class COleDataObject {
 public:
  COleDataObject() = default;
  virtual ~COleDataObject() = default;
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  BOOL AttachClipboard();
  void Attach(const COleDataSource* source);
  void Release();
  BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  // A new block with a copy of the data (the caller frees it); null when absent.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  void BeginEnumFormats();
  BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

 private:
  std::map<CLIPFORMAT, std::vector<char>> m_formats;
  std::vector<CLIPFORMAT> m_enum;
  size_t m_enumAt = 0;
};

// How a drag goes on: QueryContinueDrag decides drop or cancel, GiveFeedback shows the effect.
class COleDropSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDropSource)
 public:
  // S_OK to go on, DRAGDROP_S_DROP, DRAGDROP_S_CANCEL.
  virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
  virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
  virtual BOOL OnBeginDrag(CWnd* pWnd);
  BOOL m_bDragStarted = FALSE;
  DWORD m_dwButtonDrop = MK_LBUTTON;
  DWORD m_dwButtonCancel = MK_RBUTTON;
};

// A window that accepts drops: its virtual operations answer a drag passing over it and take the
// drop. UI thread; usually a member of the window's object. Register with the window; Revoke,
// the object's end or the window's end stops it.
class COleDropTarget : public CCmdTarget {
  DECLARE_DYNAMIC(COleDropTarget)
 public:
  COleDropTarget() = default;
  ~COleDropTarget() override;

  BOOL Register(CWnd* pWnd);
  void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // -1: let OnDrop decide.
  virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                              DROPEFFECT dropList, CPoint point);
  virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

  HWND m_hWnd = nullptr;
};
