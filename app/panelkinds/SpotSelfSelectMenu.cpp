#include "SpotSelfSelectMenu.h"

#include <vector>

#include "VeskDataInterface.h"
#include "platform/CString.h"
#include "platform/Menu.h"

namespace SpotSelfSelectMenu {
namespace {
constexpr const char* kCaption = "加入自選股";
}

void Append(CMenu& menu) {
  std::vector<CString> groups;
  VeskDataLib::GetSimpleSelGroupList(groups);
  const size_t most = kLastCommand - kFirstCommand + 1;
  if (groups.size() > most) groups.resize(most);
  if (groups.empty()) {
    menu.AppendMenu(MF_STRING | MF_GRAYED, 0, kCaption);
    return;
  }
  CMenu sub;
  sub.CreatePopupMenu();
  for (size_t i = 0; i < groups.size(); ++i) sub.AppendMenu(MF_STRING, kFirstCommand + i, groups[i]);
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), kCaption);
}

bool GroupOfCommand(UINT command, int& group) {
  if (command < kFirstCommand || command > kLastCommand) return false;
  group = static_cast<int>(command - kFirstCommand);
  return true;
}

}  // namespace SpotSelfSelectMenu
