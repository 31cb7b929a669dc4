// The document of one main frame: the commodity its linked panels share. Lives on the UI thread,
// owned by its main frame and destroyed with it.
#pragma once

#include <cstdint>
#include <functional>

#include "CKorvixBaseView.h"

class CKorvixDoc : public IKorvixPanelDocument {
 public:
  // Tells the frame's linked views of a new shared commodity.
  using Notifier = std::function<void(uint32_t commodityId)>;

  explicit CKorvixDoc(Notifier notify) : m_notify(std::move(notify)) {}

  uint32_t GetSharedCommodity() const override { return m_shared; }
  void SetSharedCommodity(uint32_t commodityId) override { m_shared = commodityId; }
  bool IsSharing() const override { return m_sharing; }
  bool IsNotifying() const override { return m_notifying; }
  void ShareCommodity(uint32_t commodityId) override;

  void SetSharing(bool sharing) { m_sharing = sharing; }

 private:
  Notifier m_notify;
  uint32_t m_shared = 0xFFFFFFFFu;
  bool m_sharing = true;
  bool m_notifying = false;
};
