// Messages for every main frame of the program, each of which passes them on to the windows it
// holds, and the restart of the market data library that every frame shows as the daily clear.
// UI thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/WinTypes.h"

// Sends the message to every main frame of this thread, in turn, and waits for each.
void BroadcastToFrames(UINT message, WPARAM wParam, LPARAM lParam);
// Sends the message to every view the frame holds (its panels, at any depth), in turn.
void SendToFrameViews(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// Sends the message to every view of every main frame of this thread, in turn.
void BroadcastToFrameViews(UINT message, WPARAM wParam, LPARAM lParam);

// Restarts the market data library with every frame showing the clear: the frames are marked
// when the restart follows a lost connection, told that the clear begins, given the restart's
// step texts (RelayClearProgress) while it runs and told that it is done; the marks are cleared
// afterwards. The result is the restart's; false at once when a restart already runs.
bool RunFramesClear(bool afterLostConnection, const std::function<bool()>& restart);
// A step text of the running restart for every frame; nothing while no clear runs.
void RelayClearProgress(const char* text);
bool IsFramesClearRunning();

// The main frames of this thread.
std::vector<HWND> KorvixMainFrameWindows();
// The number a new frame takes: the lowest, from 1, that no open frame holds.
int FreeKorvixFrameNumber();
