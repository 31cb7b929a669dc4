// What typed text means to a panel: the fixed commands (".." goes back in the pane) and the
// recognisers that open a related panel for a typed commodity, sector, warrant key, stock
// future or option, market key, news serial, panel position or two-character search. No state
// of its own: the choices go to the configuration, the frame's parameters and its document.
// UI thread only; the command map lives from static start-up to program exit.
#pragma once

#include <map>

#include "platform/CString.h"

class CKorvixBaseView;
class IPanelIdentity;

using InputCommandHandler = int (*)(CKorvixBaseView* view, IPanelIdentity* identity);
using InputCommandMap = std::map<CString, InputCommandHandler>;

// The program's command map.
const InputCommandMap& GetInputCommandMap();

// Non-zero when a command or a recogniser handled the text.
int ExecuteInput(const InputCommandMap& commands, CKorvixBaseView* view, IPanelIdentity* identity, const CString& text);

int GoBackInPane(CKorvixBaseView* view, IPanelIdentity* identity);

bool OpenTypedCommodity(const CString& text, CKorvixBaseView* view);
bool OpenTypedSectorCode(const CString& text, CKorvixBaseView* view);
bool OpenTypedWarrantBroker(const CString& text, CKorvixBaseView* view);
bool OpenTypedWarrantTarget(const CString& text, CKorvixBaseView* view);
bool OpenTypedStockFuture(const CString& text, CKorvixBaseView* view);
bool OpenTypedStockOption(const CString& text, CKorvixBaseView* view);
bool OpenTypedMarketKey(const CString& text, CKorvixBaseView* view);
bool OpenTypedNewsSerial(const CString& text, CKorvixBaseView* view);
bool OpenTypedPanelPosition(const CString& text, CKorvixBaseView* view);
bool OpenTypedTwoCharSearch(const CString& text, CKorvixBaseView* view);
