// What the program's in-process tests share: the installation's configuration in a test folder,
// the program's panel tables, and a key handed to a frame as its message loop would.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "PanelId.h"
#include "platform/WinTypes.h"

class CKorvixMainFrame;

namespace KorvixTest {

// Copies the installation's configuration into `appDir`/etc and makes `appDir` the public folder.
bool InstallPublicConfiguration(const std::string& appDir);

// The bundled market's files for `options` (the generator's own: "--seed", "--scale", ...) written
// into `folder`; the generator's exit status. The generator keeps what it made for the same
// options and copies it (tests/fixtures/quote_peer/kept.py), so each case may change its copy.
int MakeMarketFiles(const std::string& folder, const std::vector<std::string>& options);

// Writes the phonetic keyboard's files into the public template folder's "Vesk\KeyMaping" (the
// commodity search reads them when it starts): `keys` as "EnToPhon.chs", `characters` as "Phone.chs".
bool WritePhoneticKeyFiles(const std::string& keys, const std::string& characters);

// Reads the program's page tables and function-key rotations once per process (reading again
// would append every page a second time) and builds the quick codes and function-key panels.
bool LoadProgramPanelTables();
// The quick codes built again after a page switch changed and taken by the frame, which took its
// own when it opened.
void RetakeQuickCodes(CKorvixMainFrame& frame);
// A main frame of 800 x 600 as the program opens one, after the quick codes are built and the hot
// keys read; fatal failures where a step fails. Closing it is the caller's.
void OpenProgramFrame(CKorvixMainFrame*& frame);
// The typed page is the frame's pane's, the one line the frame logged names it, and it is the
// current page of the rotation of function key 3.
void ExpectTypedPageOfKeyThree(CKorvixMainFrame& frame, PanelId typed, const std::vector<std::string>& panelLog);

// Whether the catalogue row naming `className` is one of the pages meant to open as the
// placeholder (its page is not built yet); every other row opens a class of its own.
bool OpensAsPlaceholder(const char* className);
// Those pages' class names, as the catalogue gives them.
const std::vector<std::string>& PlaceholderPages();

// A key as the message loop hands it to the frame on its way up from the panel of its pane, with
// the modifiers held (Alt makes it a system key); whether the frame took it.
bool PressThroughFrame(CKorvixMainFrame& frame, UINT key, std::initializer_list<UINT> modifiers = {});

}  // namespace KorvixTest
