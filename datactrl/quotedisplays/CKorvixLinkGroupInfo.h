// CKorvixLinkGroupInfo: the related groups of one stock in four lists (business group, concepts,
// components, industry), read from the commodity link-group store and named by the data library.
// A click on a name selects that group and tells the parent, which reads it with
// GetCommodityLinkGroupData. Subscribes to nothing. UI thread; a child of the tendency composite.
#pragma once

#include <deque>

#include "CKorvixControlWnd.h"
#include "CKorvixLinkGroupInfoListctrl.h"
#include "CommodityLinkGroupData.h"
#include "ScrollSkinBitmaps.h"

class CKorvixLinkGroupInfo : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixLinkGroupInfo)
 public:
  static constexpr int kListCount = 4;

  CKorvixLinkGroupInfo();
  ~CKorvixLinkGroupInfo() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL SetCommodityID(UINT commodityId) override;
  void PaserUserKey(UINT) override {}
  BOOL PreTranslateMessage(MSG* message) override;

  int GetCommodityLinkGroupData(OrderType::SCommodityLinkGroupData& out) const;
  CRect GetCtrlPos(int place, CRect client) const;
  void GetRelativeGroupAndIndex(CString value, std::deque<OrderType::SCommodityLinkGroupData>& out) const;

  CKorvixLinkGroupInfoListctrl& GetList(int index) { return m_lists[index]; }
  const std::deque<OrderType::SCommodityLinkGroupData>& GetGroups() const { return m_groups; }
  size_t GetSkinCount() const { return m_skins.Count(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnGroupClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CKorvixLinkGroupInfoListctrl m_lists[kListCount];
  std::deque<CString> m_names[kListCount];
  ScrollSkinBitmaps m_skins;
  std::deque<OrderType::SCommodityLinkGroupData> m_groups;
  OrderType::SCommodityLinkGroupData m_selection;
};
