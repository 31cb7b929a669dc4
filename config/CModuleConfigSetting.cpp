#include "CModuleConfigSetting.h"

#include <cstdlib>

#include "ConfigPaths.h"
#include "platform/FileSystem.h"
#include "platform/XmlDom.h"

namespace VeskConfig {

CModuleConfigSetting& CModuleConfigSetting::Instance() {
  static CModuleConfigSetting instance;
  return instance;
}

BOOL CModuleConfigSetting::Initialize() {
  if (m_loaded) return FALSE;
  m_loaded = LoadModuleConfigXML();
  return m_loaded;
}

void CModuleConfigSetting::ResetToStart() {
  m_modules.clear();
  m_loaded = FALSE;
}

BOOL CModuleConfigSetting::Finalize() { return SaveModuleConfigToXML(); }

BOOL CModuleConfigSetting::GetModuleConfig(unsigned short module, const char* key, LONG& value) const {
  if (!key) return FALSE;
  const auto m = m_modules.find(module);
  if (m == m_modules.end()) return FALSE;
  const auto v = m->second.find(key);
  if (v == m->second.end()) return FALSE;
  value = v->second;
  return TRUE;
}

BOOL CModuleConfigSetting::SetModuleConfig(unsigned short module, const char* key, LONG value) {
  if (!key) return FALSE;
  m_modules[module][key] = value;
  return TRUE;
}

BOOL CModuleConfigSetting::LoadModuleConfigXML() {
  CString path;
  GetPrivateConfigFilePath(path, "ModuleConfig.xml");
  if (!PathFileExists(path)) return TRUE;
  XmlPtr<IXMLDOMDocument> doc(IXMLDOMDocument::Create());
  if (!doc) return TRUE;
  if (!doc->Load(path)) return FALSE;
  XmlPtr<IXMLDOMNode> node(doc->SelectSingleNode("Vesk/Module"));
  if (!node) return FALSE;
  while (node) {
    CString id;
    if (!node->GetAttribute("id", id)) return FALSE;
    const auto module = static_cast<unsigned short>(std::atoi(id));
    std::map<CString, LONG> values;
    XmlPtr<IXMLDOMNode> child(node->GetFirstChild());
    while (child) {
      values.emplace(child->GetNodeName(), static_cast<LONG>(std::atol(child->GetText())));
      child.reset(child->GetNextSibling());
    }
    if (!values.empty()) m_modules.emplace(module, std::move(values));
    node.reset(node->GetNextSibling());
  }
  return TRUE;
}

CString CModuleConfigSetting::BuildXml() const {
  CString text = "<Vesk xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  for (const auto& [module, values] : m_modules) {
    text.AppendFormat("<Module id=\"%d\">", module);
    for (const auto& [key, value] : values)
      text.AppendFormat("<%s>%u</%s>", key.GetString(), static_cast<unsigned>(value), key.GetString());
    text += "</Module>";
  }
  text += "</Vesk>";
  return text;
}

BOOL CModuleConfigSetting::SaveModuleConfigToXML() {
  CString path;
  if (!GetPrivateConfigFilePath(path, "ModuleConfig.xml")) return FALSE;
  const CString text = BuildXml();
  return Platform::WriteFileAtomically(path.GetString(), text.GetString(), static_cast<size_t>(text.GetLength()))
             ? TRUE
             : FALSE;
}

}  // namespace VeskConfig
