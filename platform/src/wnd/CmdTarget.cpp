// Message-map look-up and command routing of CCmdTarget.
#include <unordered_map>

#include "platform/Wnd.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

namespace {

struct CacheKey {
  const AFX_MSGMAP* map;
  UINT message;
  bool operator==(const CacheKey& o) const { return map == o.map && message == o.message; }
};
struct CacheKeyHash {
  size_t operator()(const CacheKey& k) const noexcept {
    return std::hash<const void*>()(k.map) ^ (static_cast<size_t>(k.message) * 0x9E3779B97F4A7C15ull);
  }
};

const AFX_MSGMAP_ENTRY* SearchWindowMessage(const AFX_MSGMAP* map, UINT message) {
  for (const AFX_MSGMAP* m = map; m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
      if (e->nMessage == AFX_REGISTERED_MESSAGE_MARKER && e->pnRegistered) {
        if (message >= WM_REGISTERED_FIRST && *e->pnRegistered == message) return e;
      } else if (e->nMessage == message && e->nCode == 0 && e->nID == 0 && e->nLastID == 0) {
        return e;
      }
    }
  }
  return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message) {
  // Maps are static tables, so a (map, message) answer never changes; registered numbers are
  // only looked up after they were registered.
  thread_local std::unordered_map<CacheKey, const AFX_MSGMAP_ENTRY*, CacheKeyHash> cache;
  const CacheKey key{map, message};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const AFX_MSGMAP_ENTRY* e = SearchWindowMessage(map, message);
  cache.emplace(key, e);
  return e;
}

BOOL CCmdTarget::CallMessageEntry(const AFX_MSGMAP_ENTRY* entry, AFX_MSG_CALL& call) {
  return entry && entry->pfn ? entry->pfn(this, call) : FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT message, code;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    message = WM_COMMAND, code = static_cast<UINT>(CN_UPDATE_COMMAND_UI);
  } else if (HIWORD(static_cast<UINT>(nCode)) != 0) {
    message = HIWORD(static_cast<UINT>(nCode)), code = LOWORD(static_cast<UINT>(nCode));
  } else {
    message = WM_COMMAND, code = LOWORD(static_cast<UINT>(nCode));
  }
  const bool notify = message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_NOTIFY;
  for (const AFX_MSGMAP* m = GetMessageMap(); m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message || e->nCode != code || nID < e->nID || nID > e->nLastID) continue;
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
      }
      AFX_MSG_CALL call{message, 0, 0, nID, pExtra, 0};
      if (notify && pExtra) {
        auto* n = static_cast<AFX_NOTIFY*>(pExtra);
        call.lParam = reinterpret_cast<LPARAM>(n->pNMHDR);
        call.pExtra = n->pResult;
      }
      if (e->pfn(this, call)) return TRUE;
    }
  }
  return FALSE;
}
