#include "CVeskDragDrop.h"

#include <cstring>
#include <new>
#include <string>

#include "CVeskCommodity.h"
#include "CVeskOleDragObjects.h"
#include "VeskDataInterface.h"
#include "VeskDdeBox.h"
#include "platform/Clipboard.h"

namespace {

// A movable, zero-filled block holding the bytes; null when out of memory.
HGLOBAL DragBlockOf(const void* bytes, size_t size) {
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  if (size) std::memcpy(::GlobalLock(block), bytes, size);
  ::GlobalUnlock(block);
  return block;
}

}  // namespace

CVeskDragDrop::CVeskDragDrop() = default;

CVeskDragDrop::~CVeskDragDrop() { Finalize(); }

int CVeskDragDrop::Initialize() {
  if (m_bInited) return 0;
  m_pDataSource = new (std::nothrow) COleDataSource;
  m_pDropSource = new (std::nothrow) CVeskOleDropSource;
  if (!m_pDataSource || !m_pDropSource) return 0;
  m_bInited = 1;
  return 1;
}

int CVeskDragDrop::Finalize() {
  const int was = m_bInited;
  for (auto& [window, entry] : m_registered) delete entry.dropTarget;
  m_registered.clear();
  m_pLastTarget = nullptr;
  delete m_pDataSource;
  m_pDataSource = nullptr;
  delete m_pDropSource;
  m_pDropSource = nullptr;
  m_strDragText.Empty();
  m_strLabelText.Empty();
  m_bInited = 0;
  return was;
}

void CVeskDragDrop::RegisterDragDrop(CWnd* window, BOOL source, BOOL target) {
  CVeskOleDropTarget* dropTarget = nullptr;
  if (target && !m_registered.count(window)) {
    dropTarget = new CVeskOleDropTarget;
    dropTarget->SetHwnd(window);
  }
  m_pLastTarget = dropTarget;
  if (!m_registered.emplace(window, SRegistration{source, target, dropTarget}).second) delete dropTarget;
}

void CVeskDragDrop::UnRegisterDragDrop(CWnd* window) {
  const auto it = m_registered.find(window);
  if (it == m_registered.end()) return;
  if (it->second.dropTarget == m_pLastTarget) m_pLastTarget = nullptr;
  delete it->second.dropTarget;  // revokes it
  m_registered.erase(it);
}

BOOL CVeskDragDrop::IsRegistered(CWnd* window, BOOL* source, BOOL* target) const {
  const auto it = m_registered.find(window);
  if (it == m_registered.end()) return FALSE;
  if (source) *source = it->second.source;
  if (target) *target = it->second.target;
  return TRUE;
}

CString CVeskDragDrop::SetStringForDDE(const char* symbol) const {
  if (!symbol) return CString();
  if (!m_bDDERunning || std::strpbrk(symbol, "'\"\t\r\n")) return CString(symbol);
  return VeskDdeBox::GetNeededDDEFunByOrder(symbol);
}

void CVeskDragDrop::RunDrag(const CString& label, int32_t kind, uint16_t eventCode, uint32_t value, const char* text) {
  // The event travels with the drag itself, so a target never answers a later drag of other
  // data from what this one left behind.
  const std::string event = CVeskOleDropTarget::MakeModuleEventBlock(kind, eventCode, value, text);
  m_pDataSource->Empty();
  m_pDataSource->CacheGlobalData(CF_TEXT, DragBlockOf(m_strDragText.GetString(), size_t(m_strDragText.GetLength()) + 1));
  m_pDataSource->CacheGlobalData(CVeskOleDropTarget::ModuleEventFormat(), DragBlockOf(event.data(), event.size()));
  m_strLabelText = label;
  m_pDropSource->SetLabelText(label);
  m_pDataSource->DoDragDrop(DROPEFFECT_COPY, nullptr, m_pDropSource);
  m_pDropSource->FinishDrag();
}

void CVeskDragDrop::OnSetSourceData(uint32_t commodityId, uint16_t eventCode) {
  if (!m_bInited) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  m_strDragText = SetStringForDDE(commodity->GetSymbol());
  CString label;
  label.Format("%s  %s", commodity->GetSymbol(), commodity->GetName());
  RunDrag(label, VeskMessage::SModuleEventData::eKindCommodity, eventCode, commodityId, nullptr);
}

void CVeskDragDrop::OnSetSourceData(const char* text, uint32_t number, uint16_t eventCode) {
  if (!m_bInited) return;
  m_strDragText = text ? text : "";
  CString label;
  label.Format("%s", text ? text : "");
  RunDrag(label, VeskMessage::SModuleEventData::eKindTextNumber, eventCode, number, text ? text : "");
}
