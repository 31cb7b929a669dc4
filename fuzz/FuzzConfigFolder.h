// A fuzz target's installation: public and private configuration folders inside its scratch
// folder, for one fixed machine and login, set up once per process.
#pragma once

#include <string>

#include "ConfigPaths.h"
#include "FuzzScratchFile.h"
#include "platform/FileSystem.h"

// The installation's folder (its "etc" made too); the private folder follows the login.
inline std::string FuzzConfigFolder(const char* name) {
  const std::string app = FuzzScratchFolder(name) + "/App";
  CreateDirectory(app.c_str(), nullptr);
  CreateDirectory((app + "/etc").c_str(), nullptr);
  VeskConfig::SetPublicDir(app.c_str());
  VeskConfig::SetPrivateMAC("001122AABBCC");
  VeskConfig::SetPrivateLoginID("F1");
  VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_PUBLIC, "", FALSE);
  return app;
}
