// The application's routing of the settings change notices (held while the settings sheet is
// open), of the manual clear and of forgetting the saved login, and the restart of the market
// data library that every frame shows as the daily clear.
#include <algorithm>

#include "CKorvixApp.h"
#include "CKorvixMenuBar.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRBank.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "PanelViewMessages.h"
#include "KorvixFrameBroadcast.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"

namespace {

// The settings change notices and the message each hands every frame; the order-report
// settings' notice (no message) is carried out by the application itself.
struct KorvixSettingsNoticeRow {
  UINT command;
  UINT frameMessage;
};
const KorvixSettingsNoticeRow kKorvixSettingsNotices[] = {
    {ID_KORVIX_COLOR_CHANGED, WM_KORVIX_COLOR_CHANGED},
    {ID_KORVIX_FORMAT_CHANGED, WM_KORVIX_FORMAT_CHANGED},
    {ID_KORVIX_CUSTOMER_FONT_CHANGED, WM_KORVIX_CUSTOMER_FONT_CHANGED},
    {ID_KORVIX_F7_FIELD_CHANGED, WM_VESK_F7_FIELD_CHANGED},
    {ID_KORVIX_F7W_FIELD_CHANGED, WM_VESK_F7W_FIELD_CHANGED},
    {ID_KORVIX_FUTURE_ORDER_MODE_CHANGED, WM_KORVIX_ORDER_MODE_CHANGED},
    {ID_KORVIX_TOOLBAR_CHANGED, WM_KORVIX_TOOLBAR_CHANGED},
    {ID_KORVIX_OTR_SETTING_CHANGED, 0},
};

const KorvixSettingsNoticeRow* FindKorvixSettingsNotice(UINT id) {
  for (const KorvixSettingsNoticeRow& row : kKorvixSettingsNotices) {
    if (row.command == id) return &row;
  }
  return nullptr;
}

}  // namespace

BOOL CKorvixApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const bool ours =
      FindKorvixSettingsNotice(nID) || nID == ID_KORVIX_MANUAL_CLEAR || nID == ID_KORVIX_CLEAR_SAVED_LOGIN;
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
  if (nID == ID_KORVIX_CLEAR_SAVED_LOGIN) {
    AfxMessageBox(DeleteSavedLogin() ? kSavedLoginClearedText : kNoSavedLoginText, MB_OK | MB_ICONINFORMATION);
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
  const KorvixSettingsNoticeRow* notice = FindKorvixSettingsNotice(id);
  if (!notice) return;
  if (notice->frameMessage) {
    BroadcastToFrames(notice->frameMessage, 0, 0);
    return;
  }
  RestartAutoLogoutWatch();
  // The order-report clients read their log levels again.
  if (CKorvixOTRDM* dm = KorvixOTR::GetOTRDM()) dm->ReGetLogLevel();
  if (CKorvixOTRAutoNotifyAM* am = KorvixOTR::GetOTRAM()) am->ReGetLogLevel();
  if (CKorvixOTRBank* bank = KorvixOTR::GetOTRBank()) bank->ReGetLogLevel();
}

bool CKorvixApp::RunDataClear(bool afterLostConnection) {
  return RunFramesClear(afterLostConnection, [this] { return RestartDataLibrary(); });
}
