#include "CCommodityLinkGroup.h"

#include "platform/FileSystem.h"
#include "platform/WinApp.h"
#include "platform/WindowApi.h"

namespace VeskConfig {

CCommodityLinkGroup& CCommodityLinkGroup::Instance() {
  static CCommodityLinkGroup instance;
  return instance;
}

CCommodityLinkGroup::~CCommodityLinkGroup() { SaveToFile(); }

BOOL CCommodityLinkGroup::LoadFile() { return LoadNamedFile("CommodityLinkGroup.ini"); }

BOOL CCommodityLinkGroup::ResetAndLoadContent() {
  if (!m_filePath.IsEmpty() && PathFileExists(m_filePath)) DeleteFile(m_filePath);
  DropContent();
  return LoadFile();
}

void CCommodityLinkGroup::NotifyChange() {
  if (CWnd* main = AfxGetMainWnd()) ::SendMessage(main->GetSafeHwnd(), WM_VESK_LINK_GROUP_CHANGED, 0, 0);
}

}  // namespace VeskConfig
