// The settings sheet: every settings page in one tree of captions, built afresh each time a
// frame opens it and ended when it closes. While it is open the application holds the pages'
// change notices; after it the frame saves the colour and format files the pages marked and the
// notices go out. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "PanelViewMessages.h"
#include "platform/PropertySheet.h"

class CWnd;

// Set while the sheet exists; a second request is ignored.
extern int g_bSettingsSheetOpen;
// Raised by the pages whose values the frame saves to "Color.ini" / "Format.ini" on OK.
extern int g_bColorSettingChanged;
extern int g_bFormatSettingChanged;

// A change notice to the application's command routing (notification code 0).
void SendKorvixSettingsNotice(UINT command);

// The commands that open the sheet and the start page each selects.
enum : UINT {
  ID_KORVIX_SETTINGS_COLOR = 33050,
  ID_KORVIX_SETTINGS_FORMAT = 33053,
  ID_KORVIX_SETTINGS_F7_FIELD = 33054,
  ID_KORVIX_SETTINGS_ORDER = 33058,
  ID_KORVIX_SETTINGS_ALARM = 33059,
  ID_KORVIX_SETTINGS_OTR = 33060,
  ID_KORVIX_SETTINGS_TOOLBAR = 33061,
  ID_KORVIX_SETTINGS_SOUND = 33063,
  ID_KORVIX_SETTINGS_FONT = 33064,
  ID_KORVIX_SETTINGS_OTR_COLOR = 33083,
  ID_KORVIX_SETTINGS_PRINT = 33084,
  ID_KORVIX_SETTINGS_F7W_FIELD = 33089,
  ID_KORVIX_SETTINGS_FIRST_PAGE = 19004,
};

struct SKorvixSettingsCommand {
  UINT command;
  int kind;             // the sheet kind, -1: its first page
  const char* menuText;  // null: on no menu
};
const std::vector<SKorvixSettingsCommand>& KorvixSettingsCommands();
const SKorvixSettingsCommand* FindKorvixSettingsCommand(UINT command);

// The pages of one opening, in the sheet's order, and the caption of the kind's start page.
struct KorvixSettingsPages {
  std::vector<std::unique_ptr<CPropertyPage>> pages;
  int startIndex = 0;
};
KorvixSettingsPages BuildKorvixSettingsPages(int kind);

// Opens the sheet modally over the frame on the kind's start page (-1: the first page) and does
// what follows it. False when a sheet is open already.
bool RunKorvixSettingsSheet(CWnd* frame, int kind);
