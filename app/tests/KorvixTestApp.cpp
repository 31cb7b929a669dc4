// The test program's application object: the program's own class, never started, so that the
// modal loops hand keys to dialogs through the thread object as in the program, and the
// application's own steps can be driven one by one.
#include "CKorvixApp.h"

CKorvixApp g_korvixTestApp;
