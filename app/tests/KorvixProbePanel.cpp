#include "KorvixProbePanel.h"

#include "PanelRegistry.h"
#include "CVeskSerializableMap.h"

namespace KorvixTest {

namespace {
std::vector<CProbePanel::SDisplay>& Planned() {
  static std::vector<CProbePanel::SDisplay> planned;
  return planned;
}
}  // namespace

IMPLEMENT_DYNCREATE(CProbePanel, CKorvixAutoLayoutBaseView)

BEGIN_MESSAGE_MAP(CProbePanel, CKorvixAutoLayoutBaseView)
  ON_WM_CREATE()
END_MESSAGE_MAP()

void CProbePanel::Prepare(std::vector<SDisplay> displays) {
  Planned() = std::move(displays);
  PanelRegistry& registry = *GetPanelRegistry();
  if (!registry.FindPanel(kPanelId)) registry.Register(kPanelId, "126_126_1", "顯示測試", RUNTIME_CLASS(CProbePanel));
}

CProbePanel::CProbePanel() = default;

CProbePanel::~CProbePanel() {
  // The displays go before the panel's window is gone.
  for (auto& [id, display] : m_displays)
    if (display && ::IsWindow(display->GetSafeHwnd())) display->DestroyWindow();
}

int CProbePanel::OnCreate(LPCREATESTRUCT cs) {
  if (CKorvixAutoLayoutBaseView::OnCreate(cs) == -1) return -1;
  for (const SDisplay& planned : Planned()) {
    std::unique_ptr<CKorvixControlWnd> display = planned.make();
    if (!display || !display->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(planned.controlId)))
      return -1;
    m_layout.AddItem(planned.controlId, planned.topLeft, planned.bottomRight);
    m_displays[planned.controlId] = std::move(display);
  }
  return 0;
}

void CProbePanel::LoadPanelState(CVeskSerializableMap* map) {
  CKorvixAutoLayoutBaseView::LoadPanelState(map);
  if (!map || !map->IsExist("CommodityID")) return;
  const UINT commodity = static_cast<UINT>(map->QueryInteger("CommodityID", -1));
  for (auto& [id, display] : m_displays) display->SetCommodityID(commodity);
}

CKorvixControlWnd* CProbePanel::Display(int controlId) const {
  auto it = m_displays.find(controlId);
  return it == m_displays.end() ? nullptr : it->second.get();
}

}  // namespace KorvixTest
