// Changing the indicator of a pane (menu bar, pop-up menu, drop), applying a stored layout entry
// and zooming the number of bars per page.
#include <algorithm>

#include "CKorvixTAHScrollBarWnd.h"
#include "CKorvixTAMainWnd.h"
#include "CKorvixTaMenuCtrlBar.h"
#include "CTAIndicatorBaseClass.h"
#include "CTAIndicatorMgr.h"
#include "TAIndicatorTypes.h"
#include "VeskModuleEvent.h"

namespace {

constexpr UINT_PTR kTAScrollEditTimer = 10002;  // the scroll bar's number entry is checked after a drop

// Panes whose drawn objects are kept.
bool TAChangeKeepsDrawings(int type) { return type == 101 || type == 102 || type == 119 || type == 122; }

}  // namespace

void CKorvixTAMainWnd::ChangeIndicator(unsigned type) {
  const EIndicatorType wanted = static_cast<EIndicatorType>(type);
  if (IsIndicatorExist(wanted) || m_dqIndicators.empty()) return;
  ProtectActiveIndicatorIndex();
  SIndicatorInfo& slot = m_dqIndicators[m_nActive];
  CTAIndicatorBaseClass* old = slot.indicator;
  if (TAChangeKeepsDrawings(slot.type) || m_bRangeMode) SaveDrawObject(static_cast<unsigned>(m_nPaneCount));
  CTAIndicatorBaseClass* pane = MakePane(wanted, old->GetUserWishPerPageNum(), old->GetQueryLinePos());
  if (pane) {
    pane->SetShowQueryLine(old->GetShowQueryLine());
    pane->SetKBarBursh(old->GetKBarBursh());
    pane->SetKAvgHide(old->GetKAvgHide());
    pane->SetHalfLog(m_bHalfLog);
    pane->SetIndicatorDOHLShowType(static_cast<ELeftKBarDOHLShowType>(GetLeftInfoShowType()));
    pane->SetRectSize(slot.rect);
    pane->ResetParameter();
    CTAIndicatorMgr::Instance().DestoryIndicator(old);
    slot.indicator = pane;
    slot.type = wanted;
    if (m_pMenuBar) m_pMenuBar->RecoudIndicatorSelected(static_cast<UINT>(m_nActive), wanted);
    if (TAChangeKeepsDrawings(wanted) || m_bRangeMode) m_bNeedReset = TRUE;
  }
  auto entry = m_mapLayout.find(m_nLayout);
  if (entry != m_mapLayout.end()) {
    entry->second.clear();
    GetIndicatorIndexDQ(entry->second);
  }
  RePaintWindow(TRUE);
  ProtectActiveIndicatorIndex();
  SetIndicatorActive(m_nActive);
  Redraw();
}

LRESULT CKorvixTAMainWnd::OnChangeIndicator(WPARAM, LPARAM lParam) {
  ChangeIndicator(static_cast<unsigned>(lParam));
  return 1;
}

LRESULT CKorvixTAMainWnd::OnVeskRecvModuleEvent(WPARAM, LPARAM lParam) {
  const auto* event = reinterpret_cast<const VeskMessage::SModuleEventData*>(lParam);
  if (!event || event->nEventKind != VeskMessage::SModuleEventData::eKindTextNumber) return 1;
  const VeskMessage::SModuleEventText* item = event->Text();
  if (!item) return 1;
  const EIndicatorType type = static_cast<EIndicatorType>(item->nNumber);
  if (!m_pMenuBar || !m_pMenuBar->IsIndicatorType(type)) return 0;
  SetIndicatorActive(-1);
  if (m_pScrollBar && GetSafeHwnd()) SetTimer(kTAScrollEditTimer, 100);
  ChangeIndicator(static_cast<unsigned>(type));
  return 1;
}

void CKorvixTAMainWnd::ReSetNewIndicatorTypeIndex(unsigned layout) {
  m_nLayout = layout;
  auto found = m_mapLayout.find(layout);
  if (found == m_mapLayout.end() || found->second.empty()) return;
  const std::deque<EIndicatorType> entry = found->second;
  DestroyIndicator();
  if (m_pMenuBar) m_pMenuBar->ClearIndicatorRecordsSelected();
  m_nPaneCount = static_cast<int>(entry.size());
  // Replacements are searched upward from where the previous search of this call stopped.
  int nextCandidate = IT_KLINE;
  constexpr int kLastCandidate = 235;
  for (EIndicatorType type : entry) {
    CTAIndicatorBaseClass* pane = MakePane(type, 0, -1);
    if (!pane) {
      for (; !pane && nextCandidate < kLastCandidate; ++nextCandidate) {
        const EIndicatorType candidate = static_cast<EIndicatorType>(nextCandidate);
        if (IsIndicatorExist(candidate)) continue;
        type = candidate;
        pane = MakePane(type, 0, -1);
      }
      if (!pane) break;
    }
    m_dqIndicators.push_back({type, pane, CRect()});
    if (m_pMenuBar) m_pMenuBar->RecoudIndicatorSelected(static_cast<UINT>(m_dqIndicators.size() - 1), type);
  }
  m_bNeedReset = TRUE;
  SetPlacement(ChartClient());
}

LRESULT CKorvixTAMainWnd::OnChangeIndicatorAddSub(WPARAM wParam, LPARAM lParam) {
  if (m_dqIndicators.empty()) return 0;
  CTAIndicatorBaseClass* top = m_dqIndicators[0].indicator;
  const int perPage = top->GetPerPageNum();
  int bars = perPage;
  switch (static_cast<int>(lParam)) {
    case 0:
      bars = perPage + perPage / 5;
      break;
    case 1:
      bars = perPage - perPage / 5;
      break;
    case 2:
      SetUserPageNum(static_cast<int>(wParam));
      bars = static_cast<int>(wParam);
      break;
    default:
      break;
  }
  bars = std::min(std::max(bars, 5), m_nMaxTickNum);
  long first = 0, last = 0;
  top->GetDataRange(first, last);
  if (first == 0 && last == 0) last = top->GetDataCount() - 1;
  if (last >= first && first != last - bars + 1) ExpandBarRange(static_cast<int>(last - bars + 1), static_cast<int>(last));
  return 1;
}
