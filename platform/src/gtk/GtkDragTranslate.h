// How the layer's drag terms and GTK's meet: effects and actions, key state, and the text a drag
// offers to other programs. Used by the GTK backend; UI thread.
#pragma once

#include <gdk/gdk.h>

#include <map>
#include <string>
#include <vector>

#include "platform/OleDragDrop.h"

namespace Platform {

GdkDragAction GtkDragActionsOf(DROPEFFECT effects);
DROPEFFECT GtkDropEffectsOf(GdkDragAction actions);
// The one action a drop answer names: a move when only a move is allowed, else copy before link.
GdkDragAction GtkDragAnswerOf(DROPEFFECT effects);
DWORD GtkDragKeyStateOf(GdkModifierType state);
// The text of a drag's data (its CF_TEXT block up to the first NUL); empty when none.
std::string GtkDragTextOf(const std::map<CLIPFORMAT, std::vector<char>>& formats);
// A data source holding dropped text as CF_TEXT, for a drop target to read.
void GtkFillDropText(COleDataSource& data, const std::string& text);
// Another program's text dropped at a point of a top-level's client area, as a finished GTK drop
// delivers it to the window's registered target: the effect the target took.
DROPEFFECT GtkDropTextAt(HWND root, int x, int y, DROPEFFECT offered, const std::string& text);

}  // namespace Platform
