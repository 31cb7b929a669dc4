// What the program's in-process tests share: the installation's configuration in a test folder
// and the program's panel tables.
#pragma once

#include <string>

namespace KorvixTest {

// Copies the installation's configuration into `appDir`/etc and makes `appDir` the public folder.
bool InstallPublicConfiguration(const std::string& appDir);

// Reads the program's page tables and function-key rotations once per process (reading again
// would append every page a second time) and builds the quick codes and function-key panels.
bool LoadProgramPanelTables();

}  // namespace KorvixTest
