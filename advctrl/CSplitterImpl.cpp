#include "CSplitterImpl.h"

#include <cmath>

#include "CVeskSplitterView.h"

namespace {

// Scales one coordinate about 0 from a reference extent to a target extent, truncating toward 0.
// A reference of no extent leaves the coordinate as it is instead of dividing by zero.
int SplitterScaleCoord(int value, int target, int reference) {
  if (reference == 0) return value;
  return static_cast<int>(std::trunc(static_cast<double>(target) * value / reference));
}

bool SplitterIsVertical(const CRect& r) { return r.Width() < r.Height(); }

// First bar (ascending key, key 0 standing for no bar) whose given edge equals value.
template <typename Edge>
long SplitterFindBar(const std::map<long, CRect>& bars, int value, Edge edge) {
  for (const auto& [key, rect] : bars)
    if (key != 0 && edge(rect) == value) return key;
  return 0;
}

}  // namespace

template <class T>
int CSplitterImpl<T>::FirstSplitterArea(long key, CRect rect) {
  if (key == 0) return 0;
  m_areas.clear();
  m_bars.clear();
  m_rcBase = rect;
  // Until the owner's first resize the layout stands at its first rectangle.
  m_rcCurrent = rect;
  m_lFirstAreaKey = key;
  m_areas[key] = rect;
  return 1;
}

template <class T>
int CSplitterImpl<T>::SplitterArea(long areaKey, long newAreaKey, long newBarKey, ESplitterType type) {
  if (static_cast<int>(m_areas.size()) - 1 < m_nAreaNumber) return 0;
  auto it = m_areas.find(areaKey);
  if (it == m_areas.end() || m_nDenominator == 0) return 0;
  CRect& a = it->second;
  CRect bar;
  CRect added;
  if (type == eSplitterVertical) {
    const int x = a.left + static_cast<int>((static_cast<unsigned>(a.right - a.left) / m_nDenominator) * m_nNumerator);
    bar.SetRect(x - 1, a.top, x + 1, a.bottom);
    added.SetRect(x + 1, a.top, a.right, a.bottom);
    a.right = x - 1;
  } else {
    const int y = a.top + static_cast<int>((static_cast<unsigned>(a.bottom - a.top) / m_nDenominator) * m_nNumerator);
    bar.SetRect(a.left, y - 1, a.right, y + 1);
    added.SetRect(a.left, y + 1, a.right, a.bottom);
    a.bottom = y - 1;
  }
  m_areas.emplace(newAreaKey, added);
  m_bars.emplace(newBarKey, bar);
  InsertAnchor(newBarKey);
  return 1;
}

template <class T>
int CSplitterImpl<T>::GetAreaRect(long key, CRect& out) const {
  auto it = m_areas.find(key);
  out = it != m_areas.end() ? it->second : CRect();
  return 1;
}

template <class T>
int CSplitterImpl<T>::GetBarRect(long key, CRect& out) const {
  auto it = m_bars.find(key);
  out = it != m_bars.end() ? it->second : CRect();
  return 1;
}

template <class T>
ESplitterType CSplitterImpl<T>::GetBarStyle(long barKey) const {
  CRect r;
  GetBarRect(barKey, r);
  return r.Height() < r.Width() ? eSplitterHorizontal : eSplitterVertical;
}

template <class T>
int CSplitterImpl<T>::SetMoveFuncPtr(CtrlCallback callback) {
  if (!callback) return 0;
  m_pfnMove = callback;
  return 1;
}

template <class T>
int CSplitterImpl<T>::SetDelFuncPtr(CtrlCallback callback) {
  if (!callback) return 0;
  m_pfnDelete = callback;
  return 1;
}

template <class T>
int CSplitterImpl<T>::UpdateSplitterWindow(long key, ECtrlWnd kind) {
  return m_pfnMove ? (m_owner.*m_pfnMove)(key, kind) : 0;
}

template <class T>
int CSplitterImpl<T>::DeleteSplitterCtrl(long key, ECtrlWnd kind) {
  return m_pfnDelete ? (m_owner.*m_pfnDelete)(key, kind) : 0;
}

template <class T>
void CSplitterImpl<T>::InsertAnchor(long key) {
  if (m_rcCurrent.EqualRect(&m_rcBase)) {
    m_anchors[key] = m_bars[key];
    return;
  }
  RectMap copy = m_bars;
  ArrangeLayout(m_rcBase, copy, m_rcCurrent);
  ErrorCorrection(m_rcCurrent, copy);
  CRect anchor = copy[key];
  GetMarkBarRect(key, anchor);
  m_anchors[key] = anchor;
}

template <class T>
void CSplitterImpl<T>::GetMarkBarRect(long key, CRect& rect) const {
  const CRect r = m_bars.at(key);
  auto anchorOf = [this](long k) {
    auto it = m_anchors.find(k);
    return it != m_anchors.end() ? it->second : CRect();
  };
  if (SplitterIsVertical(r)) {
    long k = SplitterFindBar(m_bars, r.top, [](const CRect& b) { return b.bottom; });
    rect.top = k ? anchorOf(k).bottom : m_rcCurrent.top;
    k = SplitterFindBar(m_bars, r.bottom, [](const CRect& b) { return b.top; });
    rect.bottom = k ? anchorOf(k).top : m_rcCurrent.bottom;
  } else {
    long k = SplitterFindBar(m_bars, r.left, [](const CRect& b) { return b.right; });
    rect.left = k ? anchorOf(k).right : m_rcCurrent.left;
    k = SplitterFindBar(m_bars, r.right, [](const CRect& b) { return b.left; });
    rect.right = k ? anchorOf(k).left : m_rcCurrent.right;
  }
}

template <class T>
void CSplitterImpl<T>::ArrangeLayout(const CRect& target, RectMap& bars, const CRect& reference) const {
  const int w = reference.Width(), h = reference.Height();
  const int wt = target.Width(), ht = target.Height();
  for (auto& [key, r] : bars) {
    if (SplitterIsVertical(r)) {
      r.left = SplitterScaleCoord(r.left, wt, w);
      r.right = r.left + 2;
      r.top = SplitterScaleCoord(r.top, ht, h);
      r.bottom = SplitterScaleCoord(r.bottom, ht, h);
    } else {
      r.left = SplitterScaleCoord(r.left, wt, w);
      r.right = SplitterScaleCoord(r.right, wt, w);
      r.top = SplitterScaleCoord(r.top, ht, h);
      r.bottom = r.top + 2;
    }
  }
}

template <class T>
void CSplitterImpl<T>::ErrorCorrection(const CRect& frame, RectMap& scaled) const {
  // Ends are matched on the unscaled bars and taken from the scaled ones, so joints stay joints.
  auto endOf = [&scaled](long k) {
    auto it = scaled.find(k);
    return it != scaled.end() ? it->second : CRect();
  };
  for (auto& [key, s] : scaled) {
    auto found = m_bars.find(key);
    if (found == m_bars.end()) continue;
    const CRect r = found->second;
    if (SplitterIsVertical(s)) {
      long k = SplitterFindBar(m_bars, r.top, [](const CRect& b) { return b.bottom; });
      s.top = k ? endOf(k).bottom : frame.top;
      k = SplitterFindBar(m_bars, r.bottom, [](const CRect& b) { return b.top; });
      s.bottom = k ? endOf(k).top : frame.bottom;
    } else {
      long k = SplitterFindBar(m_bars, r.left, [](const CRect& b) { return b.right; });
      s.left = k ? endOf(k).right : frame.left;
      k = SplitterFindBar(m_bars, r.right, [](const CRect& b) { return b.left; });
      s.right = k ? endOf(k).left : frame.right;
    }
  }
}

template <class T>
void CSplitterImpl<T>::ChangeAreaSize(const CRect& rect, const RectMap& scaled) {
  auto scaledOf = [&scaled](long k) {
    auto it = scaled.find(k);
    return it != scaled.end() ? it->second : CRect();
  };
  for (auto& [key, a] : m_areas) {
    CRect next;
    long k = SplitterFindBar(m_bars, a.left, [](const CRect& b) { return b.right; });
    next.left = k ? scaledOf(k).right : rect.left;
    k = SplitterFindBar(m_bars, a.right, [](const CRect& b) { return b.left; });
    next.right = k ? scaledOf(k).left : rect.right;
    k = SplitterFindBar(m_bars, a.top, [](const CRect& b) { return b.bottom; });
    next.top = k ? scaledOf(k).bottom : rect.top;
    k = SplitterFindBar(m_bars, a.bottom, [](const CRect& b) { return b.top; });
    next.bottom = k ? scaledOf(k).top : rect.bottom;
    a = next;
    UpdateSplitterWindow(key, eArea);
  }
}

template <class T>
void CSplitterImpl<T>::ChangeBarSize(const RectMap& scaled) {
  for (auto& [key, b] : m_bars) {
    auto it = scaled.find(key);
    if (it != scaled.end()) b = it->second;
    UpdateSplitterWindow(key, eBar);
  }
}

template <class T>
void CSplitterImpl<T>::SpReSize(CRect rect) {
  m_rcCurrent = rect;
  RectMap scaled = m_anchors;
  ArrangeLayout(rect, scaled, m_rcBase);
  ErrorCorrection(rect, scaled);
  ChangeAreaSize(rect, scaled);
  ChangeBarSize(scaled);
}

template <class T>
int CSplitterImpl<T>::OnMoveSplitterBar(SplitterMoveData* data) {
  if (!data) return 0;
  m_rcOldBar = data->rcOld;
  m_rcNewBar = data->rcNew;
  if (!RectifyRectSize(data, m_areas, eArea)) return 0;
  if (!RectifyRectSize(data, m_bars, eBar)) return 0;
  m_bars[data->key] = data->rcNew;
  MoveAnchor(data->key);
  UpdateSplitterWindow(data->key, eBar);
  return 1;
}

template <class T>
BOOL CSplitterImpl<T>::RectifyRectSize(const SplitterMoveData* data, RectMap& rects, ECtrlWnd kind) {
  if (data->type == eSplitterVertical) {
    if (data->rcNew.left < data->rcOld.left)
      return RectifyRectLeft(rects, kind) && RectifyRectRight(rects, kind);
    return RectifyRectRight(rects, kind) && RectifyRectLeft(rects, kind);
  }
  if (data->type == eSplitterHorizontal) {
    if (data->rcNew.top < data->rcOld.top) return RectifyRectTop(rects, kind) && RectifyRectBottom(rects, kind);
    return RectifyRectBottom(rects, kind) && RectifyRectTop(rects, kind);
  }
  return FALSE;
}

template <class T>
BOOL CSplitterImpl<T>::RectifyRectLeft(RectMap& rects, ECtrlWnd kind) {
  return RectifySide(rects, kind, eOperationLeft);
}

template <class T>
BOOL CSplitterImpl<T>::RectifyRectRight(RectMap& rects, ECtrlWnd kind) {
  return RectifySide(rects, kind, eOperationRight);
}

template <class T>
BOOL CSplitterImpl<T>::RectifyRectTop(RectMap& rects, ECtrlWnd kind) {
  return RectifySide(rects, kind, eOperationTop);
}

template <class T>
BOOL CSplitterImpl<T>::RectifyRectBottom(RectMap& rects, ECtrlWnd kind) {
  return RectifySide(rects, kind, eOperationBottom);
}

template <class T>
void CSplitterImpl<T>::SearchContainRect(const RectMap& rects, EOperationStatus side, RectMap& found) const {
  const CRect& o = m_rcOldBar;
  for (const auto& [key, r] : rects) {
    bool hit = false;
    switch (side) {
      case eOperationLeft: hit = r.right == o.left && r.top >= o.top && r.bottom <= o.bottom; break;
      case eOperationRight: hit = r.left == o.right && r.top >= o.top && r.bottom <= o.bottom; break;
      case eOperationTop: hit = r.bottom == o.top && r.left >= o.left && r.right <= o.right; break;
      case eOperationBottom: hit = r.top == o.bottom && r.left >= o.left && r.right <= o.right; break;
    }
    if (hit) found[key] = r;
  }
}

template <class T>
BOOL CSplitterImpl<T>::GetIllegalRect(const RectMap& found, EOperationStatus side) const {
  const CRect& n = m_rcNewBar;
  for (const auto& [key, r] : found) {
    switch (side) {
      case eOperationLeft:
        if (r.left >= n.right - 5) return TRUE;
        break;
      case eOperationRight:
        if (r.right <= n.left + 5) return TRUE;
        break;
      case eOperationTop:
        if (r.top >= n.bottom) return TRUE;
        break;
      case eOperationBottom:
        if (r.bottom <= n.top) return TRUE;
        break;
    }
  }
  return FALSE;
}

template <class T>
BOOL CSplitterImpl<T>::RectifySide(RectMap& rects, ECtrlWnd kind, EOperationStatus side) {
  RectMap found;
  SearchContainRect(rects, side, found);
  if (GetIllegalRect(found, side)) return FALSE;
  for (const auto& entry : found) {
    CRect& r = rects[entry.first];
    switch (side) {
      case eOperationLeft: r.right = m_rcNewBar.left; break;
      case eOperationRight: r.left = m_rcNewBar.right; break;
      case eOperationTop: r.bottom = m_rcNewBar.top; break;
      case eOperationBottom: r.top = m_rcNewBar.bottom; break;
    }
    UpdateSplitterWindow(entry.first, kind);
  }
  return TRUE;
}

template <class T>
void CSplitterImpl<T>::MoveAnchor(long key) {
  RectMap copy = m_bars;
  ArrangeLayout(m_rcBase, copy, m_rcCurrent);
  ErrorCorrection(m_rcCurrent, copy);
  m_anchors[key] = copy[key];
}

template <class T>
long CSplitterImpl<T>::DeleteArea(const CRect& rect) {
  for (auto it = m_areas.begin(); it != m_areas.end(); ++it) {
    if (it->second.EqualRect(&rect)) {
      const long key = it->first;
      m_areas.erase(it);
      return key;
    }
  }
  return 0;
}

template <class T>
long CSplitterImpl<T>::DeleteBar(const CRect& rect) {
  for (auto it = m_bars.begin(); it != m_bars.end(); ++it) {
    if (it->second.EqualRect(&rect)) {
      const long key = it->first;
      m_bars.erase(it);
      m_anchors.erase(key);
      return key;
    }
  }
  return 0;
}

template <class T>
int CSplitterImpl<T>::DeleteAllArea() {
  m_areas.clear();
  m_areas[m_lFirstAreaKey] = m_rcBase;
  return 1;
}

template class CSplitterImpl<CVeskSplitterView>;
