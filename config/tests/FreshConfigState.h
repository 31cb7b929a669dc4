// Puts every process-wide object of the configuration library back to its start: the folders,
// the login, the global and user settings, the link groups and the module options. The cases of
// this program share one process, so each fixture holds one of these: it resets when the case
// starts and again when it ends, so that nothing held points into (or is saved at exit into) a
// case's removed temporary folder.
#pragma once

#include "CCommodityLinkGroup.h"
#include "CGlobalSetting.h"
#include "CModuleConfigSetting.h"
#include "CUserSetting.h"
#include "ConfigPaths.h"
#include "LoginInfo.h"

namespace VeskConfigTest {

inline void ResetConfigState() {
  VeskConfig::CUserSetting::Instance().ResetToStart();
  VeskConfig::CCommodityLinkGroup::Instance().ResetToStart();
  VeskConfig::CModuleConfigSetting::Instance().ResetToStart();
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
  const VeskConfig::SAuthorityInfo noLogin;
  VeskConfig::SetAuthorityInfo(&noLogin);
  VeskConfig::SetLoginCustomerID("");
  VeskConfig::SetLoginGroupAccountID("");
  VeskConfig::ResetConfigPaths();
}

class FreshConfigState {
 public:
  FreshConfigState() { ResetConfigState(); }
  ~FreshConfigState() { ResetConfigState(); }
  FreshConfigState(const FreshConfigState&) = delete;
  FreshConfigState& operator=(const FreshConfigState&) = delete;
};

}  // namespace VeskConfigTest
