// The application's routing of the settings change notices (held while the settings sheet is
// open) and of the manual clear, and the restart of the market data library that every frame
// shows as the daily clear.
#include <algorithm>

#include "CKorvixApp.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "KorvixBroadcastMessages.h"
#include "KorvixFrameBroadcast.h"
#include "platform/Menu.h"

namespace {

bool IsKorvixSettingsNotice(UINT id) {
  switch (id) {
    case ID_KORVIX_COLOR_CHANGED:
    case ID_KORVIX_FORMAT_CHANGED:
    case ID_KORVIX_CUSTOMER_FONT_CHANGED:
    case ID_KORVIX_F7_FIELD_CHANGED:
    case ID_KORVIX_F7W_FIELD_CHANGED:
    case ID_KORVIX_FUTURE_ORDER_MODE_CHANGED:
    case ID_KORVIX_OTR_SETTING_CHANGED:
    case ID_KORVIX_TOOLBAR_CHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace

BOOL CKorvixApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const bool ours = IsKorvixSettingsNotice(nID) || nID == ID_KORVIX_MANUAL_CLEAR;
  if (!ours || pHandlerInfo) return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (nCode == CN_UPDATE_COMMAND_UI) {
    if (auto* state = static_cast<CCmdUI*>(pExtra)) state->Enable(nID != ID_KORVIX_MANUAL_CLEAR || !IsFramesClearRunning());
    return TRUE;
  }
  if (nCode != CN_COMMAND) return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  if (nID == ID_KORVIX_MANUAL_CLEAR) {
    RunDataClear(false);
    return TRUE;
  }
  if (m_holdCommands) {
    if (std::find(m_heldCommands.begin(), m_heldCommands.end(), nID) == m_heldCommands.end())
      m_heldCommands.push_back(nID);
    return TRUE;
  }
  CarryOutSettingsCommand(nID);
  return TRUE;
}

void CKorvixApp::HoldSettingsCommands() {
  m_heldCommands.clear();
  m_holdCommands = true;
}

int CKorvixApp::ReleaseHeldCommands() {
  m_holdCommands = false;
  // A notice carried out may send further ones; they are carried out at once.
  std::vector<UINT> held;
  held.swap(m_heldCommands);
  for (UINT id : held) OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
  return 1;
}

void CKorvixApp::CarryOutSettingsCommand(UINT id) {
  switch (id) {
    case ID_KORVIX_COLOR_CHANGED:
      BroadcastToFrames(WM_KORVIX_COLOR_CHANGED, 0, 0);
      break;
    case ID_KORVIX_FORMAT_CHANGED:
      BroadcastToFrames(WM_KORVIX_FORMAT_CHANGED, 0, 0);
      break;
    case ID_KORVIX_CUSTOMER_FONT_CHANGED:
      BroadcastToFrames(WM_KORVIX_CUSTOMER_FONT_CHANGED, 0, 0);
      break;
    case ID_KORVIX_F7_FIELD_CHANGED:
      BroadcastToFrames(WM_VESK_F7_FIELD_CHANGED, 0, 0);
      break;
    case ID_KORVIX_F7W_FIELD_CHANGED:
      BroadcastToFrames(WM_VESK_F7W_FIELD_CHANGED, 0, 0);
      break;
    case ID_KORVIX_FUTURE_ORDER_MODE_CHANGED:
      BroadcastToFrames(WM_KORVIX_ORDER_MODE_CHANGED, 0, 0);
      break;
    case ID_KORVIX_TOOLBAR_CHANGED:
      BroadcastToFrames(WM_KORVIX_TOOLBAR_CHANGED, 0, 0);
      break;
    case ID_KORVIX_OTR_SETTING_CHANGED:
      RestartAutoLogoutWatch();
      // The order-report clients read their log levels again.
      if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) dm->ReGetLogLevel();
      if (CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM()) am->ReGetLogLevel();
      if (CKorvixOTRBank* bank = KorvixOTR::GetOTRBank()) bank->ReGetLogLevel();
      break;
    default:
      break;
  }
}

bool CKorvixApp::RunDataClear(bool afterLostConnection) {
  return RunFramesClear(afterLostConnection, [this] { return RestartDataLibrary(); });
}
