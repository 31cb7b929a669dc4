// The component-stock panels of the Hong Kong (3_3_1), Shanghai (3_8_1) and Shenzhen (3_8_5)
// markets on the market group kinds: each lists the related groups of kind 3 of its market,
// shows the market's listed index in the status strip and steps through the groups with '/',
// '>' and '<' from its own group index (a combo pick moves the kind, not that index). UI
// thread, as its kind.
#pragma once

#include <cstdint>

#include "CKorvixMarketGroupQuotationPanel.h"
#include "KorvixNumberedPanel.h"

namespace KorvixComponentStock {

constexpr int kRelatedGroupType = 3;
constexpr uint32_t kHongKongKey = 0x4B48, kShanghaiKey = 0x4853, kShenzhenKey = 0x5A53;  // "HK", "SH", "SZ"
constexpr int kNotAGroupKey = -2;

// The group a key steps to from `index` among `count` groups: kNotAGroupKey for a key that is
// not '/', '>' or '<'; -1 when there is nothing to step to.
int StepGroup(int index, int count, int code);
// Reads the market's groups into the kind (names, caption, title, the panel commodity); the
// number of groups.
int SetUpGroups(CKorvixMarketGroupQuotationPanel& kind, uint32_t marketKey, const char* caption, int index);

}  // namespace KorvixComponentStock

template <class Kind>
class KorvixComponentStockPanel : public Kind {
 public:
  int OnPanelKey(int code) override {
    const int next = KorvixComponentStock::StepGroup(m_componentIndex, m_componentCount, code);
    if (next == KorvixComponentStock::kNotAGroupKey) return Kind::OnPanelKey(code);
    if (next < 0) return 1;
    m_componentIndex = next;
    this->ShowGroup(next, KorvixComponentStock::kRelatedGroupType);
    return 1;
  }
  int GetComponentIndex() const { return m_componentIndex; }
  int GetComponentCount() const { return m_componentCount; }

 protected:
  void SetUpComponentPanel(uint32_t marketKey, const char* caption) {
    this->m_groupIndex = m_componentIndex;
    m_componentCount = KorvixComponentStock::SetUpGroups(*this, marketKey, caption, m_componentIndex);
  }

 private:
  int m_componentIndex = 0;
  int m_componentCount = -1;
};

#define KORVIX_COMPONENT_STOCK_PANELS(X)                                                                        \
  X(CKorvix_3_3_1_Panel, KorvixComponentStockPanel<CKorvixHKSGroupQuotationPanel>, MakePanelId(3, 3, 1),       \
    SetUpComponentPanel(KorvixComponentStock::kHongKongKey, "《港股成分股》"))                                 \
  X(CKorvix_3_8_1_Panel, KorvixComponentStockPanel<CKorvixSHSGroupQuotationPanel>, MakePanelId(3, 8, 1),       \
    SetUpComponentPanel(KorvixComponentStock::kShanghaiKey, "《滬股成分股》"))                                 \
  X(CKorvix_3_8_5_Panel, KorvixComponentStockPanel<CKorvixSZSGroupQuotationPanel>, MakePanelId(3, 8, 5),       \
    SetUpComponentPanel(KorvixComponentStock::kShenzhenKey, "《深股成分股》"))

KORVIX_COMPONENT_STOCK_PANELS(KORVIX_NUMBERED_PANEL)
