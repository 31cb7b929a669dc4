// CKorvixTAPlaceMentDlg: the layout dialog ("版面配置") that holds one technical-analysis layout
// type and knows how many indicator panes each type needs. Modal on the UI thread; made on the
// caller's stack.
#pragma once

#include "platform/Dialog.h"

class CKorvixTAPlaceMentDlg : public CDialog {
 public:
  enum { IDD = 1018 };

  explicit CKorvixTAPlaceMentDlg(CWnd* parent = nullptr);

  void SetLayoutType(UINT type) { m_nLayoutType = type; }
  UINT GetLayoutType() const { return m_nLayoutType; }
  // The panes layout type `layoutType` needs; a type without a layout becomes the default
  // (type 2, three panes).
  UINT GetNeedIndicatorCount(UINT& layoutType) const;

 protected:
  void DoDataExchange(CDataExchange*) override {}
  static void ApplyDefaultLayout(UINT& paneCount, UINT& layoutType);

  UINT m_nLayoutType = 1;
};
