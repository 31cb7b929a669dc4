// Geometry of a pane splitter: pane ("area") and 2-pixel bar rectangles, splitting in a ratio,
// proportional re-layout from bar anchors kept in the first layout's coordinates, and the checks of
// a dragged bar. Owns no window: it tells its owner which pane or bar to move through member
// callbacks. Lives inside its owner (a splitter view) on the UI thread and ends with it.
#pragma once

#include <map>

#include "platform/Geometry.h"
#include "VeskViewMessages.h"

// Orientation of a bar: a vertical bar parts left from right, a horizontal one top from bottom.
enum ESplitterType { eSplitterVertical = 0, eSplitterHorizontal = 1 };

// The side of a moving bar being checked.
enum EOperationStatus { eOperationLeft = 0, eOperationRight = 1, eOperationTop = 2, eOperationBottom = 3 };

// A bar moved from one rectangle to another (by a drag or by restored settings).
struct SplitterMoveData {
  long key = 0;
  CRect rcOld;
  CRect rcNew;
  int type = eSplitterVertical;
};

template <class T>
class CSplitterImpl {
 public:
  enum ECtrlWnd { eArea = 0, eBar = 1 };
  typedef int (T::*CtrlCallback)(long key, ECtrlWnd kind);
  typedef std::map<long, CRect> RectMap;

  explicit CSplitterImpl(T& owner) : m_owner(owner) {}
  CSplitterImpl(const CSplitterImpl& other) = default;
  CSplitterImpl& operator=(const CSplitterImpl&) = delete;

  int FirstSplitterArea(long key, CRect rect);
  int SplitterArea(long areaKey, long newAreaKey, long newBarKey, ESplitterType type);
  int GetAreaRect(long key, CRect& out) const;
  int GetBarRect(long key, CRect& out) const;
  unsigned GetAreaNumber() const { return static_cast<unsigned>(m_areas.size()); }
  void SetAreaNumber(int number) { m_nAreaNumber = number; }
  ESplitterType GetBarStyle(long barKey) const;
  void GetSplitterRatio(unsigned& numerator, unsigned& denominator) const {
    numerator = m_nNumerator;
    denominator = m_nDenominator;
  }
  void SetSplitterRatio(unsigned numerator, unsigned denominator) {
    m_nNumerator = numerator;
    m_nDenominator = denominator;
  }
  int SetMoveFuncPtr(CtrlCallback callback);
  int SetDelFuncPtr(CtrlCallback callback);
  int UpdateSplitterWindow(long key, ECtrlWnd kind);
  int DeleteSplitterCtrl(long key, ECtrlWnd kind);

  void SpReSize(CRect rect);
  int OnMoveSplitterBar(SplitterMoveData* data);
  long DeleteArea(const CRect& rect);
  long DeleteBar(const CRect& rect);
  int DeleteAllArea();

  const RectMap& Areas() const { return m_areas; }
  const RectMap& Bars() const { return m_bars; }
  const RectMap& Anchors() const { return m_anchors; }
  CRect GetBaseRect() const { return m_rcBase; }
  CRect GetCurrentRect() const { return m_rcCurrent; }

 private:
  void InsertAnchor(long key);
  void GetMarkBarRect(long key, CRect& rect) const;
  void ArrangeLayout(const CRect& target, RectMap& bars, const CRect& reference) const;
  void ErrorCorrection(const CRect& frame, RectMap& scaled) const;
  void ChangeAreaSize(const CRect& rect, const RectMap& scaled);
  void ChangeBarSize(const RectMap& scaled);
  void MoveAnchor(long key);
  BOOL RectifyRectSize(const SplitterMoveData* data, RectMap& rects, ECtrlWnd kind);
  BOOL RectifyRectLeft(RectMap& rects, ECtrlWnd kind);
  BOOL RectifyRectRight(RectMap& rects, ECtrlWnd kind);
  BOOL RectifyRectTop(RectMap& rects, ECtrlWnd kind);
  BOOL RectifyRectBottom(RectMap& rects, ECtrlWnd kind);
  void SearchContainRect(const RectMap& rects, EOperationStatus side, RectMap& found) const;
  BOOL GetIllegalRect(const RectMap& found, EOperationStatus side) const;
  BOOL RectifySide(RectMap& rects, ECtrlWnd kind, EOperationStatus side);

  T& m_owner;
  unsigned m_nNumerator = 1;
  unsigned m_nDenominator = 2;
  long m_lFirstAreaKey = 0;
  CRect m_rcBase;
  CRect m_rcCurrent;
  CRect m_rcOldBar;
  CRect m_rcNewBar;
  int m_nAreaNumber = 0;
  RectMap m_areas;
  RectMap m_anchors;
  RectMap m_bars;
  CtrlCallback m_pfnMove = nullptr;
  CtrlCallback m_pfnDelete = nullptr;
};
