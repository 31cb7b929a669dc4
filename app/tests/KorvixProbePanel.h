// A probe panel for the program's tests of the quote displays: a proportional-layout panel,
// registered under a test panel number, that makes the displays a test names in its WM_CREATE,
// places each by its design rectangle and gives each the commodity the frame's parameter map
// carries ("CommodityID"). The frame opens it like any panel. UI thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixControlWnd.h"
#include "PanelId.h"

namespace KorvixTest {

class CProbePanel : public CKorvixAutoLayoutBaseView, public IPanelIdentity {
  DECLARE_DYNCREATE(CProbePanel)
 public:
  static constexpr PanelId kPanelId = MakePanelId(0x7E, 0x7E, 1);

  // One display of the probe: how to make it, its control identifier and its place in the
  // 100 x 100 design area.
  struct SDisplay {
    std::function<std::unique_ptr<CKorvixControlWnd>()> make;
    int controlId;
    CPoint topLeft;
    CPoint bottomRight;
  };
  // What the next probe panel makes; registers the probe with the program's panel registry once.
  static void Prepare(std::vector<SDisplay> displays);

  CProbePanel();
  ~CProbePanel() override;

  KORVIX_PANEL_IDENTITY_OF(kPanelId)
  void OnDraw(CDC*) override {}
  void LoadPanelState(CVeskSerializableMap* map) override;

  CKorvixControlWnd* Display(int controlId) const;
  template <class T>
  T* DisplayAs(int controlId) const {
    return dynamic_cast<T*>(Display(controlId));
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  std::map<int, std::unique_ptr<CKorvixControlWnd>> m_displays;
};

}  // namespace KorvixTest
