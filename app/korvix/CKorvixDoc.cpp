#include "CKorvixDoc.h"

void CKorvixDoc::ShareCommodity(uint32_t commodityId) {
  m_shared = commodityId;
  // A view that answers by sharing again must not start a second round.
  if (m_notifying || !m_notify) return;
  m_notifying = true;
  m_notify(commodityId);
  m_notifying = false;
}
