// Repaints a progress window at once while the UI thread is busy with a long step (the start or
// restart of the market data library), and on request lets the thread's waiting messages and idle
// work run meanwhile. UI thread only.
#pragma once

class CWnd;

// Nothing for a null dialog or one without a window.
void RefreshClearDataDialog(CWnd* dialog, bool pump);
