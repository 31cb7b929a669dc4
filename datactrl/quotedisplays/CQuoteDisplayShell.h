// CQuoteDisplayShell: what every quote display shares. Its window class is registered once per
// class style; it paints through one off-screen context and never erases; it subscribes its data
// groups for the shown commodity in the order the display gives and drops them in reverse (also
// when its window goes); it lets a data trigger through only for the shown commodity. A display
// reads a record only through ReadRecord, which pins and locks it. UI thread; a member or child of
// its panel, ending with its window.
#pragma once

#include <functional>
#include <vector>

#include "BaseData.h"
#include "CKorvixControlWnd.h"

class CQuoteDisplayShell : public CKorvixControlWnd {
  DECLARE_DYNAMIC(CQuoteDisplayShell)
 public:
  // Walks the data groups in order for the shown commodity; 0 without one.
  BOOL RegisterCommodityID() override;
  // Walks them back; 0 without a commodity. The commodity stays.
  BOOL UnregisterCommodityID() override;
  BOOL IsSubscribed() const { return m_bSubscribed; }
  // A child in the displays' window class for the class style, named as the display gives.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  // The displays' window class for a class style: arrow cursor, no brush, no icon.
  static const CString& DisplayWindowClass(UINT classStyle);

 protected:
  CQuoteDisplayShell(UINT classStyle, const char* windowName);

  void SetDataGroups(std::vector<VeskDataGroup::EDataGroupType> groups) { m_groups = std::move(groups); }
  const std::vector<VeskDataGroup::EDataGroupType>& DataGroups() const { return m_groups; }

  // The record of `group` for `commodityId`, pinned and locked while `read` runs; null when the
  // library has none.
  static void ReadRecord(UINT commodityId, VeskDataGroup::EDataGroupType group,
                         const std::function<void(const VeskDataGroup::CBaseData*)>& read);
  // Redraws now: invalidated, erased and updated before returning.
  void RedrawNow();

  // Whether a trigger for `commodityId` is for this display.
  virtual BOOL AcceptsTrigger(UINT commodityId) const {
    return commodityId != kNoCommodity && commodityId == m_uCommodityID;
  }
  // A trigger that passed AcceptsTrigger.
  virtual void OnDataGroup(UINT commodityId, int group, DWORD mask);
  // Called after RegisterCommodityID subscribed every group.
  virtual void OnSubscribed();
  // Draws the whole client area into the off-screen context.
  virtual void PaintDisplay(CDC& dc, const CRect& client);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bSubscribed = FALSE;

 private:
  UINT m_classStyle;
  const char* m_windowName;
  std::vector<VeskDataGroup::EDataGroupType> m_groups;
};

namespace QuoteDisplays {
// Creates `wnd` as a child in the framework's default window class with its runtime class name as
// the window name.
BOOL CreateFrameworkWindow(CWnd& wnd, DWORD style, const RECT& rect, CWnd* parent, UINT id);
}  // namespace QuoteDisplays
