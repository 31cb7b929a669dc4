#include "CVeskDragDrop.h"

#include <cstring>

#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "VeskDdeBox.h"

CVeskDragDrop::CVeskDragDrop() = default;

CVeskDragDrop::~CVeskDragDrop() { Finalize(); }

int CVeskDragDrop::Initialize() {
  if (m_bInited) return 0;
  m_bInited = 1;
  return 1;
}

int CVeskDragDrop::Finalize() {
  if (!m_bInited) return 0;
  m_registered.clear();
  m_strDragText.Empty();
  m_strLabelText.Empty();
  m_bInited = 0;
  return 1;
}

void CVeskDragDrop::RegisterDragDrop(CWnd* window, BOOL source, BOOL target) {
  m_registered.emplace(window, SRegistration{source, target});
}

void CVeskDragDrop::UnRegisterDragDrop(CWnd* window) { m_registered.erase(window); }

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

void CVeskDragDrop::OnSetSourceData(uint32_t commodityId, uint16_t eventCode) {
  if (!m_bInited) return;
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  m_strDragText = SetStringForDDE(commodity->GetSymbol());
  m_strLabelText.Format("%s  %s", commodity->GetSymbol(), commodity->GetName());
}

void CVeskDragDrop::OnSetSourceData(const char* text, uint32_t number, uint16_t eventCode) {
  if (!m_bInited) return;
  m_strDragText = text ? text : "";
  m_strLabelText.Format("%s", text ? text : "");
}
