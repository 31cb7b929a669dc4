// The Hong Kong, Shanghai and Shenzhen category panels 1_4_1, 1_4_2, 1_5_1 and 1_6_1: each picks
// one group list of its category kind, starts on the group the frame's "GroupName" names (else the
// first), keeps its own cursor for '/', '<' and '>' and hands the shown group's name on. One
// template over the kind, a row per panel. UI thread, as its kind.
#pragma once

#include <deque>

#include "CKorvixCategoryQuotationPanel.h"
#include "CVeskSerializableMap.h"
#include "KorvixNumberedPanel.h"

template <class Kind>
class KorvixCategoryPanel : public Kind {
 public:
  void SyncCurrentGroup() override { m_groupCursor = this->m_sectorIndex; }

  int OnPanelKey(int code) override {
    if (code == 16 || code == 22 || code == 20) {
      if (code == 20) {
        if (m_groupCursor == 0) m_groupCursor = m_groupCount - 1;
        else if (m_groupCursor <= m_groupCount - 1) m_groupCursor -= 1;
      } else {
        m_groupCursor = m_groupCursor + 1 >= m_groupCount ? 0 : m_groupCursor + 1;
      }
      this->ShowGroup(m_listKeyOfPanel, m_groupCursor);
      return 1;
    }
    if (code == 24 && m_backslashPanel != 0) {
      this->OpenPanel(m_backslashPanel, true, nullptr);
      return 1;
    }
    return Kind::OnPanelKey(code);
  }

  void SavePanelState(CVeskSerializableMap* map) override {
    if (!map) return;
    if (m_groupCursor >= 0 && static_cast<size_t>(m_groupCursor) < m_listNames.size())
      map->AddString("GroupName", m_listNames[static_cast<size_t>(m_groupCursor)]);
    map->AddInteger("DisplayType", this->m_skeleton.GetDisplayType());
  }

  int GetGroupCursor() const { return m_groupCursor; }

 protected:
  // The list, the info-bar title and the panel the backslash key opens (0: none).
  void SetUpCategoryPanel(int listKey, const char* title, PanelId backslashPanel) {
    m_listKeyOfPanel = listKey;
    m_backslashPanel = backslashPanel;
    m_groupCount = this->GetGroupCount(listKey);
    m_listNames = this->GetListNames(listKey);
    this->SetGroupNames(m_listNames);
    this->SetMarketIndexCommodity(5);
    this->m_panelTitle = title;
    if (IKorvixPanelFrame* frame = this->GetPanelFrame()) {
      CVeskSerializableMap* params = frame->GetParamMap();
      if (params && !params->IsEmpty() && params->IsExist("GroupName")) {
        const CString wanted = params->QueryString("GroupName");
        for (size_t i = 0; i < m_listNames.size(); ++i) {
          if (m_listNames[i] == wanted) {
            m_groupCursor = static_cast<int>(i);
            break;
          }
        }
      }
    }
    this->SetCurrentGroup(listKey, m_groupCursor);
    this->UpdateGroupTitle(m_groupCursor);
    this->m_sectorIndex = m_groupCursor;
  }

 private:
  int m_groupCursor = 0;
  int m_groupCount = -1;
  std::deque<CString> m_listNames;
  int m_listKeyOfPanel = 1;
  PanelId m_backslashPanel = 0;
};

#define KORVIX_CATEGORY_QUOTE_PANELS(X)                                                                          \
  X(CKorvix_1_4_1_Panel, KorvixCategoryPanel<CKorvixHKQuotationPanel>, MakePanelId(1, 4, 1),                     \
    SetUpCategoryPanel(1, "《主板資訊》", MakePanelId(1, 4, 2)))                                                  \
  X(CKorvix_1_4_2_Panel, KorvixCategoryPanel<CKorvixHKQuotationPanel>, MakePanelId(1, 4, 2),                     \
    SetUpCategoryPanel(2, "《創業板資訊》", MakePanelId(1, 4, 1)))                                                \
  X(CKorvix_1_5_1_Panel, KorvixCategoryPanel<CKorvixSHQuotationPanel>, MakePanelId(1, 5, 1), SetUpCategoryPanel(1, "《滬股資訊》", 0)) \
  X(CKorvix_1_6_1_Panel, KorvixCategoryPanel<CKorvixSZQuotationPanel>, MakePanelId(1, 6, 1), SetUpCategoryPanel(1, "《深股資訊》", 0))

KORVIX_CATEGORY_QUOTE_PANELS(KORVIX_NUMBERED_PANEL)
