// The splitter of a main frame: the panel pane on top and the frame's lower area below it, and a
// history of panels per pane so that a pane can go back to the panel it showed before, with the
// state that panel left. UI thread; a member of its main frame, its panes end with its window.
#pragma once

#include <deque>
#include <vector>

#include "CVeskSerializableMap.h"
#include "PanelId.h"
#include "platform/SplitterWnd.h"

class CKorvixSplitterWnd : public CSplitterWnd {
  DECLARE_DYNAMIC(CKorvixSplitterWnd)

 public:
  // One panel a pane showed, with what it saved of itself when it was replaced.
  struct HistoryEntry {
    PanelId panel = 0;
    CVeskSerializableMap state;
  };

  // Replaces the pane's view with a new one of the class: the old view saves its state into its
  // history entry first; the new view gets a map with "PanelID" and the parameters. Non-zero on
  // success; on failure the pane keeps what it had.
  int ShowPanel(int row, int col, PanelId panel, CRuntimeClass* viewClass, const CVeskSerializableMap* params);
  // The pane shows its previous panel again, handed the state it saved; 0 when the pane's history
  // holds one panel or none.
  int GoBack(int row, int col);
  // The panel the pane shows (0 when it shows none of the history's panels).
  PanelId GetPanePanel(int row, int col) const;
  const std::deque<HistoryEntry>* GetHistory(int row, int col) const;
  // Puts a view in the pane that is not a panel of the history (the pane's first view).
  BOOL PutView(int row, int col, CRuntimeClass* viewClass);

  // The lower row: shown at that height, or hidden. The height follows a dragged bar.
  void ShowLowerRow(int height);
  void HideLowerRow();
  bool IsLowerRowShown() const { return m_lowerHeight > 0; }
  int GetLowerRowHeight() const { return m_lowerHeight; }

  void RecalcLayout() override;

 protected:
  void StopTracking(BOOL bAccept) override;

 private:
  // Destroys the pane's view and makes a new one of the class; the new view, or null.
  CWnd* ReplacePaneView(int row, int col, CRuntimeClass* viewClass);
  std::deque<HistoryEntry>& HistoryOf(int row, int col);

  std::vector<std::deque<HistoryEntry>> m_history;
  int m_lowerHeight = 0;
  bool m_applyingDrag = false;
};
