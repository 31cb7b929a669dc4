// What the GTK backend lends to GTK pieces built outside the platform library (the page engine):
// the overlay of a top-level window that native widgets stand on, and the filter keys pass when
// such a widget has the keyboard focus. UI thread.
#pragma once

#include <gtk/gtk.h>

#include "platform/WindowApi.h"

namespace Platform {

// The overlay over a top-level window's drawing (made with the window); null headless or for a
// window that is not top-level.
GtkWidget* GtkOverlayFor(HWND root);
// Asked for each key press and release while `focus` (a widget on an overlay) has the GTK focus.
// First with msg null: -1 when the widget is not the filter's or the layer's focus left it (the
// layer takes the key), else 0. Then with the key's window message as the layer would post it:
// 0 the widget takes the key, 1 swallowed.
using GtkWidgetKeyFilter = int (*)(GtkWidget* focus, MSG* msg);
void SetGtkWidgetKeyFilter(GtkWidgetKeyFilter filter);
// A loop of GTK's main context run on the layer's behalf (waiting for a page) is one of the
// layer's own turns: input handled there is delivered at once. Returns what End restores.
bool GtkBeginLayerTurn();
void GtkEndLayerTurn(bool previous);
// A key's window message as the layer posts it (wParam, lParam with its repeat, scan and
// transition bits); records the key's state as a posted and taken key does (GetAsyncKeyState and
// the calling thread's GetKeyState). False for keys the layer does not know.
bool GtkKeyMessageOf(const GdkEventKey* event, MSG* msg);

}  // namespace Platform
